/*
 * Forks, prepares the child and replaces it with the server, whose output comes back through a
 * pipe. The parent keeps the process id and the reading end for `first_line` and for the
 * destructor, which kills and reaps the child.
 */
#include "sim/master_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace kestrelan::sim {

MasterProgram::MasterProgram(const std::string& address, std::optional<rlimit> open_files, std::optional<int> cpu) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("kestrelan-master");
    int pipe_ends[2] = {-1, -1};
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) pipe_ends[0] = pipe_ends[1] = -1;
    process_ = fork();
    if (process_ != 0) {
        // If the parent held the writing end too, the pipe would not end with the child, and
        // `first_line` would wait out its patience.
        if (pipe_ends[1] >= 0) close(pipe_ends[1]);
        output_ = pipe_ends[0];
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The copy made by `dup2` lacks the close-on-exec flag, so it alone of the pipe survives
    // `execl`.
    dup2(pipe_ends[1] >= 0 ? pipe_ends[1] : open("/dev/null", O_WRONLY), STDOUT_FILENO);
    if (open_files) setrlimit(RLIMIT_NOFILE, &*open_files);
    if (cpu) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(*cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(1);
    }
    execl(program.c_str(), program.c_str(), address.c_str(), nullptr);
    _exit(1);
}

MasterProgram::~MasterProgram() {
    // A failed fork leaves -1 here, which `kill` would take for every process it may signal.
    if (process_ > 0 && kill(process_, SIGKILL) == 0) waitpid(process_, nullptr, 0);
    if (output_ >= 0) close(output_);
}

std::string MasterProgram::first_line(std::chrono::milliseconds patience) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (output_ >= 0 && !line.ends_with('\n')) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = output_, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0) return {};
        char byte = 0;
        if (read(output_, &byte, 1) != 1) return {};
        line += byte;
    }
    return line;
}

}  // namespace kestrelan::sim
