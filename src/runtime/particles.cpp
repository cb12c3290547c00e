/*
 * Spawns, ages and draws a swarm of particles. An end step moves what is there, drops the
 * particles whose life is over and then adds the streamed ones, while burst() can add more at
 * other times. Births draw from the world's shared random numbers, so the count and order of draws
 * here affect whatever draws next. Drawing works out size, colour and frame from age and life and
 * changes no particle.
 */
#include "runtime/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/world.hpp"

namespace kestrelan::runtime {
namespace {

constexpr double full_turn = 2 * std::numbers::pi;
constexpr double wiggle_steps = 16;  // For one swing there and back.

/// From -1 to 1; the mean of three draws is near enough to a bell curve, and has no tails to cut off.
double spread(Random& random, EmitterRegion::Distribution distribution) {
    const int draws = distribution == EmitterRegion::Distribution::gaussian ? 3 : 1;
    double sum = 0;
    for (int i = 0; i < draws; ++i) sum += random.real(-1, 1);
    return sum / draws;
}

Color blended(Color from, Color to, double t) {
    const auto mix = [t](int a, int b) { return std::uint8_t(std::lround(std::lerp(a, b, t))); };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

// Life falls into two halves, each blending between neighbouring entries: a share of 0.75 gives
// stage 1 and t = 0.5, halfway from middle age to death.
Paint paint_at(const ParticleType& type, double share_of_life) {
    const std::size_t stage = share_of_life < 0.5 ? 0 : 1;
    const double t = 2 * share_of_life - double(stage);
    return {blended(type.colors[stage], type.colors[stage + 1], t),
            std::lerp(type.alpha[stage], type.alpha[stage + 1], t), type.blend};
}

}  // namespace

void ParticleSystem::burst(int count) {
    Random& random = world().random();
    const auto pick = [&](Range range) { return random.real(range.low, range.high); };
    for (int i = 0; i < count; ++i) {
        // A life of at least 1 keeps draw() from dividing by zero.
        Particle born{.position = birthplace(),
                      .speed = pick(type_.speed),
                      .direction = pick(type_.direction),
                      .angle = pick(type_.orientation),
                      .size = pick(type_.size),
                      .wiggle_phase = pick({0, full_turn}),
                      .life = std::max(1, int(std::lround(pick(type_.life))))};
        if (type_.faces_motion) born.angle += born.direction;
        particles_.push_back(born);
    }
}

void ParticleSystem::end_step() {
    for (Particle& particle : particles_) advance(particle);
    // Sweeping before the burst lets a streamed particle with a life of 1 be drawn once, at age 0.
    // It also keeps age below life in draw(), so the frame index stays below the frame count.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    burst(per_step_);
}

void ParticleSystem::draw(Canvas& canvas) {
    const Sprite& look = canvas.sprite(type_.sprite);
    for (const Particle& particle : particles_) {
        const double share_of_life = double(particle.age) / particle.life;
        const double swing = std::sin(particle.wiggle_phase + full_turn * particle.age / wiggle_steps);
        const double size = (particle.size + swing * type_.size_wiggle) * type_.scale;
        // Shrinking or a deep swing can bring the size to zero or below; the particle is then
        // skipped but goes on ageing.
        if (size <= 0) continue;
        canvas.draw_sprite(look, {particle.position, {size, size}, particle.angle}, paint_at(type_, share_of_life),
                           int(share_of_life * look.frames));
    }
}

Vec2 ParticleSystem::birthplace() const {
    Random& random = world().random();
    Vec2 unit;
    // For an ellipse, points outside the unit circle are drawn again; scaling by half the box then
    // stretches the circle to fit.
    do {
        unit = {spread(random, region.distribution), spread(random, region.distribution)};
    } while (region.shape == EmitterRegion::Shape::ellipse && length(unit) > 1);
    return region.box.centre() + unit * region.box.size() / 2;
}

void ParticleSystem::advance(Particle& particle) const {
    ++particle.age;
    particle.speed = std::max(0.0, particle.speed + type_.speed_change);
    particle.size += type_.size_change;
    particle.position = particle.position + turned({particle.speed, 0}, particle.direction);
}

}  // namespace kestrelan::runtime
