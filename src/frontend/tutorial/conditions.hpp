// The named counters that decide which tutorial bubbles show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"

namespace kestrelan::frontend {

/// Each counter runs from 0 to 9; written in a row they are the condition text. An unknown name changes nothing.
class Conditions {
public:
    explicit Conditions(platform::Files& files) : files_(files) {}

    /// A saved counter starts where "Conditions.ini" left it, any other at 0.
    void Text_add_condition(std::string name, bool saved);
    void Text_cond(std::string_view name, int amount);
    /// With `quiet` false the change passes unnoticed: no evaluation follows.
    void Text_cond_set(std::string_view name, int value, bool quiet);
    void Text_reset();
    void save() const;

    /// Whether the counters differ from those of the last evaluation.
    bool changed() const { return digits() != Last_ConditionArray; }
    /// Makes the present counters the ones that patterns are matched against, and returns them.
    const std::string& evaluate();
    /// Each character of the pattern must be "*" or the digit in that position.
    bool Text_condition(std::string_view pattern) const;

private:
    struct Counter {
        std::string name;
        bool saved = false;
        int value = 0;
    };

    Counter* find(std::string_view name);
    std::string digits() const;

    platform::Files& files_;
    std::vector<Counter> counters_;
    std::string ConditionArray;
    std::string Last_ConditionArray;
};

/// Adds to the three counters of "Tutorial.ini", which start at 0.
void Text_set(platform::Files& files, int games_started, int collected_games_played, int map_rooms_shown);

}  // namespace kestrelan::frontend
