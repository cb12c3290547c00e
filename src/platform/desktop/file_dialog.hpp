// The desktop's own file dialog, through zenity or kdialog, while the game goes on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/child_process.hpp"
#include "platform/desktop/descriptor.hpp"

namespace kestrelan::platform::desktop {

/// Its methods are those of `Dialogs`. It closes when destroyed.
class FileDialog {
public:
    ~FileDialog();

    bool choose_file(std::string_view filter);
    std::optional<std::string> take_chosen_file();

private:
    std::unique_ptr<ChildProcess> program_;
    std::optional<Descriptor> answer_;
};

}  // namespace kestrelan::platform::desktop
