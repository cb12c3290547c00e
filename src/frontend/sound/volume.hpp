// The volume settings, and the switches and sliders of the settings screen that change them.
#pragma once

#include <array>

#include "ui/widgets/button.hpp"

namespace kestrelan::frontend {

enum class Channel { master, music, effects, voices };

inline constexpr std::array channels{Channel::master, Channel::music, Channel::effects, Channel::voices};

/// As the settings screen and "Volume.ini" call it.
const char* name_of(Channel channel);

struct Volume {
    bool on = true;
    double level = 1;  // From 0 to 1, and kept while the switch is off.
};

/// Lives across all rooms, and starts with the volumes of the last run.
class volume_control final : public runtime::Object {
public:
    explicit volume_control(runtime::World& world);

    Volume volume(Channel channel) const { return volumes_[std::size_t(channel)]; }
    /// Heard at once, and remembered by `save`.
    void set_volume(Channel channel, Volume volume);
    void save() const;

    void game_start() override;

private:
    std::array<Volume, channels.size()> volumes_{};
};

class volume_switch final : public ui::Button {
public:
    volume_switch(runtime::World& world, volume_control& control, Channel channel);

    void draw(runtime::Canvas& canvas) override;

private:
    void pressed() override;

    volume_control& control_;
    Channel channel_;
};

/// Follows the pointer from a press on it until the release, wherever that is.
class volume_slider final : public runtime::Object {
public:
    volume_slider(runtime::World& world, volume_control& control, Channel channel);

    void pointer_pressed() override;
    void step() override;
    void draw(runtime::Canvas& canvas) override;

private:
    /// The stretch along which the middle of the knob moves.
    Rect travel() const;

    volume_control& control_;
    Channel channel_;
    bool dragging_ = false;
};

}  // namespace kestrelan::frontend
