// Swarms of small sprites that are born in a region, drift, change colour and die.
#pragma once

#include <array>
#include <vector>

#include "runtime/object.hpp"

namespace kestrelan::runtime {

/// Each particle draws its own value from between the two.
struct Range {
    double low = 0;
    double high = 0;
};

/// Speeds and changes are per step, lives in steps. Sizes are scales of the sprite, whose frames span the life.
struct ParticleType {
    SpriteId sprite{};
    Range size{1, 1};
    double size_change = 0;
    double size_wiggle = 0;  // The size swings by this much either way.
    double scale = 1;
    Range life{};
    Range speed{};
    double speed_change = 0;
    Range direction{};
    Range orientation{};
    bool faces_motion = false;  // The orientation is counted from the direction.
    Blend blend = Blend::normal;
    std::array<double, 3> alpha{1, 1, 1};  // At birth, in middle age and at death.
    std::array<Color, 3> colors{};         // Likewise.
};

/// Where particles are born.
struct EmitterRegion {
    enum class Shape { rectangle, ellipse };
    enum class Distribution { linear, gaussian };

    Rect box{};
    Shape shape = Shape::rectangle;
    Distribution distribution = Distribution::linear;
};

/// An emitter with its particles of one type, drawn at the system's depth; they go when it is destroyed.
class ParticleSystem final : public Object {
public:
    ParticleSystem(World& world, const ParticleType& type) : Object(world, Kind::particle_system), type_(type) {}

    void burst(int count);
    /// Emits this many in every step from now on.
    void stream(int per_step) { per_step_ = per_step; }
    int count() const { return int(particles_.size()); }

    void end_step() override;
    void draw(Canvas& canvas) override;

    EmitterRegion region;

private:
    struct Particle {
        Vec2 position{};
        double speed = 0;
        double direction = 0;
        double angle = 0;
        double size = 0;
        double wiggle_phase = 0;
        int age = 0;
        int life = 0;
    };

    Vec2 birthplace() const;
    void advance(Particle& particle) const;

    ParticleType type_;
    std::vector<Particle> particles_;
    int per_step_ = 0;
};

}  // namespace kestrelan::runtime
