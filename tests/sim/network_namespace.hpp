// Private Linux networks for the tests that open real sockets: they need no root, and nothing leaves the machine.
#pragma once

#include <memory>
#include <string>

namespace kestrelan::sim {

/// A socket belongs to the namespace that the process was in when it was opened; so does a program that it starts.
class NetworkNamespace {
public:
    /// Makes one with only the loopback interface, and enters it. Null where the system does not allow it.
    static std::unique_ptr<NetworkNamespace> make();
    ~NetworkNamespace();
    NetworkNamespace(const NetworkNamespace&) = delete;
    NetworkNamespace& operator=(const NetworkNamespace&) = delete;

    void enter() const;
    /// Enters and runs a shell script; throws when one of its commands fails.
    void run(const std::string& script) const;
    /// For `ip link ... netns PATH`.
    std::string path() const;

private:
    explicit NetworkNamespace(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

/// Whether CI=true: there a test that can't run must fail, so that it is not missed.
bool running_in_ci();

}  // namespace kestrelan::sim

/// Ends the test, as skipped or in CI as failed, when `made` is null.
#define REQUIRE_NAMESPACE(made)                                                    \
    if (!(made)) {                                                                 \
        ASSERT_FALSE(::kestrelan::sim::running_in_ci()) << "No network namespace"; \
        GTEST_SKIP() << "Network namespaces can't be made here.";                  \
    }
