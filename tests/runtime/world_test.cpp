/*
 * Checks how the world runs its objects: the order of handlers in a frame, changes of room,
 * creation and destruction in the middle of a frame, lookup by class and kind, drawing order,
 * shapes, message boxes and network events. Most tests place objects that write a line in a shared
 * journal for each handler called, run some frames and compare the journal with the expected
 * order. Lines left from setting up are taken out first where they would get in the way.
 */
#include <gmock/gmock.h>

#include "sim/network.hpp"
#include "sim/stage.hpp"

namespace kestrelan::runtime {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Journal = std::vector<std::string>;

/// Writes down every handler that it is given.
class Witness : public Object {
public:
    // Every witness is of Kind::card, whatever class derives from it, so that it can also be found
    // by kind. The journal is kept by reference and must outlive the object's last handler.
    Witness(World& world, Journal& journal, std::string name = "")
        : Object(world, Kind::card, SpriteId::blank), journal_(journal), name_(std::move(name)) {}

    void create() override { note("create"); }
    void game_start() override { note("game_start"); }
    void room_start() override { note("room_start"); }
    void begin_step() override { note("begin_step"); }
    void pointer_pressed() override { note("pressed"); }
    void step() override { note("step"); }
    void end_step() override { note("end_step"); }
    void draw(Canvas&) override { note("draw"); }
    void room_end() override { note("room_end"); }
    void game_end() override { note("game_end"); }
    void destroyed() override { note("destroyed"); }

    const std::string& name() const { return name_; }

private:
    // The name goes directly in front of the handler, so names are given with a space at their
    // end, as in "local ".
    void note(const std::string& handler) { journal_.push_back(name_ + handler); }

    Journal& journal_;
    std::string name_;
};

// Runs the given function in every step until it is destroyed, which lets a test act from inside a
// running frame.
struct Scripted final : Object {
    Scripted(World& world, std::function<void(Object&)> script) : Object(world), script(std::move(script)) {}
    void step() override { script(*this); }

    std::function<void(Object&)> script;
};

struct WorldTest : testing::Test, sim::Stage {
    // Empties the journal as it answers, so the next check sees only what was written since.
    Journal taken() { return std::exchange(journal, {}); }
    // Empties the whole journal too, including the lines it filters out. It compares line endings,
    // so "step" also keeps begin_step and end_step.
    Journal only(std::string_view handler) {
        Journal lines = taken();
        std::erase_if(lines, [&](const std::string& line) { return !line.ends_with(handler); });
        return lines;
    }

