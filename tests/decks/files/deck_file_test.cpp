/*
 * Feeds deck texts to `what_deck_lacks` and checks which `DeckLack` comes back. The texts are
 * built from deck plans, then cut short, altered by replacement or stored under an odd name. Each
 * check runs on its own in-memory files, so no state passes from one to the next.
 */
#include <gtest/gtest.h>

#include "decks/files/deck_check.hpp"
#include "rules/deck/deck_file.hpp"
#include "runtime/text.hpp"
#include "sim/files.hpp"
#include "support/deck_builder.hpp"

namespace kestrelan::decks {
namespace {

using support::board_card;
using support::deck;

std::string text_of(const support::DeckPlan& plan) {
    return tabledb::db_to_text(support::deck_tables(plan));
}

// Stores the text under the same name that it then asks about, so a refusal can't come from the
// file being absent.
DeckLack lack_of(std::string text, const std::string& name = "deck1.gdb") {
    sim::Files files;
    files.contents[name] = std::move(text);
    return what_deck_lacks(files, name);
}

const std::string sound_deck = text_of(deck({"Speed"}, {{"Hare", "9"}}));

TEST(DeckFile, SaysWhatItLacksToBePlayedOut) {
    EXPECT_EQ(lack_of(sound_deck), DeckLack::nothing);
    EXPECT_EQ(lack_of(text_of(deck({}, {board_card("Stroll", "Walk", "", 3)}))), DeckLack::nothing);
    EXPECT_EQ(lack_of(text_of(deck({"Speed"}, {}))), DeckLack::cards);
    EXPECT_EQ(lack_of(text_of(deck({"Speed"}, {{.name = "Hare", .copies = 0}}))), DeckLack::cards);
    EXPECT_EQ(lack_of(text_of(deck({"", "", ""}, {{"Hare", "9"}}))), DeckLack::stat_names);
    EXPECT_EQ(what_deck_lacks(sim::Files(), "deck1.gdb"), DeckLack::file);
    EXPECT_EQ(what_deck_lacks(sim::Files(), ""), DeckLack::file);
}

// Takes each proper prefix, from no bytes up to all but the last one. A file that exists but is
// empty therefore counts as damaged, not as missing.
TEST(DeckFile, CutOffAtAnyByteIsDamaged) {
    for (std::size_t length = 0; length < sound_deck.size(); ++length) {
        ASSERT_EQ(lack_of(sound_deck.substr(0, length)), DeckLack::soundness) << length;
    }
}

// Each pair is swapped into the sound text by itself. If a pattern no longer occurred there, the
// text would stay sound and the check would fail, so a change of format can't quietly empty this
// test. "../../AB" and "testdeck" have eight characters like "TESTDECK", so checking the tag's
// length wouldn't be enough.
TEST(DeckFile, ThatIsAWellFormedDatabaseMayStillBeDamaged) {
    const std::pair<std::string_view, std::string_view> damages[] = {
        {"\ncards\n", "\nkarten\n"}, {"onside", "aside"},      {"\"stats\"", "\"stat\""}, {"deckname", "name"},
        {"filenametag", "tag"},      {"TESTDECK", "../../AB"}, {"TESTDECK", "testdeck"},  {"TESTDECK", "TESTDECKS"},
        {"TESTDECK", "none"},        {",0,1,0,", ",0,-1,0,"},  {",0,1,0,", ",0,1.5,0,"},  {",0,1,0,", ",0,1e9,0,"},
        {",0,1,0,", ",1e300,1,0,"},
    };
    for (const auto& [sound, damaged] : damages) {
        EXPECT_EQ(lack_of(runtime::replace_all(sound_deck, sound, damaged)), DeckLack::soundness) << damaged;
    }
}

// The content is sound each time, so the name alone decides.
TEST(DeckFile, OutsideTheWorkingDirectoryIsNeverLoaded) {
    for (const char* name : {"/etc/deck.gdb", "../deck.gdb", "a\\deck.gdb", "C:deck.gdb", "..", "deck\n.gdb"}) {
        EXPECT_EQ(lack_of(sound_deck, name), DeckLack::soundness) << name;
    }
    // Spaces and letters beyond ASCII are allowed in a name.
    EXPECT_EQ(lack_of(sound_deck, "Mina fåglar.gdb"), DeckLack::nothing);
}

}  // namespace
}  // namespace kestrelan::decks
