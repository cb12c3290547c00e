/*
 * Keeps a switch and a level for each channel and turns them into gains. Loading, the switches and
 * the sliders all go through set_volume, which stores the pair and applies it; music takes a
 * detour through music_controller, which fades to the new value in its own step. The settings are
 * written to the ini file after a switch press or at the end of a drag.
 */
#include "frontend/sound/volume.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/sound/music_controller.hpp"
#include "runtime/ini.hpp"
#include "runtime/world.hpp"
#include "ui/gates.hpp"

namespace kestrelan::frontend {
namespace {

constexpr const char* volume_file = "Volume.ini";

/// In whole hundredths from 0 to 1.
double as_level(double value) {
    // For example, 0.456 becomes 45.6, then 46, then 0.46, and 1.7 becomes 1.
    return std::round(std::clamp(value, 0.0, 1.0) * 100) / 100;
}

}  // namespace

const char* name_of(Channel channel) {
    // In the order of Channel. The names are also the ini sections, so a changed name no longer
    // finds its stored values.
    constexpr std::array names{"Master", "Music", "Effects", "Voices"};
    return names[std::size_t(channel)];
}

volume_control::volume_control(runtime::World& world) : Object(world, Kind::volume_control) {
    persistent = true;
}

void volume_control::set_volume(Channel channel, Volume volume) {
    volumes_[std::size_t(channel)] = volume;
    const double gain = volume.on ? volume.level : 0;
    switch (channel) {
        case Channel::master: world().audio().set_master_gain(gain); break;
        case Channel::effects: world().audio().set_group_gain(SoundGroup::effects, gain); break;
        case Channel::voices: world().audio().set_group_gain(SoundGroup::voices, gain); break;
        case Channel::music:
            // Without a controller in the world the value is only stored, so one must exist before
            // game_start for the loaded music volume to reach it.
            if (auto* music = world().first<music_controller>()) music->music_volume = gain;
            break;
    }
}

void volume_control::save() const {
    runtime::IniFile file(world().files(), volume_file);
    for (const Channel channel : channels) {
        file.set_number(name_of(channel), "On", volume(channel).on);
        file.set_number(name_of(channel), "Level", volume(channel).level);
    }
    file.save();
}

void volume_control::game_start() {
    const runtime::IniFile file(world().files(), volume_file);
    for (const Channel channel : channels) {
        set_volume(channel, {.on = file.number(name_of(channel), "On", 1) != 0,
                             .level = as_level(file.number(name_of(channel), "Level", 1))});
    }
}

volume_switch::volume_switch(runtime::World& world, volume_control& control, Channel channel)
    : Button(world, Kind::volume_switch, "", {.sprite = SpriteId::switch_on}), control_(control), channel_(channel) {}

void volume_switch::draw(runtime::Canvas& canvas) {
    sprite = canvas.sprite(control_.volume(channel_).on ? SpriteId::switch_on : SpriteId::switch_off);
    Button::draw(canvas);
}

void volume_switch::pressed() {
    const Volume before = control_.volume(channel_);
    control_.set_volume(channel_, {!before.on, before.level});
    control_.save();
}

volume_slider::volume_slider(runtime::World& world, volume_control& control, Channel channel)
    : Object(world, Kind::volume_slider, SpriteId::slider_track), control_(control), channel_(channel) {
    constexpr double knob_overhang = 16;
    mask = sprite.box().inset({-knob_overhang, -knob_overhang});
}

void volume_slider::pointer_pressed() {
    dragging_ = !ui::override_topmenus(world()) && !ui::in_transition(world());
}

void volume_slider::step() {
    if (!dragging_) return;
    const runtime::Pointer& pointer = world().input().pointer();
    // With a travel from 100 to 300, a pointer at 150 gives 0.25; beyond the ends as_level holds
    // it to 0 or 1.
    const double level = as_level((pointer.position.x - travel().x) / travel().width);
    control_.set_volume(channel_, {control_.volume(channel_).on, level});

    // Checked after the level is set, so the position at release still counts, and the file is
    // written once per drag.
    dragging_ = pointer.held;
    if (!dragging_) control_.save();
}

void volume_slider::draw(runtime::Canvas& canvas) {
    const Volume volume = control_.volume(channel_);
    const Vec2 knob{travel().x + volume.level * travel().width, travel().centre().y};
    draw_self(canvas);
    if (volume.on) canvas.draw_in_box(canvas.sprite(SpriteId::slider_fill), {x, y, knob.x - x, size().y});
    canvas.draw_sprite(canvas.sprite(SpriteId::slider_knob), {knob});
}

Rect volume_slider::travel() const {
    // Half the height is left free at both ends: a track 300 by 20 with its left edge at 0 lets
    // the knob's middle run from 10 to 290.
    return Rect::at(position(), size()).inset({size().y / 2, 0});
}

}  // namespace kestrelan::frontend
