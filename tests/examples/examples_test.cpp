/*
 * Checks the example decks on disk against what the game's own code accepts, and plays one of them
 * out. The fixture copies the real files into the memory of a simulated device, so the tests load,
 * list and draw them through the `rules` and `decks` code. Two tests compare the decks' data with
 * the deck list and with their own headings; the last feeds the race's cards to simulated matches.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "decks/files/deck_check.hpp"
#include "decks/files/deck_list.hpp"
#include "platform/desktop/files.hpp"
#include "rules/deck/dealing.hpp"
#include "rules/deck/deck_file.hpp"
#include "runtime/text.hpp"
#include "sim/stage.hpp"
#include "support/match.hpp"

namespace kestrelan {
namespace {

using testing::UnorderedElementsAre;

/// A device with the files that the launcher gives a new player.
struct Examples : testing::Test {
    Examples() {
        const auto disk = platform::desktop::make_files(platform::desktop::find_assets() + "/../examples/decks");
        // Every entry of the folder must be readable: `value()` throws on an empty result, which
        // fails the test before its body starts.
        for (const auto& entry : std::filesystem::directory_iterator(disk->working_directory())) {
            const std::string name = entry.path().filename();
            files.contents[name] = disk->read(name).value();
        }
    }

    tabledb::Database deck(const std::string& file) {
        tabledb::Database tables;
        EXPECT_EQ(rules::load_deck(tables, files, file), tabledb::LoadResult::loaded);
        return tables;
    }

    sim::Stage stage;
    // Refers into `stage`, so `stage` has to be declared first: members are built in the order of
    // their declaration.
    sim::Files& files = stage.device.files();
};

TEST_F(Examples, BothAreListedAndPlayableAndEveryCardHasItsPicture) {
    decks::DeckList list(stage.world);
    ASSERT_EQ(list.size(), 2);
    for (int position = 0; position < list.size(); ++position) {
        const decks::ListedDeck listed = list.at(position).value();
        const tabledb::Database tables = deck(listed.filename);
        EXPECT_TRUE(decks::confirm_deck_is_playable(stage.world, listed.filename));
        EXPECT_EQ(rules::deck_data(tables, rules::tag_row), listed.tag);
        EXPECT_EQ(rules::deck_data(tables, rules::deck_name_row), listed.name);
        EXPECT_TRUE(files.exists(listed.tag + ".ini"));
        for (const rules::CardRecord& card : rules::deck_cards(tables)) {
            const auto picture =
                stage.world.canvas().load_sprite(rules::card_picture_name(listed.tag, card.id), Origin::centre);
            EXPECT_EQ(picture.size, (Vec2{330, 448})) << card.name;
        }
    }
    EXPECT_THAT(stage.device.dialogs().messages, testing::IsEmpty());
}

TEST_F(Examples, EveryBirdHasEveryStatAndTheRaceEveryTypeOfCard) {
    const tabledb::Database birds = deck("deck1.gdb");
    const std::string stats = rules::deck_data(birds, rules::stats_row);
    EXPECT_GE(rules::deck_cards(birds).size(), 12u);
    for (const rules::CardRecord& bird : rules::deck_cards(birds)) {
        // Both are comma-separated lists, so a bird with one value too few or too many shows up
        // here under its name.
        EXPECT_EQ(runtime::split(bird.desc, ',').size(), runtime::split(stats, ',').size()) << bird.name;
    }

    std::set<std::string> types;
    for (const rules::CardRecord& card : rules::deck_cards(deck("deck2.gdb"))) types.insert(card.type);
    EXPECT_THAT(types, UnorderedElementsAre("Walk", "Trap", "Weather", "Special"));
}

TEST_F(Examples, TheRaceEndsAtTheGoalWithinMinutesHoweverItIsDealt) {
    support::DeckPlan race;
    for (const rules::CardRecord& card : rules::deck_cards(deck("deck2.gdb"))) {
        race.cards.push_back(support::board_card(card.name, card.type, card.function, card.steps, card.indeck));
    }
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        support::Match match(race, {.seed = seed});
        match.run_until_over(10 * 60 * steps_per_second);
        const auto [first, second] = rules::count_cards(match.host().world());
        // Both sides must still have cards at the end; with 0 on either side the match could have
        // ended by exhaustion instead of at the goal.
        EXPECT_GT(std::min(first, second), 0) << "Won for want of cards, with seed " << seed;
    }
}

}  // namespace
}  // namespace kestrelan
