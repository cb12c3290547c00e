// The text field of the menus and editors.
#pragma once

#include "runtime/text_field.hpp"
#include "ui/gates.hpp"

namespace kestrelan::ui {

/// Neither takes the focus nor keeps it under an open window or a room transition.
class Field : public runtime::TextField {
public:
    using TextField::TextField;

protected:
    bool reachable() const override { return !override_topmenus(world()) && !in_transition(world()); }
};

}  // namespace kestrelan::ui
