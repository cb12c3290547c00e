/*
 * Works the deck and card editors by presses and typing on a simulated device, then compares what
 * the screen shows with what reached the files. A test installs a deck, launches the game and
 * enters an editor. The saved_ helpers read the deck's file and not the fields, so an edit shows
 * up there once the editor has been left or the program closed. Launching again within a test
 * reads everything back from the files.
 */
#include "../workshop.hpp"
#include "decks/files/deck_list.hpp"
#include "runtime/ini.hpp"

namespace kestrelan::decks {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Editors : public Workshop {
protected:
    // The deck is installed before the launch, so that the game finds it in its list and has it
    // selected when "Edit" is pressed.
    void edit(const support::DeckPlan& plan) {
        install(plan);
        launch();
        press("Edit");
    }

    void open_removal_window() {
        press("Remove deck");
        player->run(steps_per_second);
    }

    /// Each as "id name values".
    std::vector<std::string> saved_cards() {
        std::vector<std::string> cards;
        // The values are taken as stored, ten columns joined by commas, which is why a card with
        // three values ends in seven commas.
        for (const rules::CardRecord& card : rules::deck_cards(saved_deck())) {
            cards.push_back(std::to_string(card.id) + " " + card.name + " " + card.desc);
        }
        return cards;
    }

    std::string saved_stats() { return rules::deck_data(saved_deck(), rules::stats_row); }
};

TEST_F(Editors, ADeckMadeByHandIsSavedAndListed) {
    launch();
    const Image picture = support::test_picture(3);
    // The second card is removed again while the deck is made. The ids that remain are 1 and 3: a
    // gap is not closed, and pictures are named after the tag and the id.
    const std::string tag = player->make_deck({.stats = {"Färg", "速度"},
                                               .cards = {{"Räv, \"röd\"", ",-2.5"},
                                                         {.name = "Gone", .picture = picture, .removed = true},
                                                         {.name = "Örn", .values = "7,8", .picture = picture}},
                                               .name = "Skogens djur"});

    EXPECT_TRUE(device.shows("Selected Deck Skogens djur"));
    EXPECT_EQ(DeckList(game->state().world).find_by_tag(tag).value().filename, "deck1.gdb");
    // The tag is reserved by a file of its own, apart from the deck's.
    EXPECT_EQ(runtime::IniFile(device.files(), tag + ".ini").number("Uniq", "Uniq", 0), 1);
    EXPECT_EQ(rules::deck_data(saved_deck(), rules::tag_row), tag);
    // Two names and eight empty columns.
    EXPECT_EQ(saved_stats(), "Färg,速度,,,,,,,,");
    EXPECT_EQ(saved_deck().table("cards")->rows(),
              (tabledb::Grid{{1, "Räv, \"röd\"", "Walk", ",-2.5,,,,,,,,", "choose_stats_number", 0, 1, 0, 0, 0},
                             {3, "Örn", "Walk", "7,8,,,,,,,,", "choose_stats_number", 0, 1, 0, 0, 0}}));
    EXPECT_FALSE(files.contains(tag + "2.png"));
    EXPECT_EQ(device.pictures().decode(files[tag + "3.png"]), picture);
}

TEST_F(Editors, ANewDeckAndANewCardAreNamedAfterTheirIds) {
    install(meadow());
    launch();
    press("New");
    EXPECT_EQ(player->text_in(Kind::deck_name), "New Deck 2");
    press("Edit");
    EXPECT_EQ(room(), Room::rm_deck_creator) << "there is no card to edit";
    press("New Card");
    EXPECT_EQ(player->text_in(Kind::deck_name), "New Card 1");
    press("Remove card");
    EXPECT_TRUE(device.shows("0 cards"));
    press("New Card");
    // Card 1 is gone, yet the next is 2: the count goes on even when the deck has become empty.
    EXPECT_EQ(player->text_in(Kind::deck_name), "New Card 2");
}

TEST_F(Editors, AReservedTagIsNotDrawnAgain) {
    // A fresh device draws the same tags as the one under test, so the twin tells in advance which
    // tag would come first.
    sim::Device twin;
    app::Game twin_game(twin);
    const std::string first_draw = support::DeckAuthor(twin, twin_game).make_deck({});

    // The file's existence is what reserves the tag. Its content is no valid ini data, and has to
    // be left as it is.
    files[first_draw + ".ini"] = "reserved";
    launch();
    EXPECT_NE(player->make_deck({}), first_draw);
    EXPECT_EQ(files[first_draw + ".ini"], "reserved");
}

TEST_F(Editors, ArrowsKeepTheEditsAndGoRound) {
    edit(meadow());
    press("Edit");
    player->type_stats({"10"});
    // Hare is the first of three cards, so going back leads round to Toad, the last. Two steps
    // forward then pass Hare, with its edited 10, and reach Fox.
    press("<");
    EXPECT_EQ(player->text_in(Kind::deck_name), "Toad");
    EXPECT_EQ(player->stats(), "1,,6");
    EXPECT_TRUE(device.shows("Size") && device.shows("Wit") && device.shows("Ability 4"));
    EXPECT_FALSE(device.controls().keyboard);
    press(">");
    EXPECT_EQ(player->stats(), "10,2,4");
    press(">");
    EXPECT_EQ(player->text_in(Kind::deck_name), "Fox");
}

// A stat without a name moves behind the named ones and takes its values along. With "Size"
// cleared, Hare's 9,2,4 becomes 9,4,2, and Toad's 1,,6 becomes 1,6 with the empty value third. The
// order of names and values has to change together, or a value would end up under another stat.
TEST_F(Editors, ValuesStayWithTheirStatsWhenANameIsCleared) {
    edit(meadow());
    player->type(Kind::ability_2, "");
    press("Edit");
    EXPECT_EQ(player->stats(), "9,4,2");
    press("Back");
    EXPECT_EQ(player->stats(), "Speed,Wit");
    press("Back");

    EXPECT_EQ(saved_stats(), "Speed,Wit,,,,,,,,");
    EXPECT_THAT(saved_cards(), ElementsAre("1 Hare 9,4,2,,,,,,,", "2 Fox 5,8,3,,,,,,,", "3 Toad 1,6,,,,,,,,"));
}

// The comma separates the columns in the file, so one typed into a field would shift every value
// after it. A value field drops the other characters that are no part of a number as well: "1,200
// m" becomes 1200.
TEST_F(Editors, StatFieldsTakeNoComma) {
    edit(meadow());
    player->type_stats({"Speed, top"});
    EXPECT_EQ(player->stats(), "Speed top,Size,Wit");
    press("Edit");
    player->type_stats({"1,200 m"});
    EXPECT_EQ(player->stats(), "1200,2,4");
}

TEST_F(Editors, AFullValueSaysSoWhileItIsTypedInto) {
    edit(meadow());
    press("Edit");
    player->type_stats({"123456789012"});
    EXPECT_EQ(player->stats(), "123456789,2,4");
    EXPECT_TRUE(device.shows("9 digits at most"));
    // The hint takes the place of the stat's name until the field is left.
    EXPECT_FALSE(device.shows("Speed"));

    device.controls().tap(Key::enter);
    player->run(2);
    EXPECT_FALSE(device.shows("9 digits at most"));
    EXPECT_TRUE(device.shows("Speed"));
    // Eight digits leave room for one more, so no hint is due.
    player->type(Kind::ability_2, "12345678");
    EXPECT_FALSE(device.shows("9 digits at most"));
}

TEST_F(Editors, WhatNoFieldShowsIsKept) {
    // Eleven stats, one more than the ten columns the editor itself writes, and a card whose type,
    // function and numbers have no field.
    edit(support::deck({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"},
                       {{"Pit", "1,2,3,4,5,6,7,8,9,10,11", "Trap", "by hand", 4, 3}}));
    const std::string before = files["deck1.gdb"];
    // With the file erased, an equal one afterwards proves that the deck was really written again,
    // and not just left alone.
    files.erase("deck1.gdb");
    for (const char* caption : {"Edit", ">", "Back", "Back"}) press(caption);
    EXPECT_EQ(files["deck1.gdb"], before);
}

TEST_F(Editors, ClosingTheProgramKeepsWhatStandsInTheFields) {
    launch();
    press("New");
    player->type_stats({"Speed"});
    // The field was never left or confirmed, so closing has to collect its text by itself.
    close_window();
    EXPECT_EQ(saved_stats(), "Speed,,,,,,,,,");

    launch();
    EXPECT_TRUE(device.shows("Selected Deck New deck"));
    press("Edit");
    press("New Card");
    player->type(Kind::deck_name, "Hare");
    player->type_stats({"9"});
    // The second way out: Escape asks first, and "Yes" then closes the program. It has to save as
    // much as closing the window does.
    device.controls().tap(Key::escape);
    player->run(steps_per_second);
    press("Yes");
    EXPECT_THAT(saved_cards(), ElementsAre("1 Hare 9,,,,,,,,,"));
}

TEST_F(Editors, APressInAScreensFirstFrameLosesNothing) {
    edit(meadow());
    press("Edit");
    // Noted while the card editor is on show, because the click below has to hit the button in the
    // first frame after the return from the photo screen, with no time to look for it.
    const Vec2 back = device.screen().find_text("Back")->box.centre();
    press("Select image");
    device.press("4 Back");
    player->run(1);
    device.controls().click(back);
    player->run(steps_per_second);
    ASSERT_EQ(room(), Room::rm_deck_creator);
    press("Back");
    EXPECT_EQ(saved_cards().front(), "1 Hare 9,2,4,,,,,,,");
}

TEST_F(Editors, ADoubleClickOnRemoveCardDoesNotOfferToRemoveTheDeck) {
    edit(meadow());
    press("Edit");
    // The place is kept, since the first click changes what is on the screen. Three cards become
    // two, and the second click, ten frames later at the same spot, must not open the deck's
    // removal window.
    const Vec2 button = device.screen().find_text("Remove card")->box.centre();
    for (int click = 0; click < 2; ++click) {
        device.controls().click(button);
        player->run(10);
    }
    player->run(steps_per_second);
    EXPECT_TRUE(device.shows("2 cards"));
    EXPECT_FALSE(device.shows("Remove deck?"));
}

TEST_F(Editors, AFailedSaveKeepsTheOldFileAndTheWork) {
    edit(meadow());
    const std::string before = files["deck1.gdb"];
    // Clearing the first name makes the save differ from the old file: Hare's 9,2,4 turns into
    // 2,4,9. That change has to survive the failed attempt and be written by the next one.
    player->type(Kind::ability_1, "");
    fail_writes();
    press("Back");
    EXPECT_THAT(dismiss_message(), HasSubstr("Could not save deck1.gdb"));
    EXPECT_EQ(files["deck1.gdb"], before);

    fail_writes(false);
    press("Back");
    EXPECT_EQ(saved_stats(), "Size,Wit,,,,,,,,");
    EXPECT_EQ(saved_cards().front(), "1 Hare 2,4,9,,,,,,,");
}

TEST_F(Editors, TheRemovalWindowHoldsBackTheEditorAndNoKeepsTheDeck) {
    edit(meadow());
    open_removal_window();
    // Neither press may get through the window. A new card would make the count at the end 4.
    press("New Card");
    press("Back");
    EXPECT_EQ(room(), Room::rm_deck_creator);

    press("No");
    // Pressed right after "No", while the window may still be closing. The first answer has to
    // stand.
    press("Yes");
    player->run(steps_per_second);
    EXPECT_FALSE(device.shows("Remove deck?"));
    press("Back");
    EXPECT_EQ(saved_cards().size(), 3);
    EXPECT_TRUE(files.contains("MEADOWAA2.png"));
}

TEST_F(Editors, YesRemovesTheDeckWithItsPicturesAndNothingElse) {
    install(meadow());
    install({.cards = meadow().cards, .name = "Other", .tag = "OTHERTAG"});
    // The reservation outlives its deck, so that the tag is not given to another one.
    files["MEADOWAA.ini"] = "reserved";
    launch();
    press("Edit");
    open_removal_window();
    press("Yes");

    EXPECT_TRUE(device.shows("Selected Deck Other"));
    EXPECT_THAT(files["decks_db.gdb"], Not(HasSubstr("Meadow")));
    EXPECT_FALSE(files.contains("deck1.gdb") || files.contains("MEADOWAA2.png"));
    EXPECT_TRUE(files.contains("MEADOWAA.ini") && files.contains("OTHERTAG2.png"));

    // Saving the deck that is left has to write to its own file still: deck2.gdb doesn't become
    // deck1.gdb when the first deck goes.
    press("Edit");
    press("Back");
    EXPECT_TRUE(files.contains("deck2.gdb"));
}

// The name is stored and shown as any other text, whatever it looks like.
TEST_F(Editors, NoNameRemovesADeck) {
    edit(meadow());
    player->type(Kind::deck_name, "*!-Delete-!*");
    press("Back");
    EXPECT_TRUE(device.shows("Selected Deck *!-Delete-!*"));
    EXPECT_EQ(saved_cards().size(), 3);
}

}  // namespace
}  // namespace kestrelan::decks
