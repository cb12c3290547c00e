// Keeping a game finite when whatever its players do, it only comes round to where it was without a step.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/cards/card.hpp"
#include "rules/deck/game_deck.hpp"
#include "rules/play/table.hpp"
#include "rules/turn/player_piece.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {

/// Everything on which the rest of a game depends, at the start of a turn. Card numbers are left out: they are drawn
/// by chance and only tell the cards apart.
struct TableView {
    using Card = CardRuleState;
    struct Pile {
        tabledb::RecordId record = tabledb::no_record;
        int indeck = 0, onside = 0, first_player = 0, second_player = 0;
        bool operator==(const Pile&) const = default;
    };
    struct Piece {
        int player = nobody;
        Vec2 place{};
        int ReducedTurn = 0;
        bool operator==(const Piece&) const = default;
    };

    int player_at_turn = nobody;
    std::vector<Card> cards;  // In instance order, in which the rules visit them.
    std::vector<Pile> piles;
    std::vector<Piece> pieces;
    int Force_Player = nobody;
    std::string Last_played_card_types;
    bool operator==(const TableView&) const = default;
};

TableView view_of_table(const runtime::World& world, const Table& table, int player_at_turn);

/// Whether the play that the piece has sent was the only one that it could make: one card in the hand, which asks for
/// no zone, no stat and no extra card.
bool leaves_nothing_to_choose(const runtime::World& world, const player_piece& piece);

/// Watches the turns that leave nothing to the players and no step to walk, where only the shuffle decides. Given the
/// table at the start of a turn and the records that its draws took, such a turn always goes the same way; so once
/// every draw of every table met has been seen to take each record that it could, and each such course led only to
/// tables met, the game cannot come to anything new.
class Rounds {
public:
    /// A choice of the player's, a roll, a step or a jump: from here on the game could go anywhere.
    void note_chance() { open_ = true; }
    void note_draw(const ShuffledDraw& draw);
    /// At the start of each turn. True once the game can only go on from table to table of those met, without a step.
    bool come_round(const TableView& table);

private:
    using Draws = std::vector<tabledb::RecordId>;  // What the draws of a turn took, in order.

    struct Met {
        TableView table;
        std::map<Draws, Draws> could_be{};      // For the draws taken so far in the turn, what the next could take.
        std::map<Draws, std::size_t> led_to{};  // For the draws of a whole turn, the table that it ended at.
    };

    std::size_t meet(const TableView& table);
    bool record_turn(std::size_t ended_at);
    bool explored(const Met& met) const;
    bool nothing_new_from(std::size_t table) const;
    void forget();

    std::vector<Met> met_;
    std::optional<std::size_t> turn_began_at_;
    Draws draws_;                      // Of the turn under way.
    std::map<Draws, Draws> could_be_;  // Of the turn under way.
    bool open_ = false;
};

}  // namespace kestrelan::rules