    Journal journal;
};

TEST_F(WorldTest, StartUpAndAFrameRunInOrder) {
    // The room has to be defined before start(), which enters it and populates it at once.
    world.define_room(Room::rm_Ulv_Intro, {.populate = [&] { world.create<Witness>({}, journal); },
                                           .creation_code = [&] { journal.push_back("creation code"); }});
    world.start();
    EXPECT_THAT(taken(), ElementsAre("create", "game_start", "creation code", "room_start"));

    Object& witness = *world.first(Kind::card);
    // Set in the opposite order to that in which they run: the tween is finished before
    // begin_step, the timer goes off after it.
    witness.after(1, [&] { journal.push_back("timer"); });
    witness.tween(witness.y, {.on_finish = [&] { journal.push_back("tween"); }});
    device.controls().press({50, 50});
    run();
    EXPECT_THAT(taken(), ElementsAre("tween", "begin_step", "timer", "pressed", "step", "end_step", "draw"));
}

TEST_F(WorldTest, OnlyPersistentObjectsFollowIntoTheNextRoom) {
    world.define_room(Room::rm_main_menu, {.populate = [&] { world.create<Witness>({}, journal, "new "); }});
    world.start();
    const Handle<Witness> local = world.create<Witness>({}, journal, "local ");
    world.create<Witness>({}, journal, "lasting ").persistent = true;

    world.go_to(Room::rm_main_menu);
    run();
    const Journal lines = taken();
    // Only the change of room is compared. The lines from creating the two witnesses, and from
    // anything earlier in the frame, stand before these five.
    EXPECT_THAT(Journal(lines.end() - 5, lines.end()), ElementsAre("local room_end", "lasting room_end", "new create",
                                                                   "lasting room_start", "new room_start"));
    EXPECT_FALSE(local);
    EXPECT_EQ(world.all<Witness>().count(), 2);
}

TEST_F(WorldTest, HandlersMayCreateAndDestroyAnything) {
    world.start();
    // The script was made first, so its step comes before the victim's. The victim has had its
    // begin_step and is told at once that it is destroyed, but gets no step. The newborn arrives
    // too late for this frame's step and joins in from end_step on.
    world.create<Scripted>({}, [&](Object& self) {
        self.destroy();
        world.first<Witness>()->destroy();
        for (int i = 0; i < 1000; ++i) world.create<Object>({});
        world.create<Witness>({}, journal, "newborn ");
    });
    const Handle<Object> victim = world.create<Witness>({}, journal, "victim ");
    taken();

    run();
    EXPECT_THAT(taken(), ElementsAre("victim begin_step", "victim destroyed", "newborn create", "newborn end_step",
                                     "newborn draw"));
    EXPECT_FALSE(victim);
    EXPECT_FALSE(world.exists<Scripted>());
    // The thousand plain objects and the newborn; the script's object and the victim are gone.
    EXPECT_EQ(world.all().count(), 1001);
}

/// Of a class of its own, and of the same kind as every witness.
struct Loud final : Witness {
    using Witness::Witness;
};

// Kept out of the world until the lists of witnesses and loud ones have begun, so that its first
// object is of a class new to them.
struct Echo final : Witness {
    using Witness::Witness;
};

// Lists the names in the order in which the world hands the objects out. T must have name(), so it
// is Witness or a class derived from it.
template <class T>
Journal names(const World& world) {
    Journal found;
    for (const T& object : world.all<T>()) found.push_back(object.name());
    return found;
}

TEST_F(WorldTest, EachClassFindsItsOwnAndThoseOfDerivedClassesInTheOrderOfTheirMaking) {
    world.start();
    world.create<Witness>({}, journal, "witness 1");
    EXPECT_THAT(names<Witness>(world), ElementsAre("witness 1"));  // Its list is kept from here on.
    world.create<Loud>({}, journal, "loud 1");
    world.create<Object>({});
    world.create<Witness>({}, journal, "witness 2");
    EXPECT_THAT(names<Loud>(world), ElementsAre("loud 1"));  // A list begun when each class has objects.
    world.create<Loud>({}, journal, "loud 2");
    world.create<Object>({});
    world.create<Witness>({}, journal, "witness 3");
    // The first is "witness 1", the oldest; the lists already begun must lose it and keep the
    // order of the rest.
    world.first<Witness>()->destroy();
    run();

    EXPECT_THAT(names<Witness>(world), ElementsAre("loud 1", "witness 2", "loud 2", "witness 3"));
    EXPECT_THAT(names<Loud>(world), ElementsAre("loud 1", "loud 2"));
    EXPECT_EQ(world.all(Kind::card).count(), 4);
    // Two loud ones, two witnesses and the two plain objects, which are not cards.
    EXPECT_EQ(world.all().count(), 6);

    // A class whose objects have all gone is sorted again when another comes, into the lists begun meanwhile too.
    world.create<Echo>({}, journal, "echo 1").destroy();
    run();
    EXPECT_THAT(names<Echo>(world), IsEmpty());
    world.create<Echo>({}, journal, "echo 2");
    EXPECT_THAT(names<Echo>(world), ElementsAre("echo 2"));
    EXPECT_THAT(names<Witness>(world), ElementsAre("loud 1", "witness 2", "loud 2", "witness 3", "echo 2"));
}

/// Keeps its handlers to itself.
class Secretive : public Object {
public:
    Secretive(World& world, Journal& journal) : Object(world, Kind::winner), journal_(journal) {}

private:
    void end_step() override { journal_.push_back("secret end_step"); }
    void post_draw(Canvas&) override { journal_.push_back("secret post_draw"); }

