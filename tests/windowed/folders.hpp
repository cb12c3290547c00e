// Carries files between folders on disk and the simulation.
#pragma once

#include <string>

#include "sim/files.hpp"

namespace kestrelan::windowed {

sim::Files files_in(const std::string& folder);
void write_files(const sim::Files& files, const std::string& folder);

/// The example decks, as the build makes them.
sim::Files example_files();

}  // namespace kestrelan::windowed
