/*
 * Holds file contents in memory, while assets come from the disk and stay cached for the whole
 * run. Lookups of stored files go through `find`, and each change asks `writable` before it
 * touches the entry under `key_of`, so that a file of the working directory has one entry
 * whichever way it is named.
 */
#include "sim/files.hpp"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace kestrelan::sim {

// Turns "/home/player/kestrelan/a.txt" into "a.txt"; a path elsewhere stays whole.
std::string Files::key_of(std::string_view name) const {
    const std::string directory = working_directory();
    return std::string(name.starts_with(directory) ? name.substr(directory.size()) : name);
}

const std::string* Files::find(std::string_view name) const {
    const auto file = name.starts_with('/') ? contents.find(key_of(name)) : contents.find(name);
    return file == contents.end() ? nullptr : &file->second;
}

bool Files::writable(std::string_view name) const {
    return !name.empty() && !(write_fails && write_fails(name));
}

std::optional<std::uint64_t> Files::size(std::string_view name) const {
    const std::string* content = find(name);
    return content ? std::optional(content->size()) : std::nullopt;
}

std::optional<std::string> Files::read(std::string_view name) const {
    const std::string* content = find(name);
    return content && content->size() <= platform::max_file_size ? std::optional(*content) : std::nullopt;
}

std::optional<std::string> Files::read_part(std::string_view name, std::uint64_t offset, std::size_t count) const {
    const std::string* content = find(name);
    if (!content) return std::nullopt;
    // An offset at or past the end gives an empty string, as nothing stands for a missing file
    // alone. It also never reaches `substr`, which would throw for one beyond the end.
    return offset < content->size() ? content->substr(offset, count) : "";
}

std::optional<std::string> Files::read_asset(std::string_view name) const {
    // The assets do not change while the tests run, and every game that starts reads its texts again.
    static std::mutex guard;
    static std::map<std::string, std::optional<std::string>, std::less<>> read;
    const std::scoped_lock lock(guard);
    auto known = read.find(name);
    if (known == read.end()) {
        std::ifstream file(KESTRELAN_ASSETS "/" + std::string(name), std::ios::binary);
        std::ostringstream content;
        if (file) content << file.rdbuf();
        // A failure is kept as well, so an asset missing at the first read stays missing until the
        // program ends.
        known = read.emplace(name, file ? std::optional(std::move(content).str()) : std::nullopt).first;
    }
    return known->second;
}

bool Files::replace(std::string_view name, std::string_view content) {
    if (!writable(name)) return false;
    contents[key_of(name)] = content;
    return true;
}

bool Files::append(std::string_view name, std::string_view content) {
    if (!writable(name)) return false;
    contents[key_of(name)] += content;
    return true;
}

bool Files::rename(std::string_view from, std::string_view to) {
    if (!exists(from) || !writable(from) || !writable(to)) return false;
    // Taking the entry out first lets a file be renamed to its own name without loss; a file
    // already at `to` is overwritten.
    auto file = contents.extract(key_of(from));
    contents[key_of(to)] = std::move(file.mapped());
    return true;
}

bool Files::remove(std::string_view name) {
    if (writable(name)) contents.erase(key_of(name));
    // Tells whether the file is gone, so removing one that never existed succeeds even when writes
    // fail.
    return !exists(name);
}

}  // namespace kestrelan::sim
