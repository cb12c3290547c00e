// On phones and tablets, stretching the picture over the whole display however the device is held.
#pragma once

#include <vector>

#include "platform/system.hpp"
#include "ui/view/place_in_spot.hpp"

namespace kestrelan::ui {

/// The objects that an `Auto_Resize` keeps where they stand in the view when it is created.
struct PlacedObjects {
    std::vector<runtime::Handle<runtime::Object>> PlaceInPos{};
    std::vector<runtime::Handle<LinkedObject>> PlaceInPos_Win{};
    std::vector<runtime::Handle<runtime::Object>> PlaceInPos_Phy{};
    std::vector<runtime::Handle<runtime::Object>> ScaleInPos{};  // Those of the above that also rescale.
};

/// Lives across rooms, since nothing reaches the display without it. On a desktop it removes itself at once.
class Auto_Resize : public runtime::Object {
public:
    explicit Auto_Resize(runtime::World& world, PlacedObjects placed = {}, Kind kind = Kind::Auto_Resize);

    void create() override;
    void end_step() override;
    void post_draw(runtime::Canvas& canvas) override;
    void destroyed() override;

private:
    template <class T>
    void keep_in_place(const std::vector<runtime::Handle<T>>& objects,
                       void (*place)(T&, const Spot&, const SpotFrame&));
    void resize();
    Vec2 display_size() const;

    PlacedObjects placed_;
    std::vector<runtime::Action> placements_;
    Vec2 cur_size;  // The display's at the last resize, made even.
    platform::Orientation Last_orientation{};
    bool DoAResize = true;
};

/// The same, starting from an empty texture cache.
class Auto_Resize_Scale final : public Auto_Resize {
public:
    explicit Auto_Resize_Scale(runtime::World& world, PlacedObjects placed = {});

    void create() override;
};

}  // namespace kestrelan::ui
