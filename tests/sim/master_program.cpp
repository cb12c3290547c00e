#include "sim/master_program.hpp"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace kestrelan::sim {

MasterProgram::MasterProgram(const std::string& address) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("kestrelan-master");
    process_ = fork();
    if (process_ != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
    execl(program.c_str(), program.c_str(), address.c_str(), nullptr);
    _exit(1);
}

MasterProgram::~MasterProgram() {
    if (process_ > 0 && kill(process_, SIGKILL) == 0) waitpid(process_, nullptr, 0);
}

}  // namespace kestrelan::sim
