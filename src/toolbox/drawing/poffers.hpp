// Ready-made particle effects that run by themselves wherever they are placed, and then remove themselves.
#pragma once

#include <vector>

#include "runtime/particles.hpp"

namespace kestrelan::toolbox {

/// One particle system of an effect.
struct PofferEmitter {
    runtime::ParticleType type;
    runtime::EmitterRegion region;  // From the effect's position.
    int count = 1;                  // Particles in every step, or in every burst.
    int period = 0;                 // Steps between bursts; 0 streams.
    bool single_shot = false;       // It acts once only.
};

/// Emits for its run time, and waits for its last particle to die.
class Poffer : public runtime::Object {
public:
    void create() override;
    void step() override;
    void room_end() override { destroy(); }
    void destroyed() override;

protected:
    Poffer(runtime::World& world, Kind kind, double run_seconds, const std::vector<PofferEmitter>& emitters,
           double effect_scale);

private:
    struct Running {
        PofferEmitter emitter;
        int delay = 0;  // Steps until it acts again.
        bool has_shot = false;
        runtime::Handle<runtime::ParticleSystem> system{};
    };

    void emit(Running& running);
    void finish();

    double run_seconds_;
    std::vector<Running> emitters_;
    bool stop = false;
};

/// Two wide falling streams, for ten seconds.
class poffer_clean_finish final : public Poffer {
public:
    explicit poffer_clean_finish(runtime::World& world, double effect_scale = 1);
};

/// Glowing specks that drift about.
class poffer_flies final : public Poffer {
public:
    explicit poffer_flies(runtime::World& world, double effect_scale = 1);
};

/// A wide rising stream.
class poffer_steam final : public Poffer {
public:
    explicit poffer_steam(runtime::World& world, double effect_scale = 1);
};

/// Two short falling streams.
class poffer_waterfall final : public Poffer {
public:
    explicit poffer_waterfall(runtime::World& world, double effect_scale = 1);
};

}  // namespace kestrelan::toolbox
