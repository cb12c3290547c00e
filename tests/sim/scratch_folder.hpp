// A real folder that lasts as long as a test needs it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kestrelan::sim {

class ScratchFolder {
public:
    ScratchFolder() {
        if (!mkdtemp(path_.data())) throw std::runtime_error("No folder could be made as " + path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_ = std::filesystem::temp_directory_path() / "kestrelan-XXXXXX";
};

}  // namespace kestrelan::sim
