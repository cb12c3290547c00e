/*
 * Checks two kinds of helper: lookups that return every object of one class touching a place, and
 * a generator of random letter codes.
 */
#include "ui/queries.hpp"

#include <gmock/gmock.h>

#include <set>

#include "sim/stage.hpp"
#include "ui/widgets/label.hpp"

namespace kestrelan::ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Queries, FindEveryObjectOfAClassAtAPlaceButNeverTheAsker) {
    sim::Stage stage;
    stage.world.start();
    const auto block = [&](double x) {
        return &stage.world.create<Decoration>({.at = {x, 0}, .sprite = SpriteId::blank});
    };
    Decoration* asker = block(0);
    Decoration* near = block(60);
    Decoration* far = block(150);
    stage.world.create<Label>({.at = {60, 0}}, Kind::label, "of another class");

    // Moved to 0, the asker reaches the block at 60 but not the one at 150. Moved to 70, it is 10
    // and 80 away from them and touches both.
    EXPECT_THAT(instance_place_multiple<Decoration>(*asker, {0, 0}), ElementsAre(near));
    EXPECT_THAT(instance_place_multiple<Decoration>(*asker, {70, 0}), ElementsAre(near, far));
    // A point lookup has no asker to leave out, so the block at 0 counts too.
    EXPECT_THAT(instance_position_multiple<Decoration>(stage.world, {80, 50}), ElementsAre(asker, near));
    EXPECT_THAT(instance_position_multiple<Decoration>(stage.world, {80, 150}), IsEmpty());
}

TEST(Queries, RandomCodesAreEightOfAllTheCapitalLetters) {
    runtime::Random random(1);
    std::set<char> letters;
    for (int i = 0; i < 100; ++i) {
        const std::string code = string_get_random_code(random);
        ASSERT_EQ(code.size(), 8u);
        letters.insert(code.begin(), code.end());
    }
    // The set keeps its letters sorted, and 800 draws from a fixed seed fill it, so the result is
    // the alphabet on every run.
    EXPECT_EQ(std::string(letters.begin(), letters.end()), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

}  // namespace
}  // namespace kestrelan::ui
