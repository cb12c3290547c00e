/*
 * Copies the files of a folder into the simulation's in-memory files and back, with the contents
 * going through the platform's own desktop code.
 */
#include "windowed/folders.hpp"

#include <filesystem>

#include "platform/desktop/files.hpp"

namespace kestrelan::windowed {

sim::Files files_in(const std::string& folder) {
    const auto disk = platform::desktop::make_files(folder);
    sim::Files files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        // An entry without readable content is left out silently, and subfolders are not entered.
        if (auto content = disk->read(name)) files.contents[name] = std::move(*content);
    }
    return files;
}

void write_files(const sim::Files& files, const std::string& folder) {
    const auto disk = platform::desktop::make_files(folder);
    for (const auto& [name, content] : files.contents) {
        // Stops at the first file that fails; those written before it stay.
        if (!disk->replace(name, content)) throw std::runtime_error("Could not write " + name);
    }
}

sim::Files example_files() {
    return files_in(KESTRELAN_EXAMPLES);
}

}  // namespace kestrelan::windowed
