/*
 * Keeps the game's files in a working folder and reads its assets from a second one. Reads of
 * either share one function, which fits the wanted range to the file's size. Replacing a file
 * writes a draft beside it and renames that over the old one, so the name never stands for
 * half-written content.
 */
#include "platform/desktop/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/desktop/descriptor.hpp"

namespace kestrelan::platform::desktop {
namespace {

namespace fs = std::filesystem;

// Programs that the game starts don't inherit the file. The mode counts only when a file is
// created, and the umask narrows it.
Descriptor open_file(const fs::path& path, int flags) {
    return Descriptor(open(path.c_str(), flags | O_CLOEXEC, 0666));
}

/// Empty also for a folder, a pipe or a device.
std::optional<std::uint64_t> size_of(const fs::path& path) {
    std::error_code error;
    const std::uint64_t size = fs::file_size(path, error);
    return error ? std::nullopt : std::optional(size);
}

std::optional<std::string> read_range(const fs::path& path, std::uint64_t offset, std::uint64_t count) {
    // Asked before opening, because opening a pipe for reading would wait for a writer.
    const auto size = size_of(path);
    if (!size) return {};
    // The offset is cut first, or the subtraction below could wrap around. In a file of 100 bytes,
    // 50 from offset 90 become 10, and offset 200 leaves none.
    offset = std::min(offset, *size);
    count = std::min(count, *size - offset);
    const Descriptor file = open_file(path, O_RDONLY);
    // The limit is held against the cut count, so SIZE_MAX can ask for a whole file, and a small
    // part of a huge one can still be read.
    if (count > max_file_size || lseek(file.number(), off_t(offset), SEEK_SET) < 0) return {};
    return file.read(count);
}

bool write_through(const fs::path& path, std::string_view content) {
    const Descriptor file = open_file(path, O_WRONLY | O_CREAT | O_TRUNC);
    // The content must have reached the disk before a rename gives it the final name.
    return file.write(content) && fsync(file.number()) == 0;
}

class DiskFiles final : public Files {
public:
    DiskFiles(const fs::path& working, fs::path assets)
        : working_(fs::weakly_canonical(working) / ""), assets_(std::move(assets)) {}

    std::string working_directory() const override { return working_; }
    std::optional<std::uint64_t> size(std::string_view name) const override { return size_of(path_of(name)); }

    std::optional<std::string> read(std::string_view name) const override { return read_part(name, 0, SIZE_MAX); }

    std::optional<std::string> read_part(std::string_view name, std::uint64_t offset,
                                         std::size_t count) const override {
        return read_range(path_of(name), offset, count);
    }

    std::optional<std::string> read_asset(std::string_view name) const override {
        return read_range(assets_ / name, 0, SIZE_MAX);
    }

    bool replace(std::string_view name, std::string_view content) override {
        // Two copies of the game may share the folder.
        const std::string draft = std::string(name) + "." + std::to_string(getpid()) + ".tmp";
        // If either step fails, the old file is untouched and only the draft is removed.
        if (write_through(path_of(draft), content) && rename(draft, name)) return true;
        remove(draft);
        return false;
    }

    bool append(std::string_view name, std::string_view content) override {
        return open_file(path_of(name), O_WRONLY | O_CREAT | O_APPEND).write(content);
    }

    bool rename(std::string_view from, std::string_view to) override {
        return exists(from) && ::rename(path_of(from).c_str(), path_of(to).c_str()) == 0;
    }

    // A file that was not there counts as removed.
    bool remove(std::string_view name) override { return unlink(path_of(name).c_str()) == 0 || errno == ENOENT; }

private:
    /// The system would cut a name at a zero byte and so open another file; such a name gets a path that fails.
    fs::path path_of(std::string_view name) const {
        return name.find('\0') == std::string_view::npos ? working_ / name : fs::path();
    }

    fs::path working_;
    fs::path assets_;
};

}  // namespace

std::string find_assets() {
    // Found from the running program rather than the current folder: a program in /usr/bin without
    // assets beside it gets /usr/share/kestrelan/assets. Throws if the link can't be read.
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    return fs::is_directory(folder / "assets") ? folder / "assets" : folder.parent_path() / "share/kestrelan/assets";
}

std::unique_ptr<Files> make_files(const std::string& working_directory, const std::string& assets) {
    return std::make_unique<DiskFiles>(working_directory, assets);
}

}  // namespace kestrelan::platform::desktop
