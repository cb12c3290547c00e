/*
 * Registers how the transition, its zoom windows, its holes and decorations are constructed; it
 * must run before Ulv_intro_Goto_Room creates a transition. The created objects refer to the
 * caller's `windows`, which must therefore outlive them.
 */
#include "ui/kinds.hpp"

#include <functional>

#include "runtime/world.hpp"
#include "ui/transition.hpp"
#include "ui/widgets/label.hpp"

namespace kestrelan::ui {

void define_kinds(runtime::World& world, Windows& windows) {
    world.define<ulv_goto_room>(Kind::ulv_goto_room, std::ref(windows));
    world.define<ZoomWindow>(Kind::ulv_zoom_menu, std::ref(windows), Kind::ulv_zoom_menu, SpriteId::zoom_menu);
    world.define<ZoomWindow>(Kind::ulv_zoom_intro, std::ref(windows), Kind::ulv_zoom_intro, SpriteId::zoom_intro);
    world.define<ulv_remove_screen>(Kind::ulv_remove_screen);
    world.define<Decoration>(Kind::decoration);
}

}  // namespace kestrelan::ui
