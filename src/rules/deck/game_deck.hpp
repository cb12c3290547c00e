// The host's deck while a game runs. Its records count the copies in each pile; those in play are `card` objects.
#pragma once

#include <string>
#include <vector>

#include "net/engine.hpp"
#include "rules/deck/deck_file.hpp"
#include "rules/deck/deck_selection.hpp"
#include "runtime/object.hpp"
#include "tabledb/query.hpp"

namespace kestrelan::rules {

/// Opens the chosen deck and has it dealt, so a room places it after `query_cards`. Host only.
class DB final : public runtime::Object {
public:
    DB(runtime::World& world, net::Engine& engine, DeckSelection& selection);

    /// Writes "db_played.gdb", which is for the record and never read.
    void save() const;

    tabledb::Database deck;

private:
    void create() override;
    void room_end() override { destroy(); }
    void game_end() override { destroy(); }
    void destroyed() override;

    bool load();

    net::Engine& engine_;
    DeckSelection& selection_;
    bool opened_ = false;
};

/// One draw of a shuffled pile: the record that came first, and every record that could have.
struct ShuffledDraw {
    std::vector<tabledb::RecordId> could_be{};
    tabledb::RecordId drawn = tabledb::no_record;
    int wanted = 1;  // With more, the shuffle also decides how many copies of a record come.
};

/// Each player's draw pile and side pile, in the deck that `DB` holds. Host only.
class query_cards final : public runtime::Object {
public:
    query_cards(runtime::World& world, net::Engine& engine, DeckSelection& selection);

    /// Gives whole records to player 1, in random order, until they hold half of the copies; the rest to player 2.
    void deal();
    /// One entry for each copy drawn, with the `indeck` that its record has left after it.
    std::vector<CardRecord> draw_cards(int player, int WantNumberOfCards);
    /// Onto the side pile. A new owner gets every copy of the record; `nobody` leaves them where they are.
    void put_back(tabledb::RecordId PutBackCardID, int NewCardOwner);

    /// The copies in the player's two piles.
    int count(int player);
    /// Whether they hold anything but weather, which never reaches a hand.
    bool holds_hand_card(int player);
    std::string stat_names();

    bool newWeatherCard = false;               // While set, a draw passes over weather; drawing one sets it.
    std::vector<ShuffledDraw> shuffled_draws;  // Since the referee last took them, which it does at every top-up.

private:
    void create() override;
    void room_end() override { destroy(); }

    tabledb::Database& deck();
    std::vector<CardRecord> select(const tabledb::Query& query);
    std::vector<CardRecord> draw_pile(int player);
    std::vector<CardRecord> records_of(int player);
    std::vector<CardRecord> pick(const std::vector<CardRecord>& pile, int wanted);
    void refill_if_empty(int player);
    void give_to(tabledb::RecordId record, int player);

    net::Engine& engine_;
    DeckSelection& selection_;
    tabledb::Query query_start;
    tabledb::Query query_putback;
    tabledb::Query query_addback;
};

}  // namespace kestrelan::rules
