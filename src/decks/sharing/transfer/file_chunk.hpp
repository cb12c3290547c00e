// Pieces of a file in forms that a text can carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace kestrelan::decks {

inline constexpr std::size_t chunk_size = 600;

enum class ChunkForm {
    bytes,
    hex,         // Two digits for each byte.
    characters,  // For each byte the character whose code is one more, since a text can't hold the code 0.
};

/// At most `max` bytes from `from` on; "" at the end of the file, and when it can't be read.
std::string bin_file_to_array(const platform::Files& files, std::string_view name, std::uint64_t from, std::size_t max,
                              ChunkForm form);
/// Empty when the chunk is not of that form.
std::optional<std::string> bytes_of_chunk(std::string_view chunk, ChunkForm form);
/// Writes nothing when the chunk is not of that form.
[[nodiscard]] bool bin_array_to_file(platform::Files& files, std::string_view chunk, std::string_view name, bool append,
                                     ChunkForm form);

/// Appends the first 100 bytes of "sCar_36.png" to "Test.txt" by way of a chunk.
bool test_bin(platform::Files& files);

}  // namespace kestrelan::decks
