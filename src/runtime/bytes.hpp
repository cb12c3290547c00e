// Byte buffers: little-endian numbers and zero-terminated texts, written to and read from strings of bytes.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace kestrelan::runtime {

/// The whole part of `value`, held within the type's range; 0 for what is not a number.
template <std::integral T>
T saturate(double value) {
    using Limits = std::numeric_limits<T>;
    if (std::isnan(value)) return 0;
    if (value <= double(Limits::min())) return Limits::min();
    if (value >= double(Limits::max())) return Limits::max();
    return T(value);
}

class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t value) { return little_endian(value, 1); }
    ByteWriter& s8(std::int8_t value) { return u8(std::uint8_t(value)); }
    ByteWriter& u16(std::uint16_t value) { return little_endian(value, 2); }
    ByteWriter& s16(std::int16_t value) { return u16(std::uint16_t(value)); }
    ByteWriter& u32(std::uint32_t value) { return little_endian(value, 4); }
    ByteWriter& s32(std::int32_t value) { return u32(std::uint32_t(value)); }
    ByteWriter& u64(std::uint64_t value) { return little_endian(value, 8); }
    ByteWriter& boolean(bool value) { return u8(value ? 1 : 0); }
    // The two narrow forms hold a larger number at the largest that they have.
    ByteWriter& f16(double value);
    ByteWriter& f32(double value);
    ByteWriter& f64(double value);
    /// Up to its first zero byte, if it has one, and then the terminating zero.
    ByteWriter& text(std::string_view value);
    ByteWriter& raw(std::string_view bytes);

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    ByteWriter& little_endian(std::uint64_t value, int width);

    std::string bytes_;
};

/// A read past the end, or of a text that is not UTF-8, answers 0 or "" and fails the reader for good: read a whole
/// message, then ask `ok`.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    std::uint8_t u8() { return std::uint8_t(little_endian(1)); }
    std::int8_t s8() { return std::int8_t(u8()); }
    std::uint16_t u16() { return std::uint16_t(little_endian(2)); }
    std::int16_t s16() { return std::int16_t(u16()); }
    std::uint32_t u32() { return std::uint32_t(little_endian(4)); }
    std::int32_t s32() { return std::int32_t(u32()); }
    std::uint64_t u64() { return little_endian(8); }
    bool boolean() { return u8() != 0; }
    double f16();
    double f32();
    double f64();
    std::string text();

    /// What has not been read yet.
    std::string_view rest() const { return rest_; }
    bool ok() const { return ok_; }
    /// For a decoder that read something it can't accept.
    void fail();

private:
    std::uint64_t little_endian(std::size_t width);

    std::string_view rest_;
    bool ok_ = true;
};

std::string base64_encode(std::string_view bytes);
/// Empty for anything but standard base64 with its last group filled.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace kestrelan::runtime
