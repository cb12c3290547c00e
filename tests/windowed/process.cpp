/*
 * Runs shell commands, either as a child process that can be polled and killed or to the end for
 * their output.
 */
#include "windowed/process.hpp"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace kestrelan::windowed {

Process::Process(const std::string& command) : id_(fork()) {
    if (id_ < 0) throw std::runtime_error("Could not start: " + command);
    if (id_ > 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // For when the test itself crashes or is timed out.
    execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    // Reached only if the shell could not be started. It skips the exit handlers that the child
    // inherited from the test.
    _exit(127);
}

void Process::kill() {
    // Once a child has been waited for, its id may belong to another process, so no signal may be
    // sent then.
    if (status()) return;
    ::kill(id_, SIGKILL);
    waitpid(id_, &status_.emplace(), 0);
}

std::optional<int> Process::status() {
    // A child can be waited for successfully only once, so the result is kept for later calls.
    if (int status = 0; !status_ && waitpid(id_, &status, WNOHANG) == id_) status_ = status;
    return status_;
}

std::string output_of(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("Could not start: " + command);

    std::string output;
    std::array<char, 1 << 16> piece;
    while (const std::size_t size = std::fread(piece.data(), 1, piece.size(), pipe)) output.append(piece.data(), size);
    if (pclose(pipe) != 0) throw std::runtime_error("Failed: " + command);
    return output;
}

}  // namespace kestrelan::windowed
