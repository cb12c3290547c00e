// The music and sound effects, which the build synthesises from the scores in assets/scores.
#pragma once

#include <cstddef>
#include <string_view>

namespace kestrelan {

// Each value is an index into sound_infos, so a sound added here needs its entry at the same
// position there.
enum class SoundId {
    main_theme,
    fun_theme,
    troubled_theme,
    evil_theme,
    card_flight_1,
    card_flight_2,
    card_flight_3,
    card_flight_4,
    card_landing_1,
    card_landing_2,
    card_landing_3,
    card_landing_4,
    card_shuffle,
};

/// Each has its own volume setting.
enum class SoundGroup { music, effects, voices };

// The group defaults to effects, which is why the card sounds below name only a file while the
// four themes also state music.
struct SoundInfo {
    std::string_view file;
    SoundGroup group = SoundGroup::effects;
};

// In the order of SoundId: card_flight_1 has the value 4 and finds the fifth entry.
inline constexpr SoundInfo sound_infos[] = {
    {"sounds/main_theme.ogg", SoundGroup::music},
    {"sounds/fun_theme.ogg", SoundGroup::music},
    {"sounds/troubled_theme.ogg", SoundGroup::music},
    {"sounds/evil_theme.ogg", SoundGroup::music},
    {"sounds/card_flight_1.wav"},
    {"sounds/card_flight_2.wav"},
    {"sounds/card_flight_3.wav"},
    {"sounds/card_flight_4.wav"},
    {"sounds/card_landing_1.wav"},
    {"sounds/card_landing_2.wav"},
    {"sounds/card_landing_3.wav"},
    {"sounds/card_landing_4.wav"},
    {"sounds/card_shuffle.wav"},
};

// The index is not checked, so the argument must be one of the listed values.
constexpr const SoundInfo& info_of(SoundId sound) {
    return sound_infos[std::size_t(sound)];
}

}  // namespace kestrelan
