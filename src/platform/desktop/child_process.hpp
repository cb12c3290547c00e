// Another program, started without a shell and never waited for.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kestrelan::platform::desktop {

class Descriptor;

/// The program runs on when this is destroyed, unless it is stopped first.
class ChildProcess {
public:
    /// The first word is looked up in PATH; null when there is no such program. Without `output` it shares the game's.
    static std::unique_ptr<ChildProcess> start(std::vector<std::string> command, const Descriptor* output = nullptr);

    explicit ChildProcess(int id) : id_(id) {}

    bool running();
    bool succeeded() const { return state_ == State::succeeded; }
    void stop();

private:
    enum class State { running, succeeded, failed };

    int id_;
    State state_ = State::running;
};

}  // namespace kestrelan::platform::desktop
