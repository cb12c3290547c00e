#include "ui/windows/parent_window.hpp"

#include <cassert>

#include "runtime/world.hpp"
#include "ui/windows/animations.hpp"

namespace kestrelan::ui {
namespace {

constexpr WindowOffsets no_offsets;

void restore(runtime::Object& object, const Appearance& appearance) {
    object.sprite = appearance.sprite;
    object.mask = appearance.mask;
}

}  // namespace

parent_Window::parent_Window(runtime::World& world, Windows& windows, Kind kind, std::optional<SpriteId> sprite)
    : Object(world, kind, sprite), windows_(windows) {}

void parent_Window::create() {
    const WindowParameters parameters = windows_.take_parameters();
    if (world().in_first_room()) return;
    if (const WindowTemplate* layout = windows_.template_of(kind())) open(*layout, parameters);
}

void parent_Window::begin_step() {
    update_window();
}

void parent_Window::destroyed() {
    for (const Attached& attached : LinkedObjects) {
        if (attached.object) attached.object->destroy();
    }
}

runtime::Object* parent_Window::linked(Kind kind) const {
    for (const Attached& attached : LinkedObjects) {
        if (attached.object && attached.object->kind() == kind) return attached.object.get();
    }
    return nullptr;
}

void parent_Window::update_window() {
    place_linked_objects();
    if (EndThis && !EndThisDone) close();
}

void parent_Window::open(const WindowTemplate& layout, const WindowParameters& parameters) {
    MyEndAnimation = parameters.Windows_EndAnimation;
    TimeForEnd = parameters.Windows_Time;
    ResetIfLost = parameters.Windows_Reset_If_Lost;

    restore(*this, layout.window);
    set_scale(parameters.Windows_StartScale);
    if (parameters.Windows_Depth != 0) depth = parameters.Windows_Depth;
    animate_opening(*this, parameters, layout.alpha);

    for (const WindowTemplate::Slot& slot : layout.slots) {
        if (LinkedObject* part = attach(slot)) animate_opening(*part, parameters);
    }
}

LinkedObject* parent_Window::attach(const WindowTemplate::Slot& slot) {
    const Vec2 out_of_sight{0, 2 * world().room_size().x};
    Object* object = world().create(slot.appearance.kind, {.at = out_of_sight});
    assert(object && "every kind that stands in a template must be defined");
    restore(*object, slot.appearance);

    auto* part = dynamic_cast<LinkedObject*>(object);
    if (part) part->LinkedMainObject = *this;
    LinkedObjects.push_back({object, part, slot.link});
    return part;
}

void parent_Window::place_linked_objects() {
    bool lost_any = false;
    for (const Attached& attached : LinkedObjects) {
        if (Object* object = attached.object.get()) {
            Window_stick_to_angle(*object, *this, attached.link,
                                  attached.with_offsets ? *attached.with_offsets : no_offsets);
        } else {
            lost_any = true;
        }
    }
    if (lost_any && ResetIfLost) {
        std::erase_if(LinkedObjects, [](const Attached& attached) { return !attached.object; });
    }
}

void parent_Window::close() {
    EndThisDone = true;
    animate_closing(*this, MyEndAnimation, TimeForEnd);
    for (const Attached& attached : LinkedObjects) {
        if (attached.object && attached.with_offsets) {
            animate_closing(*attached.with_offsets, MyEndAnimation, TimeForEnd);
        }
    }
}

parent_Window& open_window(runtime::World& world, Windows& windows, Kind kind, Vec2 at,
                           const WindowParameters& parameters) {
    windows.parameters = parameters;
    auto* window = dynamic_cast<parent_Window*>(world.create(kind, {.at = at}));
    assert(window && "the kind must be defined as a window");
    return *window;
}

parent_Window& open_popup(runtime::World& world, Windows& windows, Kind kind, Animation animation, double depth) {
    // A view that is zoomed out would show the window too small to read.
    const runtime::View& view = world.view();
    return open_window(world, windows, kind, view.centre(),
                       {.Windows_StartAnimation = animation,
                        .Windows_EndAnimation = animation,
                        .Windows_StartScale = view.width / view.port.x,
                        .Windows_Depth = depth});
}

}  // namespace kestrelan::ui
