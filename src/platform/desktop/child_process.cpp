#include "platform/desktop/child_process.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/desktop/descriptor.hpp"

namespace kestrelan::platform::desktop {

std::unique_ptr<ChildProcess> ChildProcess::start(std::vector<std::string> command, const Descriptor* output) {
    std::vector<char*> words;
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) posix_spawn_file_actions_adddup2(&actions, output->number(), STDOUT_FILENO);
    // A browser that inherited the game's sockets would hold their ports long after the game has ended.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t id = 0;
    const int error = posix_spawnp(&id, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error ? nullptr : std::make_unique<ChildProcess>(id);
}

bool ChildProcess::running() {
    if (state_ != State::running) return false;
    int status = 0;
    const pid_t ended = waitpid(id_, &status, WNOHANG);
    if (ended == 0) return true;
    state_ = ended == id_ && status == 0 ? State::succeeded : State::failed;
    return false;
}

void ChildProcess::stop() {
    if (running()) kill(id_, SIGTERM);
}

}  // namespace kestrelan::platform::desktop
