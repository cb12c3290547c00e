/*
 * Turns numbers and texts into little-endian bytes and back, and bytes into base64 and back.
 * Multi-byte numbers pass through the two little_endian functions, floating-point ones after being
 * recast as integer bits. A reader consumes its view from the front, so values must be read in the
 * order and widths in which they were written. Its first failure empties that view, and every
 * later read of a value then fails as well.
 */
#include "runtime/bytes.hpp"

#include <algorithm>
#include <bit>

#include "runtime/text.hpp"

namespace kestrelan::runtime {
namespace {

// A half-precision number is a sign, five bits of exponent and ten of fraction.
constexpr std::uint16_t half_sign = 0x8000;
constexpr std::uint16_t half_infinity = 0x7c00;
constexpr std::uint16_t half_nan = 0x7e00;
constexpr int half_fraction_bits = 10;
constexpr int half_least_exponent = -14;
constexpr double half_max = 65504;

// Rounds to the nearest half. For 1.0 the exponent is 0 and the fraction 1024, so the bits are (14
// << 10) + 1024 = 0x3c00.
std::uint16_t to_half(double value) {
    if (std::isnan(value)) return half_nan;
    // Infinities are held at 65504 too, so no input produces the infinity pattern.
    const double magnitude = std::min(std::abs(value), half_max);
    // Holding the exponent at -14 makes smaller magnitudes subnormal: 2^-15 gives a fraction of
    // 512 and an exponent field of 0.
    const int exponent = magnitude == 0 ? half_least_exponent : std::max(std::ilogb(magnitude), half_least_exponent);
    // The leading 1 of a normal number, and a carry from rounding, both add themselves to the exponent.
    const int fraction = int(std::nearbyint(std::ldexp(magnitude, half_fraction_bits - exponent)));
    const int bits = ((exponent - half_least_exponent) << half_fraction_bits) + fraction;
    // The sign bit is asked for instead of comparing with 0, so that -0.0 keeps its sign.
    return std::uint16_t(std::signbit(value) ? bits | half_sign : bits);
}

double from_half(std::uint16_t half) {
    const int bits = half & ~half_sign;
    if (bits > half_infinity) return NAN;
    // Exponent fields 0 and 1 share a scale of 0. From field 1 up, the subtraction below leaves
    // the leading 1 in place: 0x3c00 has scale 14, leaves 1024, and 1024 * 2^-10 is 1.
    const int scale = std::max((bits >> half_fraction_bits) - 1, 0);
    const double magnitude = bits == half_infinity ? INFINITY
                                                   : std::ldexp(bits - (scale << half_fraction_bits),
                                                                scale + half_least_exponent - half_fraction_bits);
    return half & half_sign ? -magnitude : magnitude;
}

constexpr std::string_view base64_digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

ByteWriter& ByteWriter::little_endian(std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes_ += char(value >> (8 * i));
    return *this;
}

ByteWriter& ByteWriter::f16(double value) {
    return u16(to_half(value));
}

ByteWriter& ByteWriter::f32(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // The clamp comes before the cast, since converting a double beyond float's range is
    // undefined.
    return u32(std::bit_cast<std::uint32_t>(float(std::clamp(value, -largest, largest))));
}

ByteWriter& ByteWriter::f64(double value) {
    return u64(std::bit_cast<std::uint64_t>(value));
}

ByteWriter& ByteWriter::text(std::string_view value) {
    // A zero byte inside the text would end it early for the reader and leave the remainder to be
    // read as the next value.
    return raw(value.substr(0, value.find('\0'))).u8(0);
}

ByteWriter& ByteWriter::raw(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
}

std::uint64_t ByteReader::little_endian(std::size_t width) {
    // A short read takes nothing, not even the bytes that are there.
    if (rest_.size() < width) {
        fail();
        return 0;
    }
    std::uint64_t value = 0;
    // Without the cast to an unsigned byte, one of 0x80 or more could sign-extend and overwrite
    // the higher bits.
    for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t(std::uint8_t(rest_[i])) << (8 * i);
    rest_.remove_prefix(width);
    return value;
}

double ByteReader::f16() {
    return from_half(u16());
}

double ByteReader::f32() {
    return std::bit_cast<float>(u32());
}

double ByteReader::f64() {
    return std::bit_cast<double>(u64());
}

std::string ByteReader::text() {
    const std::size_t end = rest_.find('\0');
    const std::string_view value = rest_.substr(0, end);
    if (end == std::string_view::npos || !valid_utf8(value)) {
        fail();
        return {};
    }
    rest_.remove_prefix(end + 1);
    return std::string(value);
}

void ByteReader::fail() {
    ok_ = false;
    rest_ = {};
}

std::string base64_encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::string_view group = bytes.substr(at, 3);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < group.size(); ++i) bits |= std::uint32_t(std::uint8_t(group[i])) << (16 - 8 * i);
        // A group of n bytes gives n + 1 digits and then padding: the single byte 0x4d gives 19,
        // 16 and two fillers, "TQ==".
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= group.size() ? base64_digits[(bits >> (18 - 6 * i)) & 63] : '=';
    }
    return text;
}

std::optional<std::string> base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two fillers are removed; one further in, or a third, is not a digit and makes the
    // result empty below.
    for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);

    std::string bytes;
    std::uint32_t bits = 0;
    int bit_count = 0;
    for (const char character : text) {
        const std::size_t digit = base64_digits.find(character);
        if (digit == std::string_view::npos) return std::nullopt;
        bits = bits << 6 | std::uint32_t(digit);
        bit_count += 6;
        if (bit_count < 8) continue;
        bit_count -= 8;
        // The cast keeps the low eight bits, so digits already used may stay in `bits`. "TQ=="
        // yields 12 bits: the byte 0x4d, and four that are never written.
        bytes += char(bits >> bit_count);
    }
    return bytes;
}

}  // namespace kestrelan::runtime
