// Runs other programs on Windows, through the process launcher library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/device.hpp"

namespace kestrelan::online {

/// Whatever takes a file answers false when it does not exist; nothing runs while no library is loaded.
class ProcessDLL {
public:
    explicit ProcessDLL(platform::Device& device) : files_(device.files()), launcher_(device.extensions().launcher) {}

    bool processDLL_init(std::string_view file);
    void processDLL_free();

    bool execute_shell_dir(std::string_view file, std::string_view directory, std::string_view arguments = "");
    bool execute_program_dir(std::string_view file, std::string_view directory,
                             std::optional<std::string_view> arguments, int flag);

private:
    bool can_run(std::string_view file) const { return ProcessDLLName && files_.exists(file); }

    const platform::Files& files_;
    platform::ProcessLauncher* launcher_;
    std::optional<std::string> ProcessDLLName;  // While it is loaded.
};

}  // namespace kestrelan::online
