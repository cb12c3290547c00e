/*
 * Runs particle effects built from emitters, each with a particle system of its own. An effect
 * class only hands its emitters and run time to `Poffer`, whose constructor scales them; `create`
 * then makes the systems and starts the timer. `step` counts down each emitter's delay and lets it
 * act, until `finish` ends the streams and waits out the longest particle life before it destroys
 * the effect. `destroyed` takes the systems along, so leaving the room early removes them too.
 */
#include "toolbox/drawing/poffers.hpp"

#include <algorithm>

#include "runtime/world.hpp"

namespace kestrelan::toolbox {
namespace {

using runtime::EmitterRegion;
using runtime::ParticleType;
using runtime::Range;
using enum EmitterRegion::Shape;

constexpr double back_depth = -1000;
constexpr double front_depth = -1906;
constexpr double long_run = 1000;  // Seconds.

constexpr Range any_angle{0, 359};
constexpr Range downward{270, 270};
constexpr Color pale_blue{200, 204, 255};
constexpr Color night_blue{0, 0, 24};

// Takes both ends on each axis: {-400, 414} and {-29, 1} give a corner at (-400, -29), 814 wide
// and 30 high.
constexpr Rect between(Range x, Range y) {
    return {x.low, y.low, x.high - x.low, y.high - y.low};
}

constexpr ParticleType spray(Range life, double first_alpha, Color middle_color) {
    return {.sprite = SpriteId::particle_spray,
            .size = {0.77, 0.94},
            .life = life,
            .speed = {2.39, 4.12},
            .speed_change = 0.01,
            .direction = downward,
            .orientation = any_angle,
            .alpha = {first_alpha, 0.5, 0},
            .colors = {pale_blue, middle_color, night_blue}};
}

constexpr ParticleType sparks(Range life) {
    return {.sprite = SpriteId::particle_spark,
            .size = {0.17, 0.31},
            .size_wiggle = 0.54,
            .life = life,
            .speed = {2.11, 3.8},
            .direction = downward,
            .orientation = any_angle,
            .alpha = {0, 0.79, 0},
            .colors = {pale_blue, colors::white, Color{115, 115, 115}}};
}

// A direction of 91 is nearly opposite to `downward`, so this rises.
constexpr ParticleType steam{.sprite = SpriteId::particle_cloud,
                             .size = {0.09, 0.19},
                             .size_change = 0.01,
                             .life = {108, 225},
                             .speed = {1.13, 2.63},
                             .direction = {91, 91},
                             .orientation = any_angle,
                             .alpha = {0, 0.5, 0},
                             .colors = {pale_blue, colors::white, night_blue}};

constexpr ParticleType flies{.sprite = SpriteId::particle_fly,
                             .size = {0.13, 0.25},
                             .life = {60, 189},
                             .speed = {0, 0.7},
                             .direction = any_angle,
                             .faces_motion = true,
                             .blend = Blend::add,
                             .alpha = {0, 1, 0},
                             .colors = {Color{230, 255, 20}, Color{225, 255, 134}, Color{135, 133, 0}}};

}  // namespace

Poffer::Poffer(runtime::World& world, Kind kind, double run_seconds, const std::vector<PofferEmitter>& emitters,
               double effect_scale)
    : Object(world, kind), run_seconds_(run_seconds) {
    // A copy, because the scaling changes it and the list is const.
    for (PofferEmitter emitter : emitters) {
        Rect& box = emitter.region.box;
        // Scaling the corner along with the size keeps the region in proportion around the
        // effect's position: at 0.5, a corner of (-400, -29) moves to (-200, -14.5).
        box = Rect::at(box.corner() * effect_scale, box.size() * effect_scale);
        emitter.type.size = {emitter.type.size.low * effect_scale, emitter.type.size.high * effect_scale};
        emitter.type.scale = effect_scale;
        // The delay starts at the full period: with a period of 5 the first burst comes on the
        // fifth step, while a stream with period 0 starts on the first.
        emitters_.push_back({emitter, emitter.period});
    }
}

void Poffer::create() {
    for (Running& running : emitters_) {
        // The first emitter in the list gets the back depth and later ones the front depth, so the
        // order of the lists below matters.
        const double layer = &running == &emitters_.front() ? back_depth : front_depth;
        running.system = world().create<runtime::ParticleSystem>({.depth = layer}, running.emitter.type);
    }
    after(runtime::steps_in(run_seconds_), [this] { finish(); });
}

void Poffer::step() {
    // Without this, a streaming emitter would start again on the step after `finish` has stopped
    // it.
    if (stop) return;
    for (Running& running : emitters_) {
        // The order counts: a single shot that is spent no longer counts down, and `emit` may
        // dereference the system because it was tested just before.
        if (!running.has_shot && --running.delay <= 0 && running.system) emit(running);
    }
}

void Poffer::destroyed() {
    for (const Running& running : emitters_) {
        if (running.system) running.system->destroy();
    }
}

void Poffer::emit(Running& running) {
    const PofferEmitter& emitter = running.emitter;
    runtime::ParticleSystem& system = *running.system;
    running.delay = emitter.period;
    running.has_shot = emitter.single_shot;
    system.region = emitter.region;
    system.region.box = emitter.region.box.moved(position());
    // Moves a copy of the box, so shifts do not add up. A stream acts on every step and follows
    // the effect; a burst uses the position of its moment.
    if (emitter.period == 0) {
        system.stream(emitter.count);
    } else {
        system.burst(emitter.count);
    }
}

void Poffer::finish() {
    stop = true;
    double pt_maximum_life = 0;
    for (const Running& running : emitters_) {
        // A rate of 0 ends the supply but leaves the living particles, which is why the systems
        // are not destroyed yet.
        if (running.system) running.system->stream(0);
        pt_maximum_life = std::max(pt_maximum_life, running.emitter.type.life.high);
    }
    // Lives are counted in steps, as the timer is. For `poffer_clean_finish` the longer of 314 and
    // 298 counts, so it goes 314 steps after its ten seconds.
    after(int(pt_maximum_life), [this] { destroy(); });
}

// The spray streams two particles per step and the sparks one, the default count.
poffer_clean_finish::poffer_clean_finish(runtime::World& world, double effect_scale)
    : Poffer(world, Kind::poffer_clean_finish, 10,
             {{spray({165, 314}, 0, {206, 243, 0}), {between({-400, 414}, {-29, 1}), ellipse}, 2},
              {sparks({162, 298}), {between({-401, 413}, {7, 16}), ellipse}}},
             effect_scale) {}

// One speck every 5 steps, since the count stays at 1.
poffer_flies::poffer_flies(runtime::World& world, double effect_scale)
    : Poffer(world, Kind::poffer_flies, long_run,
             {{.type = flies, .region = {between({-294, 455}, {-291, 407}), rectangle}, .period = 5}}, effect_scale) {}

poffer_steam::poffer_steam(runtime::World& world, double effect_scale)
    : Poffer(world, Kind::poffer_steam, long_run,
             {{steam, {between({-380, 413}, {13, 27}), ellipse, EmitterRegion::Distribution::gaussian}}},
             effect_scale) {}

poffer_waterfall::poffer_waterfall(runtime::World& world, double effect_scale)
    : Poffer(world, Kind::poffer_waterfall, long_run,
             {{spray({60, 97}, 0.47, {0, 243, 212}), {between({-72, 66}, {-6, -6}), ellipse}, 2},
              {sparks({60, 94}), {between({-73, 66}, {-10, 3}), ellipse}}},
             effect_scale) {}

}  // namespace kestrelan::toolbox
