// The menus' text fields, which remember their values from one run to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/ini.hpp"
#include "ui/widgets/field.hpp"

namespace kestrelan::frontend {

struct FieldSetup {
    Kind kind;
    const char* placeholder;
    const char* section;
    const char* key;
    const char* fallback;
};

class SavedField : public ui::Field {
public:
    SavedField(runtime::World& world, const char* file, const FieldSetup& setup);

    /// Leaves saving the file to the caller.
    void write_to(runtime::IniFile& file) const;

private:
    FieldSetup setup_;
};

inline constexpr const char* default_port = "6510";

/// The number made of all the digits of the text, if a game can be hosted on it.
std::optional<std::uint16_t> port_in(std::string_view text);

}  // namespace kestrelan::frontend
