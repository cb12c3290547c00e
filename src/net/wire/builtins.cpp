/*
 * Describes the built-in properties in one table, each with its name, its datatype on the wire and
 * functions that get and set it as a double. The three built-in groups are slices of that table,
 * cut by position, so its order is both the grouping and the order of travel.
 */
#include "net/wire/builtins.hpp"

#include "net/find_by.hpp"
#include "runtime/bytes.hpp"

namespace kestrelan::net {
namespace {

using runtime::Object;

// The member is a template argument, so the lambdas capture nothing and convert to the plain
// function pointers that `Builtin` holds.
template <auto member>
constexpr Builtin property(std::string_view name, Datatype datatype) {
    return {name, datatype, [](const Object& object) { return double(object.*member); },
            [](Object& object, double value) { object.*member = value; }};
}

// A colour travels with red in its lowest byte, then green, then blue.
double get_blend(const Object& object) {
    const Color color = object.image_blend;
    // Red 1, green 2 and blue 3 give 1 + 512 + 196608 = 197121.
    return color.red | color.green << 8 | color.blue << 16;
}

void set_blend(Object& object, double value) {
    const auto bits = runtime::saturate<std::uint32_t>(value);
    // Each cast keeps the lowest eight bits: 197121 gives back 1, 2 and 3, and whatever stands
    // above bit 23 is dropped.
    object.image_blend = {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16)};
}

// Both devices need the same rows in the same order, since a built-in group travels without names.
// A row added or moved means adjusting the slices in `builtins_of`.
constexpr Builtin builtins[] = {
    property<&Object::x>("x", Datatype::f32),
    property<&Object::y>("y", Datatype::f32),

    property<&Object::image_alpha>("image_alpha", Datatype::u8),  // Not scaled: only 0 and 1 arrive.
    {"image_blend", Datatype::u32, get_blend, set_blend},
    property<&Object::image_index>("image_index", Datatype::u16),
    property<&Object::image_speed>("image_speed", Datatype::f32),
    property<&Object::image_xscale>("image_xscale", Datatype::f32),
    property<&Object::image_yscale>("image_yscale", Datatype::f32),
    property<&Object::visible>("visible", Datatype::boolean),

    property<&Object::direction>("direction", Datatype::f32),
    property<&Object::gravity>("gravity", Datatype::f32),
    property<&Object::gravity_direction>("gravity_direction", Datatype::u16),
    property<&Object::friction>("friction", Datatype::f32),
    property<&Object::hspeed>("hspeed", Datatype::f32),
    property<&Object::vspeed>("vspeed", Datatype::f32),
};

}  // namespace

std::span<const Builtin> all_builtins() {
    return builtins;
}

std::span<const Builtin> builtins_of(Datatype group) {
    switch (group) {
        // Rows 0 and 1, then 2 to 8, then 9 to 14: together the 15 rows, with no overlap.
        case Datatype::builtin_position: return all_builtins().first(2);
        case Datatype::builtin_basic: return all_builtins().subspan(2, 7);
        case Datatype::builtin_physics: return all_builtins().last(6);
        // `is_builtin` relies on this empty span to tell value datatypes from groups.
        default: return {};
    }
}

const Builtin* builtin_named(std::string_view name) {
    return find_by(builtins, &Builtin::name, name);
}

}  // namespace kestrelan::net
