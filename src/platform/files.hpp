// The player's files in the working directory, and the assets that ship with the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrelan::platform {

/// What stands between `working_directory()` and a file's name: nothing, on every system.
inline constexpr std::string_view work_dir_slash = "";

/// No file that the game has a use for is larger; `read` refuses those that are.
inline constexpr std::uint64_t max_file_size = 128 << 20;

/// A name is taken in the working directory unless it is a full path. Whoever got it from outside checks it first.
class Files {
public:
    virtual ~Files() = default;

    /// A full path that ends in its separator.
    virtual std::string working_directory() const = 0;

    /// Empty when there is no such file.
    virtual std::optional<std::uint64_t> size(std::string_view name) const = 0;
    bool exists(std::string_view name) const { return size(name).has_value(); }

    virtual std::optional<std::string> read(std::string_view name) const = 0;
    /// At most `count` bytes from `offset` on.
    virtual std::optional<std::string> read_part(std::string_view name, std::uint64_t offset,
                                                 std::size_t count) const = 0;
    virtual std::optional<std::string> read_asset(std::string_view name) const = 0;

    /// All or nothing: after a failure or a crash the file is as it was.
    [[nodiscard]] virtual bool replace(std::string_view name, std::string_view content) = 0;
    /// Creates the file when it is missing.
    [[nodiscard]] virtual bool append(std::string_view name, std::string_view content) = 0;
    /// Replaces a file that has the new name.
    [[nodiscard]] virtual bool rename(std::string_view from, std::string_view to) = 0;
    /// Whether the file is gone afterwards.
    virtual bool remove(std::string_view name) = 0;
};

}  // namespace kestrelan::platform
