/*
 * Keeps one looping track playing while a second may fade out. A new room's track takes over at
 * once, whereas a mood change seen in step retires the track, waits out a timer and then starts
 * the next. Both paths go through retire_track and start_track, which move the handles between
 * music and music_old.
 */
#include "frontend/sound/music_controller.hpp"

#include <utility>

#include "runtime/world.hpp"

namespace kestrelan::frontend {
namespace {

constexpr double inaudible = 0.01;

std::array<std::optional<SoundId>, music_controller::modes_per_room> tracks_of(Room room) {
    using enum SoundId;
    // Each list is indexed by mood number minus one, so its order is happy, fun, troubled, evil; a
    // room without music gives four empty entries.
    switch (room) {
        case Room::rm_main_menu:
        case Room::rm_volume:
        case Room::zelt_rom_demo: return {main_theme, fun_theme, troubled_theme, evil_theme};
        case Room::rm_new_server:
        case Room::rm_deck_creator:
        case Room::rm_edit_card:
        case Room::rm_take_photo:
        case Room::rm_online_lobby:
        case Room::rm_lan_lobby: return {main_theme, main_theme, main_theme, main_theme};
        case Room::rm_Ulv_Intro:
        case Room::zelt_rom_connecting: break;
    }
    return {};
}

}  // namespace

music_controller::music_controller(runtime::World& world) : Object(world, Kind::music_controller) {
    persistent = true;
}

void music_controller::room_start() {
    mode = Mood::happy;
    // Has to be read before the new room's table replaces the old one.
    const Track prev_music = track_for(Mood::happy);
    room_music = tracks_of(world().room());
    if (busy_switching()) return;  // The switch will end on one of the new room's tracks.

    const Track track = track_for(prev_mode);
    if (!track) {
        world().audio().fade(music, 0, fade_time);
    } else if (track != prev_music) {
        retire_track();
        start_track(*track);
    }
}

void music_controller::step() {
    // While a switch runs, mood changes start no second one: going from happy to fun and then to
    // evil during the silence starts only evil's track. Volume changes wait as well, and
    // start_track already fades to the latest.
    if (!busy_switching()) {
        apply_volume();
        if (mode != prev_mode) begin_mood_switch();
    } else if (--*mode_timer == 0) {
        end_mood_switch();
    }
    prev_mode = mode;

    runtime::Audio& audio = world().audio();
    if (audio.exists(music_old) && audio.gain(music_old) < inaudible) audio.stop(music_old);
}

void music_controller::apply_volume() {
    if (music_volume != prev_volume) world().audio().fade(music, music_volume, vol_change_time);
    prev_volume = music_volume;
}

void music_controller::begin_mood_switch() {
    if (track_for(prev_mode)) retire_track();
    mode_timer = runtime::steps_in(switch_silence.count());
}

void music_controller::end_mood_switch() {
    if (const Track track = track_for(mode)) start_track(*track);
    mode_timer.reset();
}

void music_controller::start_track(SoundId track) {
    music = world().audio().loop(track, /*priority=*/0, /*gain=*/0);
    world().audio().fade(music, music_volume, fade_time);
}

void music_controller::retire_track() {
    world().audio().stop(music_old);  // Nothing else would, once it is forgotten.
    music_old = std::exchange(music, runtime::SoundInstance::none);
    world().audio().fade(music_old, 0, fade_time);
}

}  // namespace kestrelan::frontend
