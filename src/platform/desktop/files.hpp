// Files on disk.
#pragma once

#include <memory>
#include <string>

#include "platform/files.hpp"

namespace kestrelan::platform::desktop {

/// Beside the executable in a build folder, in ../share/kestrelan once installed.
std::string find_assets();

std::unique_ptr<Files> make_files(const std::string& working_directory, const std::string& assets = find_assets());

}  // namespace kestrelan::platform::desktop
