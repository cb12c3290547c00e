// Keeps the real sockets of a test away from the machine's networks.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kestrelan::sim {

/// Moves this thread, and the programs that it starts from now on, into a new network namespace with only loopback.
/// False where the system doesn't allow it.
[[nodiscard]] bool enter_private_network();

/// Runs `ip` with these arguments; throws when it fails.
void ip(const std::string& arguments);

/// A fixture whose tests each have a network of their own. Where none can be made they are skipped, except in CI.
class InPrivateNetwork : public testing::Test {
protected:
    void SetUp() override {
        if (enter_private_network()) return;
        const char* ci = std::getenv("CI");
        ASSERT_FALSE(ci && std::string(ci) == "true") << "CI must allow network namespaces";
        GTEST_SKIP() << "This system allows no network namespaces, so real sockets are not tested";
    }
};

}  // namespace kestrelan::sim
