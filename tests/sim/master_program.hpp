// The real master server, started beside the test or benchmark that needs it.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace kestrelan::sim {

/// The program built beside this one, listening on one address of the current network namespace. It ends with its
/// owner, however that ends.
class MasterProgram {
public:
    /// Under the limits of open files given, or those of its owner; on the one processor given, or any.
    explicit MasterProgram(const std::string& address, std::optional<rlimit> open_files = std::nullopt,
                           std::optional<int> cpu = std::nullopt);
    ~MasterProgram();
    MasterProgram(const MasterProgram&) = delete;
    MasterProgram& operator=(const MasterProgram&) = delete;

    /// The first line that it writes, once it is there; empty when it is not within so long.
    std::string first_line(std::chrono::milliseconds patience = std::chrono::seconds(5));

    pid_t process() const { return process_; }

private:
    pid_t process_;
    int output_ = -1;  // The reading end of its standard output.
};

}  // namespace kestrelan::sim
