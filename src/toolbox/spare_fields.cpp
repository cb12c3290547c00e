/*
 * Both constructors share the second one's setup; the first passes default keyboard options and
 * then switches to several lines.
 */
#include "toolbox/spare_fields.hpp"

#include <utility>

namespace kestrelan::toolbox {

SpareField::SpareField(runtime::World& world, Kind kind, std::string hint)
    : SpareField(world, kind, std::move(hint), {}) {
    multi_line = true;
}

SpareField::SpareField(runtime::World& world, Kind kind, std::string hint, const platform::KeyboardOptions& options)
    : TextField(world, kind) {
    set_size({470.72, 543.04});
    placeholder = std::move(hint);
    keyboard = options;
}

}  // namespace kestrelan::toolbox
