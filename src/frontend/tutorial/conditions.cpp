/*
 * Turns a row of counters into a string of digits, which patterns are matched against.
 * ConditionArray holds the digits that Text_condition sees and Last_ConditionArray those that
 * changed compares with, so a counter change reaches the patterns only through evaluate. Values
 * stay within 0 to 9, so that each fills one character.
 */
#include "frontend/tutorial/conditions.hpp"

#include <algorithm>

#include "runtime/ini.hpp"

namespace kestrelan::frontend {
namespace {

constexpr const char* file_name = "Conditions.ini";
constexpr const char* section = "Conditions";

std::string key_of_counter(std::size_t index) {
    return "Con_" + std::to_string(index);
}

int as_digit(double value) {
    return int(std::clamp(value, 0.0, 9.0));
}

}  // namespace

void Conditions::Text_add_condition(std::string name, bool saved) {
    // The key is the place in the list, and unsaved counters take a place too, so the order of the
    // calls must stay the same for stored values to find their counters.
    const std::string key = key_of_counter(counters_.size());
    const double value = saved ? runtime::IniFile(files_, file_name).number(section, key, 0) : 0;
    counters_.push_back({std::move(name), saved, as_digit(value)});
}

void Conditions::Text_cond(std::string_view name, int amount) {
    // Added as doubles, so a large amount cannot overflow an int; 7 plus 5 ends at 9 and 2 minus 4
    // at 0.
    if (Counter* counter = find(name)) counter->value = as_digit(double(counter->value) + amount);
}

void Conditions::Text_cond_set(std::string_view name, int value, bool quiet) {
    if (Counter* counter = find(name)) counter->value = as_digit(value);
    if (!quiet) Last_ConditionArray = digits();
}

void Conditions::Text_reset() {
    for (Counter& counter : counters_) counter.value = 0;
    save();
}

void Conditions::save() const {
    runtime::IniFile file(files_, file_name);
    for (std::size_t index = 0; index < counters_.size(); ++index) {
        if (counters_[index].saved) file.set_number(section, key_of_counter(index), counters_[index].value);
    }
    file.save();
}

const std::string& Conditions::evaluate() {
    return Last_ConditionArray = ConditionArray = digits();
}

bool Conditions::Text_condition(std::string_view pattern) const {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A pattern shorter than the digits tests only the first ones, so "1" matches "13"; a
        // place beyond the digits matches only "*".
        const bool same = i < ConditionArray.size() && pattern[i] == ConditionArray[i];
        if (!same && pattern[i] != '*') return false;
    }
    return true;
}

Conditions::Counter* Conditions::find(std::string_view name) {
    const auto found = std::ranges::find(counters_, name, &Counter::name);
    // A pointer into the vector, to be used before the next counter is added.
    return found == counters_.end() ? nullptr : &*found;
}

std::string Conditions::digits() const {
    std::string text;
    for (const Counter& counter : counters_) text += char('0' + counter.value);
    return text;
}

void Text_set(platform::Files& files, int games_started, int collected_games_played, int map_rooms_shown) {
    runtime::IniFile file(files, "Tutorial.ini");
    const auto add = [&](const std::string& key, int amount) {
        file.set_number("Tutorial", key, file.number("Tutorial", key, 0) + amount);
    };
    add("GameStarted", games_started);
    add("PlayedCollectedGame", collected_games_played);
    add("ShowMapRoom", map_rooms_shown);
    file.save();
}

}  // namespace kestrelan::frontend
