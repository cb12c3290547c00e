// The tweens behind each named animation, for a window and for its linked objects.
#pragma once

#include "ui/windows/parent_window.hpp"

namespace kestrelan::ui {

/// The window stands where it is to end up, at its start scale. `alpha` is what a fade leads to.
void animate_opening(parent_Window& window, const WindowParameters& parameters, double alpha);
void animate_opening(LinkedObject& part, const WindowParameters& parameters);

/// Ends in the window's destruction, at once for an animation that has no closing.
void animate_closing(parent_Window& window, Animation animation, double seconds);
void animate_closing(LinkedObject& part, Animation animation, double seconds);

}  // namespace kestrelan::ui
