// The values that travel between devices, and the ways in which they do.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "runtime/text.hpp"

namespace kestrelan::net {

using Value = std::variant<double, std::string>;

inline bool is_text(const Value& value) {
    return std::holds_alternative<std::string>(value);
}

inline std::string text_of(const Value& value) {
    return is_text(value) ? std::get<std::string>(value) : runtime::number_text(std::get<double>(value));
}

/// The numbers travel. A number that does not fit its datatype is held at the nearest that does.
enum class Datatype : std::uint16_t {
    u8 = 1,
    s8,
    u16,
    s16,
    u32,
    s32,
    f16,
    f32,
    f64,
    boolean,
    string,
    u64,
    // Groups of an object's built-in properties.
    builtin_basic = 100,
    builtin_physics,
    builtin_position,
};

enum class SyncType {
    FAST,       // Every value, in a plain datagram.
    IMPORTANT,  // Every value, reliably.
    SMART,      // The values that changed, reliably.
};

}  // namespace kestrelan::net
