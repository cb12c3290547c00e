// Windows: popups, result screens, cards and the board, each an object that carries the objects of its template.
#pragma once

#include <optional>
#include <vector>

#include "runtime/object.hpp"
#include "ui/windows/linked_object.hpp"
#include "ui/windows/windows.hpp"

namespace kestrelan::ui {

/// In the first room it is a template and does nothing. A class that overrides a handler calls this one's too.
class parent_Window : public runtime::Object {
public:
    parent_Window(runtime::World& world, Windows& windows, Kind kind, std::optional<SpriteId> sprite = {});

    void create() override;
    void begin_step() override;
    void destroyed() override;

    /// Its first linked object of this kind, or null.
    Object* linked(Kind kind) const;

    void Window_MainReady() { Window_Main_Is_Ready = true; }

    bool Window_Main_Is_Ready = false;  // The opening animation is over.
    bool EndThis = false;               // Set it to close the window.

protected:
    Windows& windows() const { return windows_; }
    /// Places the linked objects, and starts to close when that has been asked for.
    void update_window();

private:
    struct Attached {
        runtime::Handle<Object> object;
        LinkedObject* with_offsets = nullptr;  // The same object, if it is one.
        Link link;
    };

    void open(const WindowTemplate& layout, const WindowParameters& parameters);
    LinkedObject* attach(const WindowTemplate::Slot& slot);
    void place_linked_objects();
    void close();

    Windows& windows_;
    std::vector<Attached> LinkedObjects;
    Animation MyEndAnimation = Animation::none;
    double TimeForEnd = 0;
    bool ResetIfLost = true;
    bool EndThisDone = false;
};

/// For a window that moves during the frame: it places its linked objects again once everything has moved.
class parent_Windows_move : public parent_Window {
public:
    using parent_Window::parent_Window;

    void end_step() override { update_window(); }
};

/// Creates a window of a kind that has been defined to the world.
parent_Window& open_window(runtime::World& world, Windows& windows, Kind kind, Vec2 at,
                           const WindowParameters& parameters);

/// Opens it at the centre of the view, to come and go with the same animation in half a second.
parent_Window& open_popup(runtime::World& world, Windows& windows, Kind kind, Animation animation, double depth);

}  // namespace kestrelan::ui
