// The background music, which follows the room and the mood.
#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "catalog/sounds.hpp"
#include "runtime/audio.hpp"
#include "runtime/object.hpp"

namespace kestrelan::frontend {

/// These numbers travel.
enum class Mood { happy = 1, fun, troubled, evil };

/// Lives across all rooms. Every room starts happy, and a track that two rooms share plays on between them.
class music_controller final : public runtime::Object {
public:
    static constexpr int modes_per_room = 4;

    explicit music_controller(runtime::World& world);

    void room_start() override;
    void step() override;

    Mood mode = Mood::happy;
    double music_volume = 1;

private:
    using Track = std::optional<SoundId>;
    using Tracks = std::array<Track, modes_per_room>;

    static constexpr std::chrono::milliseconds fade_time{500};
    static constexpr std::chrono::milliseconds vol_change_time{100};
    /// From the start of a mood's fade-out to the start of the next mood's track.
    static constexpr std::chrono::duration<double> switch_silence{1};

    Track track_for(Mood mood) const { return room_music[std::size_t(mood) - 1]; }
    bool busy_switching() const { return mode_timer.has_value(); }

    void apply_volume();
    void begin_mood_switch();
    void end_mood_switch();
    void start_track(SoundId track);
    void retire_track();

    Tracks room_music{};
    Mood prev_mode = Mood::happy;
    double prev_volume = 1;
    runtime::SoundInstance music{};
    runtime::SoundInstance music_old{};  // Fading out, and stopped once it is silent.
    std::optional<int> mode_timer;       // Steps left of a mood switch.
};

}  // namespace kestrelan::frontend
