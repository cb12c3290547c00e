// The real master server, started beside the test or benchmark that needs it.
#pragma once

#include <sys/types.h>

#include <string>

namespace kestrelan::sim {

/// The program built beside this one, listening on one address of the current network namespace. It ends with its
/// owner, however that ends, and says nothing.
class MasterProgram {
public:
    explicit MasterProgram(const std::string& address);
    ~MasterProgram();
    MasterProgram(const MasterProgram&) = delete;
    MasterProgram& operator=(const MasterProgram&) = delete;

private:
    pid_t process_;
};

}  // namespace kestrelan::sim
