#include "ui/windows/windows.hpp"

#include <algorithm>
#include <utility>

namespace kestrelan::ui {

const WindowTemplate* Windows::template_of(Kind kind) const {
    const auto found = std::ranges::find(templates, kind, [](const WindowTemplate& row) { return row.window.kind; });
    return found == templates.end() ? nullptr : &*found;
}

WindowParameters Windows::take_parameters() {
    return std::exchange(parameters,
                         {.Windows_End_X = parameters.Windows_End_X, .Windows_End_Y = parameters.Windows_End_Y});
}

}  // namespace kestrelan::ui
