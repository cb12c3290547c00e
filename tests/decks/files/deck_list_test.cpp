/*
 * Plays the new-game screen by pressing its captions, then checks the selection, the messages and
 * the stored files. Tests put decks and damage into `files` before `launch()`, so that the program
 * meets them as it starts. Several tests damage the list or a deck, or make writes fail, and then
 * check that the old content survives under its own name or a ".kept" one.
 */
#include "decks/files/deck_list.hpp"

#include "../workshop.hpp"
#include "runtime/text.hpp"

namespace kestrelan::decks {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class ListOfDecks : public Workshop {
protected:
    bool selected(const std::string& name) const { return device.shows("Selected Deck " + name); }
    // Returns a reference, so a test can damage the stored list by assigning to the result.
    std::string& list_file() { return files[std::string(deck_list_file)]; }
};

// The list is written at launch even when there are no decks. The arrows and Edit must then leave
// both the room and the offset of 0 alone.
TEST_F(ListOfDecks, StartsEmptyWithNothingToSelectOrEdit) {
    launch();
    EXPECT_THAT(list_file(), HasSubstr("filenametocarddb"));
    for (const char* caption : {"<", ">", "Edit"}) press(caption);
    EXPECT_EQ(room(), Room::rm_new_server);
    EXPECT_TRUE(selected("You must create one"));
    EXPECT_EQ(game->state().deck_selection.SelectedDeckOffset, 0);
}

// From One, "<" wraps back to Three, ">" wraps forward to One, and the next ">" reaches Two, whose
// file is deck2.gdb.
TEST_F(ListOfDecks, ArrowsGoRoundAtBothEnds) {
    for (const char* name : {"One", "Two", "Three"}) install({.name = name});
    launch();
    EXPECT_TRUE(selected("One"));
    for (const auto& [arrow, name] : {std::pair{"<", "Three"}, {">", "One"}, {">", "Two"}}) {
        press(arrow);
        EXPECT_TRUE(selected(name)) << name;
    }
    EXPECT_EQ(game->state().deck_selection.DeckFilename, "deck2.gdb");
}

TEST_F(ListOfDecks, ADeckJustMadeIsTheSelectedOne) {
    for (const char* name : {"One", "Two", "Three"}) install({.name = name});
    launch();
    press(">");
    // Two is selected at this point, so the new fourth deck has to take the selection over. The
    // ">" after it wraps to One, which shows that the deck was added at the end.
    player->make_deck({.name = "Fresh"});
    EXPECT_TRUE(selected("Fresh"));
    EXPECT_EQ(game->state().deck_selection.DeckFilename, "deck4.gdb");
    press(">");
    EXPECT_TRUE(selected("One"));

    // Leaving the editor without a new deck keeps the selection where it was.
    press(">");
    press("Edit");
    press("Back");
    EXPECT_TRUE(selected("Two"));
    // This deck is removed again from within the editor, so the selection has to fall back to Two.
    press("New");
    press("Remove deck");
    player->run(steps_per_second);
    press("Yes");
    EXPECT_TRUE(selected("Two"));
}

// With its list cut to 90 characters, the program starts a new list and gives the first new deck
// the name deck1.gdb, which the old deck still occupies. The old deck must be moved away first,
// and since deck1.gdb.kept is taken, it goes to deck1.gdb.kept2.
TEST_F(ListOfDecks, LosingItCostsNoDeck) {
    install(meadow());
    const std::string old_deck = files["deck1.gdb"];
    const std::string cut_list = list_file().substr(0, 90);
    list_file() = cut_list;
    files["deck1.gdb.kept"] = "kept earlier";

    launch();
    EXPECT_THAT(dismiss_message(), AllOf(HasSubstr("decks_db.gdb is damaged"), HasSubstr("decks_db.gdb.kept")));
    player->make_deck({.name = "Fresh"});

    EXPECT_EQ(rules::deck_data(saved_deck(), rules::deck_name_row), "Fresh");
    EXPECT_EQ(files["decks_db.gdb.kept"], cut_list);
    EXPECT_EQ(files["deck1.gdb.kept"], "kept earlier");
    EXPECT_EQ(files["deck1.gdb.kept2"], old_deck);
}

TEST_F(ListOfDecks, WhatCannotBeSetAsideIsNotSavedOver) {
    list_file() = "damaged";
    files["deck1.gdb"] = "leftover";
    // Refuses just the names with ".kept" in them. Other writes still work, so files that stay
    // unchanged were spared by choice and not by a failing disk.
    device.files().write_fails = [](std::string_view name) { return runtime::contains(name, ".kept"); };

    launch();
    EXPECT_THAT(dismiss_message(), HasSubstr("left as it is"));
    press("New");
    EXPECT_THAT(dismiss_message(), HasSubstr("deck1.gdb is in the way"));
    EXPECT_EQ(room(), Room::rm_new_server);
    // Closing comes before the checks, so a save on the way out would be noticed too.
    close_window();

    EXPECT_EQ(list_file(), "damaged");
    EXPECT_EQ(files["deck1.gdb"], "leftover");
}

TEST_F(ListOfDecks, OneThatCannotBeSavedStaysAsItWasAndThePlayerIsTold) {
    install(meadow());
    launch();
    const std::string before = list_file();
    // Writes begin to fail after the launch, so the save that New asks for is the one that fails.
    fail_writes();
    press("New");
    EXPECT_THAT(dismiss_message(), HasSubstr("Could not save decks_db.gdb"));
    EXPECT_EQ(list_file(), before);
}

// Damages two entries in different ways: the first gets a foreign path, the second a tag that is
// no tag. The first must lead to deck1.gdb again, which its 3 cards show, and the second must fall
// back to `no_tag`.
TEST_F(ListOfDecks, AnEntryThatPointsElsewhereIsPutRight) {
    install(meadow());
    install({.name = "Other", .tag = "OTHERTAG"});
    list_file() = runtime::replace_all(list_file(), "deck1.gdb", "/home/player/diary");
    list_file() = runtime::replace_all(list_file(), "OTHERTAG", "../../x");
    // Gives the foreign path some content, so that writing to it would show.
    files["/home/player/diary"] = "private";

    launch();
    EXPECT_THAT(dismiss_message(), HasSubstr("decks_db.gdb is damaged"));
    press("Edit");
    EXPECT_TRUE(device.shows("3 cards"));
    press("Back");
    press(">");

    EXPECT_TRUE(selected("Other"));
    EXPECT_EQ(game->state().deck_selection.DBFilenameTag, no_tag);
    EXPECT_EQ(files["/home/player/diary"], "private");
}

TEST_F(ListOfDecks, ADamagedDeckIsKeptAndTheEditorStartsAfresh) {
    install(meadow());
    files["deck1.gdb"].resize(300);
    // Copied before the launch, because the editor puts a fresh deck in this file's place.
    const std::string damaged = files["deck1.gdb"];

    launch();
    press("Edit");
    EXPECT_THAT(dismiss_message(), HasSubstr("deck1.gdb is damaged"));
    EXPECT_TRUE(device.shows("0 cards"));
    press("Back");

    EXPECT_TRUE(selected("New Deck 1"));
    EXPECT_EQ(files["deck1.gdb.kept"], damaged);
    // The deck's pictures stay where they are although the deck itself starts again with 0 cards.
    EXPECT_TRUE(files.contains("MEADOWAA2.png"));
}

// With nowhere to keep the damaged file, opening the editor would risk saving over it. The player
// therefore stays with Meadow selected and the file is untouched.
TEST_F(ListOfDecks, ADamagedDeckThatCannotBeSetAsideIsNotOpened) {
    install(meadow());
    files["deck1.gdb"] = "damaged";
    device.files().write_fails = [](std::string_view name) { return runtime::contains(name, ".kept"); };

    launch();
    press("Edit");
    EXPECT_THAT(dismiss_message(), HasSubstr("deck1.gdb is damaged"));

    EXPECT_TRUE(selected("Meadow"));
    EXPECT_EQ(files["deck1.gdb"], "damaged");
}

}  // namespace
}  // namespace kestrelan::decks
