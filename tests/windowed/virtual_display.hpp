// An X server of the frame's size that draws into memory.
#pragma once

#include <string>

#include "platform/image.hpp"
#include "sim/scratch_folder.hpp"
#include "windowed/process.hpp"

namespace kestrelan::windowed {

/// It listens only on an abstract socket, which belongs to the network namespace in which it is made.
class VirtualDisplay {
public:
    /// Returns once the server takes clients; throws when it ends instead.
    VirtualDisplay();

    /// For the variable DISPLAY.
    const std::string& name() const { return name_; }
    /// Runs a shell command as a client of this display; throws when it fails.
    void run(const std::string& command) const;
    Image grab() const;

private:
    sim::ScratchFolder folder_;
    Process server_;
    std::string name_;
};

}  // namespace kestrelan::windowed
