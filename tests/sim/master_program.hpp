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
    /// Under the limits of open files given, or those of its owner.
    explicit MasterProgram(const std::string& address, std::optional<rlimit> open_files = std::nullopt);
    ~MasterProgram();
    MasterProgram(const MasterProgram&) = delete;
    MasterProgram& operator=(const MasterProgram&) = delete;

    /// The first line that it writes, once it is there; empty when it is not within so long.
    std::string first_line(std::chrono::milliseconds patience = std::chrono::seconds(5));

private:
    pid_t process_;
    int output_ = -1;  // The reading end of its standard output.
};

}  // namespace kestrelan::sim
