/*
 * Packs a text file into one block and unpacks it again. The block is base64 over a 16-bit line
 * count, the lines themselves and, for a short file, padding; reading follows the same order and
 * stops after the counted lines.
 */
#include "decks/sharing/transfer/table_block.hpp"

#include <utility>

#include "runtime/bytes.hpp"
#include "runtime/text.hpp"

namespace kestrelan::decks {

std::optional<std::string> buffer_text_file_to_base64_string(const platform::Files& files, std::string_view name) {
    constexpr std::size_t smallest_block = 256;
    const std::optional<std::string> text = files.read(name);
    if (!text) return std::nullopt;
    const std::vector<std::string_view> lines = runtime::lines_of(*text);
    // A larger count would be cut to 16 bits: 65,536 lines would be announced as 0.
    if (!std::in_range<std::uint16_t>(lines.size())) return std::nullopt;

    runtime::ByteWriter writer;
    writer.u16(std::uint16_t(lines.size()));
    for (const std::string_view line : lines) writer.text(line);
    std::string bytes = writer.take();
    // Fills up with zero bytes behind the last line, where the reader does not look.
    if (bytes.size() < smallest_block) bytes.resize(smallest_block);
    return runtime::base64_encode(bytes);
}

bool buffer_base64_string_to_text_file(platform::Files& files, std::string_view block, std::string_view name) {
    const std::optional<std::string> bytes = runtime::base64_decode(block);
    if (!bytes) return false;
    runtime::ByteReader reader(*bytes);
    std::string text;
    for (int lines = reader.u16(); lines > 0; --lines) text += reader.text() + '\n';
    // The reader is asked once, after all lines, so text gathered from a damaged block is thrown
    // away before the file is touched.
    return reader.ok() && files.replace(name, text);
}

}  // namespace kestrelan::decks
