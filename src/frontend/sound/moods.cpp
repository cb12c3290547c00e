/*
 * Passes a mood round in a circle: a press writes its number to the shared pool, get_music_mode
 * copies the pool's value into the music controller at each step, and the buttons light up by the
 * controller's mode. A press by itself lights nothing: the button waits for that mode to change.
 */
#include "frontend/sound/moods.hpp"

#include <optional>
#include <variant>

namespace kestrelan::frontend {
namespace {

constexpr const char* shared_mood = "music_mode";

struct MoodButton {
    Mood mood;
    Kind kind;
    SpriteId face;
};

// The rows must follow the numbering of Mood, since button_for takes the number minus one as the
// index: evil, 4, is row 3.
constexpr MoodButton mood_buttons[] = {
    {Mood::happy, Kind::happy, SpriteId::mood_happy},
    {Mood::fun, Kind::fun, SpriteId::mood_fun},
    {Mood::troubled, Kind::troubled, SpriteId::mood_troubled},
    {Mood::evil, Kind::evil, SpriteId::mood_evil},
};

constexpr const MoodButton& button_for(Mood mood) {
    return mood_buttons[int(mood) - 1];
}

/// The other device can put anything into the pool.
std::optional<Mood> mood_in(const net::Value* value) {
    const double* number = std::get_if<double>(value);
    for (const MoodButton& button : mood_buttons) {
        // Compared as a double, without a cast first, so 2.5 matches no mood instead of turning
        // into 2.
        if (number && *number == int(button.mood)) return button.mood;
    }
    return std::nullopt;
}

}  // namespace

mood_parent::mood_parent(runtime::World& world, net::Engine& engine, Mood mood)
    : Button(world, button_for(mood).kind, "", {.sprite = button_for(mood).face}), engine_(engine), SetMood(mood) {}

void mood_parent::step() {
    constexpr Color dimmed = Color::rgb(0x8a959e);
    const auto* music = world().first<music_controller>();
    image_blend = music && music->mode == SetMood ? colors::white : dimmed;
}

void mood_parent::pressed() {
    engine_.zelt_globalSet(shared_mood, double(SetMood), net::Datatype::u8);
}

get_music_mode::get_music_mode(runtime::World& world, const net::Engine& engine)
    : Object(world, Kind::get_music_mode), engine_(engine) {}

void get_music_mode::step() {
    const auto mood = mood_in(engine_.zelt_globalGet(shared_mood));
    auto* music = world().first<music_controller>();
    if (mood && music) music->mode = *mood;
}

}  // namespace kestrelan::frontend