    Journal& journal_;
};

// Overrides nothing itself. Both handlers it inherits are private in its base, so they cannot be
// named through this class, yet they must still be called.
struct QuietHeir final : Secretive {
    using Secretive::Secretive;
};

TEST_F(WorldTest, AnObjectIsToldOfEveryFrameHandlerItHasHoweverItCameByIt) {
    EXPECT_TRUE(frame_handlers_of<Object>().none());
    // The highest bit is printed first, so begin step is the last digit. Plain drawing has no
    // digit here, although a Witness draws.
    EXPECT_EQ(frame_handlers_of<Loud>().to_string(), "0111");       // Post draw, end step, step, begin step.
    EXPECT_EQ(frame_handlers_of<QuietHeir>().to_string(), "1100");  // What it cannot see counts as its own.

    // std::ref passes on the journal itself, so an object made by its kind alone writes in this
    // test's journal.
    world.define<QuietHeir>(Kind::winner, std::ref(journal));
    world.start();
    world.create<Loud>({}, journal, "loud ");
    world.create(Kind::winner, {});
    world.create<Secretive>({}, journal);
    taken();
    run();
    // Each handler goes round all objects before the next one starts, and post draw waits until
    // everything is drawn. The two equal lines come from the heir and from its base class.
    EXPECT_THAT(taken(), ElementsAre("loud begin_step", "loud step", "loud end_step", "secret end_step",
                                     "secret end_step", "loud draw", "secret post_draw", "secret post_draw"));
}

TEST_F(WorldTest, TheDeepestIsDrawnFirstAndOfEqualsTheOldest) {
    world.start();
    // A smaller depth is nearer, so this one is drawn last although it is the oldest. At depth 0
    // it ties with the others, and its age then puts it first.
    Object& front = world.create<Witness>({.depth = -1}, journal, "a ");
    world.create<Witness>({}, journal, "b ");
    world.create<Witness>({}, journal, "c ");
    world.create<Witness>({}, journal, "hidden ").visible = false;
    run();
    EXPECT_THAT(only("draw"), ElementsAre("b draw", "c draw", "a draw"));

    front.depth = 0;
    run();
    EXPECT_THAT(only("draw"), ElementsAre("a draw", "b draw", "c draw"));
}

TEST_F(WorldTest, AnInactiveObjectIsOutOfTheGameUntilActivated) {
    world.start();
    world.create<Witness>({}, journal).active = false;
    taken();
    click({50, 50});
    EXPECT_THAT(taken(), IsEmpty());
    EXPECT_FALSE(world.exists(Kind::card));

    // The condition is tried on inactive objects too, whereas exists() passes over them.
    world.activate([](const Object& object) { return object.kind() == Kind::card; });
    EXPECT_TRUE(world.exists<Witness>());
}

TEST_F(WorldTest, OnlyDefinedKindsAreCreatedByNumber) {
    world.define<Witness>(Kind::card, std::ref(journal));
    world.start();
    EXPECT_EQ(world.create(Kind::card, {.at = {3, 4}})->position(), (Vec2{3, 4}));
    // No class was defined for this kind, so the answer is null and not an object. Callers who
    // create by kind must expect that.
    EXPECT_EQ(world.create(Kind::winner, {}), nullptr);
}

TEST_F(WorldTest, ShapesFollowScaleAndAngle) {
    world.start();
    Object& plank = world.create<Object>({.at = {100, 100}, .size = Vec2{200, 20}, .sprite = SpriteId::blank});
    Object& neighbour = world.create<Object>({.at = {300, 100}, .sprite = SpriteId::blank});
    // Unturned, the plank covers x from 100 to 300 and y from 100 to 120. The neighbour begins at
    // x = 300, so they share an edge, and one step to the right makes them overlap.
    EXPECT_TRUE(plank.contains({290, 110}));
    EXPECT_FALSE(plank.meets(neighbour)) << "touching is not meeting";
    EXPECT_TRUE(plank.meets_at({101, 100}, neighbour));

    plank.image_angle = 90;
    EXPECT_FALSE(plank.contains({290, 110}));
    // The plank turns about its position, with positive angles going anticlockwise on the screen.
    // The point 190 along and 10 down from there moves to 10 along and 190 up: (110, -90).
    EXPECT_TRUE(plank.contains({110, -90}));

    // At scale 0 the shape has no area, so not even its own position lies inside.
    plank.set_scale(0);
    EXPECT_FALSE(plank.contains(plank.position()));
}

TEST_F(WorldTest, AMessageBoxStopsTheGameAndSwallowsThePressThatDismissesIt) {
    world.start();
    world.create<Witness>({}, journal);
    world.show_message("Something#happened", [&] { world.restart_game(); });
    world.show_message("Something#happened");
    run(5);
    EXPECT_TRUE(device.shows("Something happened"));
    // None of the three step handlers ran during the five frames. This also clears away the draw
    // lines, since objects are still drawn behind the box.
    EXPECT_THAT(only("step"), IsEmpty());

    device.controls().click({50, 50});
    EXPECT_EQ(run(), World::Outcome::restart);
    // There is no "pressed" line, because the box took the press. The second message is still
    // unread and does not hold up the restart.
    EXPECT_THAT(taken(), ElementsAre("draw", "game_end"));
}

TEST_F(WorldTest, AMessageFromTheEndOfTheGameIsStillRead) {
    struct Saver final : Object {
        using Object::Object;
        // Asks for a message while the game is already ending, so the end has to wait until it has
        // been read.
        void game_end() override { world().show_message("Not saved"); }
    };
    world.start();
    world.create<Saver>({});
    world.show_message("Going to restart", [&] { world.restart_game(); });

    device.controls().close_window();
    // Closing the window gives up the message about restarting, whose action must not run any
    // more. The new one keeps the game running until Enter dismisses it, and the outcome is then
    // an end and not a restart.
    EXPECT_EQ(run(3), World::Outcome::running);
    EXPECT_TRUE(device.shows("Not saved"));
    device.controls().tap(Key::enter);
    EXPECT_EQ(run(), World::Outcome::ended);
}

}  // namespace
}  // namespace kestrelan::runtime

