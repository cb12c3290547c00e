// Single values on the wire.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "net/value.hpp"
#include "runtime/bytes.hpp"

namespace kestrelan::net {

/// Whether the datatype is that of a single value, rather than a built-in group's or none at all.
constexpr bool is_value_type(Datatype datatype) {
    return datatype >= Datatype::u8 && datatype <= Datatype::u64;
}

/// Whether the value can travel as this datatype.
bool fits(const Value& value, Datatype datatype);

/// The value must fit the datatype.
void write_value(runtime::ByteWriter& writer, Datatype datatype, const Value& value);
/// Fails the reader for a datatype that no value has, and for a number that is not finite.
Value read_value(runtime::ByteReader& reader, Datatype datatype);
/// A receiver drops a whole message over one text that is not UTF-8, so such a text is repaired here.
void write_text(runtime::ByteWriter& writer, std::string_view text);

/// The most that the value takes on the wire.
std::size_t size_of(const Value& value);
std::string_view label_of(Datatype datatype);

}  // namespace kestrelan::net
