// The real master server, started beside the test or benchmark that needs it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace kestrelan::sim {

/// How the program is started.
struct MasterStart {
    std::optional<std::size_t> open_files{};  // Its soft and hard limit, or those of its owner.
    std::optional<int> cpu{};                 // The one processor that it runs on, or any.
};

/// The program built beside this one, listening on one address of the current network namespace. It ends with its
/// owner, however that ends, and says nothing.
class MasterProgram {
public:
    explicit MasterProgram(const std::string& address, const MasterStart& start = {});
    ~MasterProgram();
    MasterProgram(const MasterProgram&) = delete;
    MasterProgram& operator=(const MasterProgram&) = delete;

    pid_t process() const { return process_; }

private:
    pid_t process_;
};

}  // namespace kestrelan::sim
