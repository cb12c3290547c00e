// Card ids, which a card in play carries to the joiner in 16 signed bits.
#include "../workshop.hpp"
#include "decks/files/deck_check.hpp"
#include "support/deck_builder.hpp"

namespace kestrelan::decks {
namespace {

using testing::HasSubstr;

/// A deck of one card whose id is `id`, every lower id having been given out before and removed.
std::string deck_with_card_id(tabledb::RecordId id) {
    tabledb::Database deck = support::deck_tables(support::deck({"Speed"}, {}));
    const rules::CardRecord card{.name = "Hare", .desc = "9"};
    EXPECT_TRUE(deck.table(rules::cards_table)->insert_as(id, card.values()));
    return tabledb::db_to_text(deck);
}

class CardIds : public Workshop {
protected:
    /// As a deck that the player picked on the new-game screen.
    void install_with_card_id(tabledb::RecordId id) {
        files.clear();
        install(support::deck({"Speed"}, {}));
        files["deck1.gdb"] = deck_with_card_id(id);
    }
};

TEST(DeckFile, WithAnIdThatCannotTravelIsDamaged) {
    for (const tabledb::RecordId id : {1, 32767, 32768, 65536}) {
        sim::Files deck_files;
        deck_files.contents["deck1.gdb"] = deck_with_card_id(id);
        EXPECT_EQ(what_deck_lacks(deck_files, "deck1.gdb"), id <= 32767 ? DeckLack::nothing : DeckLack::soundness)
            << id;
    }
}

TEST_F(CardIds, StartingAServerWithSuchADeckSetsItAsideAndStaysOnTheNewGameScreen) {
    install_with_card_id(32768);
    const std::string damaged = files["deck1.gdb"];
    launch();
    press("Start Server");
    EXPECT_THAT(dismiss_message(), HasSubstr("deck1.gdb is damaged"));
    EXPECT_EQ(room(), Room::rm_new_server);
    EXPECT_EQ(files["deck1.gdb.kept"], damaged);
}

TEST_F(CardIds, TheEditorRefusesANewCardPastTheLastIdThatCanTravel) {
    for (const tabledb::RecordId last_id : {32766, 32767}) {
        SCOPED_TRACE(last_id);
        install_with_card_id(last_id);
        launch();
        press("Edit");
        press("New Card");
        if (last_id < 32767) {
            EXPECT_EQ(dismiss_message(), "");
            EXPECT_EQ(room(), Room::rm_edit_card);
            EXPECT_EQ(player->text_in(Kind::deck_name), "New Card 32767");
        } else {
            EXPECT_EQ(dismiss_message(), "No more cards can be added to this deck.");
            EXPECT_EQ(room(), Room::rm_deck_creator);
            EXPECT_TRUE(device.shows("1 cards"));
        }
        close_window();
        EXPECT_EQ(rules::deck_cards(saved_deck()).back().id, std::min(last_id + 1, 32767));
    }
}

}  // namespace
}  // namespace kestrelan::decks
