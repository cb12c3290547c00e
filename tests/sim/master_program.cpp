#include "sim/master_program.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace kestrelan::sim {

MasterProgram::MasterProgram(const std::string& address, const MasterStart& start) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("kestrelan-master");
    process_ = fork();
    if (process_ != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
    if (start.open_files) {
        const rlimit files{*start.open_files, *start.open_files};
        if (setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(1);
    }
    if (start.cpu) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(*start.cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(1);
    }
    execl(program.c_str(), program.c_str(), address.c_str(), nullptr);
    _exit(1);
}

MasterProgram::~MasterProgram() {
    if (process_ > 0 && kill(process_, SIGKILL) == 0) waitpid(process_, nullptr, 0);
}

}  // namespace kestrelan::sim
