/*
 * Reads a piece of a file and turns it into text that a message can carry, and does the reverse on
 * the receiving side. Reading and writing take the form as a parameter, and both ends must use the
 * same one, because the text does not say which it is. Decoding refuses whatever the encoder could
 * not have written, or, for hex, whatever is not pairs of digits, and a refused chunk is not
 * written.
 */
#include "decks/sharing/transfer/file_chunk.hpp"

#include "decks/sharing/codec/hex.hpp"
#include "runtime/text.hpp"

namespace kestrelan::decks {
namespace {

std::string to_hex(std::string_view bytes) {
    std::string digits;
    for (const unsigned char byte : bytes) digits += dectohex(byte);
    return digits;
}

std::optional<std::string> from_hex(std::string_view digits) {
    // Checked for the whole text first, so `hextodec` gets nothing but full pairs of hex digits.
    if (digits.size() % 2 != 0 || digits.find_first_not_of("0123456789ABCDEFabcdef") != digits.npos)
        return std::nullopt;
    std::string bytes;
    for (std::size_t at = 0; at < digits.size(); at += 2) bytes += char(hextodec(digits.substr(at, 2)));
    return bytes;
}

std::string to_characters(std::string_view bytes) {
    std::u32string characters;
    // The byte has to be unsigned: 0 becomes code 1 and 255 becomes code 256, whereas a signed 255
    // would be -1 and end up as the forbidden 0. Codes from 128 on take two bytes in UTF-8, so 600
    // bytes become at most 1200.
    for (const unsigned char byte : bytes) characters += char32_t(byte + 1);
    return runtime::to_utf8(characters);
}

std::optional<std::string> from_characters(std::string_view text) {
    std::string bytes;
    for (const char32_t code : runtime::to_code_points(text)) {
        if (code < 1 || code > 256) return std::nullopt;
        bytes += char(code - 1);
    }
    return bytes;
}

}  // namespace

std::string bin_file_to_array(const platform::Files& files, std::string_view name, std::uint64_t from, std::size_t max,
                              ChunkForm form) {
    // A failed read looks just like the end of the file, so a receiver has to compare the total
    // with the size it was told.
    const std::string bytes = files.read_part(name, from, max).value_or("");
    if (form == ChunkForm::bytes) return bytes;
    return form == ChunkForm::hex ? to_hex(bytes) : to_characters(bytes);
}

std::optional<std::string> bytes_of_chunk(std::string_view chunk, ChunkForm form) {
    if (form == ChunkForm::bytes) return std::string(chunk);
    return form == ChunkForm::hex ? from_hex(chunk) : from_characters(chunk);
}

bool bin_array_to_file(platform::Files& files, std::string_view chunk, std::string_view name, bool append,
                       ChunkForm form) {
    const std::optional<std::string> bytes = bytes_of_chunk(chunk, form);
    // With `append` false the chunk becomes the whole content of the file, which is how a first
    // chunk clears away older data.
    return bytes && (append ? files.append(name, *bytes) : files.replace(name, *bytes));
}

bool test_bin(platform::Files& files) {
    const std::string chunk = bin_file_to_array(files, "sCar_36.png", 0, 100, ChunkForm::characters);
    return bin_array_to_file(files, chunk, "Test.txt", true, ChunkForm::characters);
}

}  // namespace kestrelan::decks
