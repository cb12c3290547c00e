// Looking over both players' shoulders, and holding the game to a reckoning of its own.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/cards/card.hpp"
#include "rules/referee/server_handler.hpp"
#include "rules/turn/abilities.hpp"
#include "support/match.hpp"

namespace kestrelan::soak {

/// What the auditor throws.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Auditor {
public:
    Auditor(support::Match& match, const support::DeckPlan& deck);

    /// After every frame.
    void watch();
    /// Once both screens show a result.
    void check_result();
    /// Whether the joiner's copies of the cards are the host's cards.
    bool cards_agree();

    bool is_decided() const { return referee_.answer().verdict == rules::Verdict::YouWon; }
    int turns() const { return turn_; }
    int duels() const { return duels_; }

private:
    struct Choice {
        int card = rules::no_card;
        int stat = 0;  // From 1; 0 for none.
    };

    struct Spoils {
        int winner = rules::nobody;
        runtime::Handle<const rules::card> attacker;
        runtime::Handle<const rules::card> defender;
        std::array<int, 2> records{};
    };

    void note_choice();
    void note_arrival();
    void check_turn_passed();
    void check_answer();
    void check_pass(int player);
    void check_play(int player);
    std::optional<Spoils> check_duel(const rules::card& attacker);
    void check_no_card_lost_or_doubled();
    void check_joiner_shows_this_play();
    void check_pictures();
    rules::CardCounts count_cards();
    bool deserves_to_win(int player);
    bool has_come_round();

    const support::CardPlan& plan_of(int record) const { return deck_.cards.at(std::size_t(record - 1)); }

    support::Match& match_;
    const support::DeckPlan& deck_;
    runtime::World& host_;
    const rules::server_handler& referee_;

    std::string answer_;
    long answered_at_ = 0;
    int turn_ = 0;
    bool turn_taken_ = false;
    int due_to_play_ = rules::nobody;
    int at_goal_ = rules::nobody;

    Choice choice_;
    std::map<int, int> stat_of_card_;
    std::optional<Spoils> spoils_;
    std::optional<rules::CardCounts> counts_;  // After the last play.
    int duels_ = 0;

    std::vector<std::string> tables_;  // At the start of each turn since the last step was allowed.
    bool came_round_ = false;

    std::string last_results_;
    bool joiner_shows_play_ = false;
};

}  // namespace kestrelan::soak
