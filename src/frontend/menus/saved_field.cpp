/*
 * Fills a text field from its ini entry when it is built, puts the present text back into that
 * entry on request, and reads port numbers out of text.
 */
#include "frontend/menus/saved_field.hpp"

#include "runtime/text.hpp"
#include "runtime/world.hpp"

namespace kestrelan::frontend {

SavedField::SavedField(runtime::World& world, const char* file, const FieldSetup& setup)
    : Field(world, setup.kind), setup_(setup) {
    constexpr Vec2 field_size{544, 82.56};
    set_size(field_size);
    placeholder = setup.placeholder;
    set_value(runtime::IniFile(world.files(), file).text(setup.section, setup.key, setup.fallback));
}

void SavedField::write_to(runtime::IniFile& file) const {
    file.set_text(setup_.section, setup_.key, value());
}

std::optional<std::uint16_t> port_in(std::string_view text) {
    constexpr int highest = 65534;  // The beacon needs the port above it.
    // Other characters are dropped before the range test, so "65 10" gives 6510; "65535" gives
    // none.
    const auto number = runtime::parse_whole(runtime::digits_of(text), 1, highest);
    return number ? std::optional(std::uint16_t(*number)) : std::nullopt;
}

}  // namespace kestrelan::frontend
