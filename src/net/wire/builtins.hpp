// The properties that every object has and that the three built-in groups carry.
#pragma once

#include <span>
#include <string_view>

#include "net/value.hpp"
#include "runtime/object.hpp"

namespace kestrelan::net {

struct Builtin {
    std::string_view name;
    Datatype datatype;
    double (*get)(const runtime::Object&);
    void (*set)(runtime::Object&, double);
};

/// The properties of a built-in group in the order in which they travel; none for any other datatype.
std::span<const Builtin> builtins_of(Datatype group);
/// Those of the position, the image and the motion group.
std::span<const Builtin> all_builtins();
const Builtin* builtin_named(std::string_view name);

inline bool is_builtin(Datatype group) {
    return !builtins_of(group).empty();
}

}  // namespace kestrelan::net
