#include "online/mapping/process_dll.hpp"

namespace kestrelan::online {

bool ProcessDLL::processDLL_init(std::string_view file) {
    if (!launcher_ || !files_.exists(file)) return false;
    launcher_->load(file);
    ProcessDLLName = file;
    return true;
}

void ProcessDLL::processDLL_free() {
    if (!ProcessDLLName) return;
    launcher_->release(*ProcessDLLName);
    ProcessDLLName.reset();
}

bool ProcessDLL::execute_shell_dir(std::string_view file, std::string_view directory, std::string_view arguments) {
    if (!can_run(file)) return false;
    launcher_->ProcessLaunch(file, directory, arguments);
    return true;
}

bool ProcessDLL::execute_program_dir(std::string_view file, std::string_view directory,
                                     std::optional<std::string_view> arguments, int flag) {
    if (!can_run(file)) return false;
    // The library puts the arguments straight after the program's name.
    launcher_->ProgramLaunch(file, directory, arguments ? " " + std::string(*arguments) : "", flag);
    return true;
}

}  // namespace kestrelan::online
