#include "net/wire/values.hpp"

#include <cassert>
#include <cmath>

#include "runtime/text.hpp"

namespace kestrelan::net {
namespace {

using runtime::ByteReader;
using runtime::ByteWriter;
using runtime::saturate;

void write_number(ByteWriter& writer, Datatype datatype, double number) {
    switch (datatype) {
        case Datatype::u8: writer.u8(saturate<std::uint8_t>(number)); break;
        case Datatype::s8: writer.s8(saturate<std::int8_t>(number)); break;
        case Datatype::u16: writer.u16(saturate<std::uint16_t>(number)); break;
        case Datatype::s16: writer.s16(saturate<std::int16_t>(number)); break;
        case Datatype::u32: writer.u32(saturate<std::uint32_t>(number)); break;
        case Datatype::s32: writer.s32(saturate<std::int32_t>(number)); break;
        case Datatype::u64: writer.u64(saturate<std::uint64_t>(number)); break;
        case Datatype::f16: writer.f16(number); break;
        case Datatype::f32: writer.f32(number); break;
        case Datatype::boolean: writer.boolean(number != 0); break;
        default: writer.f64(number); break;
    }
}

double read_number(ByteReader& reader, Datatype datatype) {
    switch (datatype) {
        case Datatype::u8: return reader.u8();
        case Datatype::s8: return reader.s8();
        case Datatype::u16: return reader.u16();
        case Datatype::s16: return reader.s16();
        case Datatype::u32: return reader.u32();
        case Datatype::s32: return reader.s32();
        case Datatype::u64: return double(reader.u64());
        case Datatype::f16: return reader.f16();
        case Datatype::f32: return reader.f32();
        case Datatype::f64: return reader.f64();
        case Datatype::boolean: return reader.boolean();
        default: reader.fail(); return 0;
    }
}

}  // namespace

bool fits(const Value& value, Datatype datatype) {
    return is_value_type(datatype) && is_text(value) == (datatype == Datatype::string);
}

void write_value(ByteWriter& writer, Datatype datatype, const Value& value) {
    assert(fits(value, datatype));
    if (is_text(value)) {
        write_text(writer, std::get<std::string>(value));
    } else {
        write_number(writer, datatype, std::get<double>(value));
    }
}

Value read_value(ByteReader& reader, Datatype datatype) {
    if (datatype == Datatype::string) return reader.text();
    const double number = read_number(reader, datatype);
    if (!std::isfinite(number)) reader.fail();
    return number;
}

void write_text(ByteWriter& writer, std::string_view text) {
    writer.text(runtime::repaired_utf8(text));
}

std::size_t size_of(const Value& value) {
    return is_text(value) ? std::get<std::string>(value).size() + 1 : sizeof(double);
}

std::string_view label_of(Datatype datatype) {
    constexpr std::string_view labels[] = {"u8",  "s8",  "u16", "s16",  "u32",    "s32",
                                           "f16", "f32", "f64", "bool", "string", "u64"};
    switch (datatype) {
        case Datatype::builtin_basic: return "(Builtin Basic)";
        case Datatype::builtin_physics: return "(Builtin Physics)";
        case Datatype::builtin_position: return "(Builtin Position)";
        default: return is_value_type(datatype) ? labels[std::size_t(datatype) - 1] : "unknown";
    }
}

}  // namespace kestrelan::net