namespace kestrelan::runtime {
namespace {

/// Writes down the datagrams that it is told of, and goes once it has heard `last_word`.
class Ear final : public Object {
public:
    Ear(World& world, Journal& journal, std::string name, bool hears, std::string last_word = "")
        : Object(world), journal_(journal), name_(std::move(name)), last_word_(std::move(last_word)) {
        hears_network = hears;
    }

    void network_event(const platform::NetworkEvent& event) override {
        journal_.push_back(name_ + " " + event.data);
        // The word is written down before the object goes, so the last one it hears is in the
        // journal too.
        if (event.data == last_word_) destroy();
    }

private:
    Journal& journal_;
    std::string name_;
    std::string last_word_;
};

TEST(WorldNetwork, OnlyObjectsThatHearTheNetworkAreToldOfItInTheOrderOfTheirMaking) {
    sim::Internet internet(1);
    sim::Stage stage({}, internet.join("10.0.0.1"));
    const auto sender = internet.join("10.0.0.2");
    // Held until the end so that the port stays open. The test never reads from it: what arrives
    // is handed to the objects as events.
    const auto socket = stage.device.network().open_udp({"", 7000});
    const auto outside = sender->open_udp({"", 7001});
    Journal journal;
    stage.world.define_room(Room::rm_Ulv_Intro, {.populate = [&] {
                                stage.world.create<Ear>({}, journal, "first", true, "b");
                                stage.world.create<Ear>({}, journal, "deaf", false);
                                stage.world.create<Ear>({}, journal, "second", true);
                            }});
    stage.world.start();
    for (const char* word : {"a", "b", "c"}) outside->send({"10.0.0.1", 7000}, word);
    // In each round the network moves on before either side looks at it. Ten rounds leave the
    // datagrams time to arrive.
    for (int frame = 0; frame < 10; ++frame) {
        internet.advance();
        sender->poll();
        stage.run();
    }
    // Each datagram goes to every hearer before the next one is told. The first ear leaves at "b",
    // so "c" reaches only the second.
    EXPECT_THAT(journal, ElementsAre("first a", "second a", "first b", "second b", "second c"));
}

}  // namespace
}  // namespace kestrelan::runtime
