/*
 * Saves a room of levels and one player to a file, loads it back and compares, then loads damaged
 * files and objects that look up each other's ids. The fixture has already written map.sav when a
 * test begins, so the test can load or spoil it at once.
 */
#include "toolbox/map/game_map.hpp"

#include "room.hpp"
#include "runtime/text.hpp"

namespace kestrelan::toolbox {
namespace {

using enum GameMap::Direction;

struct GameMapTest : InRoom {
    GameMapTest() {
        for (int i = 0; i < 55; ++i) {
            // Half steps in x and negative values in y show that positions survive unrounded and
            // with their sign.
            auto& made = world.create<level>({.at = {i + 0.5, -1.0 * i}});
            made.level_number = i;
            made.level_done = 1;
            made.level_stars = 3;
        }
        world.create<player>({.at = {7, 8}}).CurrentLevel = 12;
        EXPECT_TRUE(map.save_load_game_map("map.sav", save));
    }

    std::string saved() { return *device.files().read("map.sav"); }

    GameMap map{world};
};

TEST_F(GameMapTest, BringsBackMoreLevelsThanTheGridFirstHeldAndSavesThemAgain) {
    EXPECT_EQ(runtime::lines_of(saved()).size(), 1u);
    EXPECT_EQ(SaveGrid::read(saved())->height(), 60u);
    for (level& each : world.all<level>()) each.destroy();

    // The second round loads what the first one saved from loaded objects, so a loss on either way
    // shows up.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(map.save_load_game_map("map.sav", load));
        ASSERT_EQ(world.all<road>().count(), 55);
        // The old player was still in the room, so a single one means that loading replaced it.
        ASSERT_EQ(world.all<player>().count(), 1);
        ASSERT_TRUE(map.save_load_game_map("map.sav", save));
    }
    const road& last = *world.all<road>().find([](const road& each) { return each.level_number == 54; });
    EXPECT_EQ(last.position(), (Vec2{54.5, -54}));
    EXPECT_EQ(last.level_done, 1);
    EXPECT_EQ(last.level_stars, 3);
    EXPECT_EQ(world.first<player>()->position(), (Vec2{7, 8}));
    EXPECT_EQ(world.first<player>()->CurrentLevel, 12);
}

TEST_F(GameMapTest, MissingOrDamagedFileChangesNothing) {
    const std::string good = saved();
    const runtime::Handle<player> before = world.first<player>();
    EXPECT_FALSE(map.save_load_game_map("other.sav", load));

    // Empty, of the wrong shape, cut in half, short of a cell, or with a value of the wrong type:
    // each must be refused before the room is touched. The 55 levels and the player remain.
    for (const std::string& damaged :
         {std::string(), std::string("[[],[]]"), good.substr(0, good.size() / 2),
          runtime::replace_all(good, ",12.0]", "]"), runtime::replace_all(good, "12.0]", "null]"),
          runtime::replace_all(good, ",\"E\"]]", "]]"), runtime::replace_all(good, "\"E\"", "0")}) {
        ASSERT_TRUE(device.files().replace("map.sav", damaged));
        EXPECT_FALSE(map.save_load_game_map("map.sav", load)) << damaged.substr(0, 40);
    }
    EXPECT_TRUE(before);
    EXPECT_EQ(world.all().count(), 56);
    EXPECT_FALSE(map.DataIsSavingorLoading);
}

TEST_F(GameMapTest, ObjectBeingLoadedFindsTheNewIdOfAnEarlierOne) {
    struct Follower final : road {
        Follower(runtime::World& world, GameMap& map, int leader) : road(world), map(map), leader(leader) {}
        // Runs while the map is loading, when an id from the file can be exchanged for the new
        // one.
        void create() override { leader = map.DataIsSavingorLoading ? map.save_load_search(leader).value_or(-1) : 0; }

        GameMap& map;
        int leader;
    };
    world.define<Follower>(Kind::road, std::ref(map), world.first<level>()->id());
    map.save_load_game_map("map.sav", load);

    const auto followers = world.all<Follower>();
    EXPECT_EQ(std::next(followers.begin())->leader, followers.first()->id());
    // The first asks for its own old id before the new one is known, gets nothing and causes the
    // one warning.
    EXPECT_EQ(followers.first()->leader, -1);
    run();
    EXPECT_THAT(device.dialogs().messages, testing::ElementsAre("Warning! No new id found!"));
}

}  // namespace
}  // namespace kestrelan::toolbox
