// The board: a window of places from a start to a goal, each with a zone to tap, and the free zones for the stats.
#pragma once

#include <string>

#include "rules/globals.hpp"
#include "ui/view/place_in_spot.hpp"
#include "ui/windows/parent_window.hpp"

namespace kestrelan::rules {

class board_piece;

class map_01 final : public ui::parent_Window {
public:
    map_01(runtime::World& world, ui::Windows& windows) : parent_Window(world, windows, Kind::map_01) {}
};

/// Opens the board, unless there is one.
class board_creator final : public runtime::Object {
public:
    board_creator(runtime::World& world, ui::Windows& windows)
        : Object(world, Kind::board_creator), windows_(windows) {}

private:
    void create() override;

    ui::Windows& windows_;
};

/// Lies on its place or, as a stat button, waits outside the room until the player's device slides it in.
class board_piece_zone final : public runtime::Object {
public:
    board_piece_zone(runtime::World& world, Globals& globals);

    /// Where it stood when it was created.
    Vec2 shown_position() const { return {org_x, org_y}; }
    /// The x beyond the nearer side of the room.
    double parking_x() const;

    runtime::Handle<board_piece> MyParent;  // Empty for a stat button.
    int AwayFromStart = 0;                  // Counts up in creation order; zone k stands for stat k.
    std::string MyText = " ";
    double org_x = 0;
    double org_y = 0;

private:
    void create() override;
    void draw(runtime::Canvas& canvas) override;

    Globals& globals_;
};

/// One place. Those whose boxes meet are neighbours.
class board_piece final : public ui::LinkedObject {
public:
    /// A board sets its places closer than their size, and further apart than that of their zones.
    static constexpr Vec2 place_size{340, 300};
    static constexpr Vec2 zone_size{300, 270};

    explicit board_piece(runtime::World& world) : LinkedObject(world, Kind::board_piece, SpriteId::board_place) {
        mask = Rect::around({}, place_size);
    }

    runtime::Handle<board_piece_zone> myzone;

private:
    void create() override;
    void step() override;
    void destroyed() override;
};

/// Of the start and the goal: the middle of their place, so that they meet no other.
inline constexpr Rect marker_shape = Rect::around({}, {80, 80});

class board_start final : public ui::LinkedObject {
public:
    explicit board_start(runtime::World& world) : LinkedObject(world, Kind::board_start, SpriteId::board_start) {
        mask = marker_shape;
    }
};

/// The goal.
class board_stop final : public ui::LinkedObject {
public:
    explicit board_stop(runtime::World& world) : LinkedObject(world, Kind::board_stop, SpriteId::board_goal) {
        mask = marker_shape;
    }
};

/// A marker that remembers where in the view it was created.
class board_ancor final : public ui::LinkedObject {
public:
    explicit board_ancor(runtime::World& world) : LinkedObject(world, Kind::board_ancor) {}

    ui::Spot spot;

private:
    void create() override { spot = ui::place_in_spot_init(*this); }
};

/// Draws the object without alpha blending, and only while it is in view.
void draw_map_piece(runtime::Canvas& canvas, const runtime::Object& object);

}  // namespace kestrelan::rules
