// The game room's buttons: three that move the camera, and "End Turn".
#pragma once

#include <string>

#include "client/globals.hpp"
#include "ui/widgets/button.hpp"

namespace kestrelan::client {

/// Asks no gate, so the player can look around under an open window.
class CameraButton : public ui::Button {
protected:
    CameraButton(runtime::World& world, Kind kind, std::string caption);

    void look_at(Vec2 centre, double zoom) const;
};

/// Lit while the player is to choose a card or a stat, and looks elsewhere or from too far.
class your_cards final : public CameraButton {
public:
    your_cards(runtime::World& world, const Globals& globals)
        : CameraButton(world, Kind::your_cards, "Your cards"), globals_(globals) {}

private:
    void pressed() override;
    void end_step() override;

    const Globals& globals_;
};

/// Shows the pieces in turn.
class toggle_players final : public CameraButton {
public:
    explicit toggle_players(runtime::World& world) : CameraButton(world, Kind::toggle_players, "Players") {}

private:
    void pressed() override;

    int ShowThisPlayer = 0;  // Counted from 1.
};

/// Lit while the player is to press a place of the board and sees none of them.
class show_board final : public CameraButton {
public:
    show_board(runtime::World& world, const Globals& globals)
        : CameraButton(world, Kind::show_board, "Show board"), globals_(globals) {}

private:
    void pressed() override;
    void end_step() override;

    const Globals& globals_;
};

/// The turn client looks for a press on it, and it is lit while that is so.
class turn_done final : public ui::Button {
public:
    turn_done(runtime::World& world, const Globals& globals)
        : Button(world, Kind::turn_done, "End Turn"), globals_(globals) {}

private:
    void pressed() override {}
    void end_step() override;

    const Globals& globals_;
};

}  // namespace kestrelan::client
