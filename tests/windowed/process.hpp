// A program that a test runs, and that never outlives it.
#pragma once

#include <optional>
#include <string>

namespace kestrelan::windowed {

class Process {
public:
    /// The shell command must end in an `exec` of the program.
    explicit Process(const std::string& command);
    ~Process() { kill(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int id() const { return id_; }
    void kill();
    /// As `waitpid` gives it, so 0 for success; empty while the program runs.
    std::optional<int> status();

private:
    int id_;
    std::optional<int> status_;
};

/// Runs a shell command to its end and returns what it printed; throws when it fails.
std::string output_of(const std::string& command);

}  // namespace kestrelan::windowed
