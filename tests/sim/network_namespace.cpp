/*
 * Makes a network namespace with unshare and keeps it alive through an open descriptor on it.
 * Making one also enters it, and each later run enters it again before starting the shell, so a
 * script acts on this network whichever one was entered in between. Closing the descriptor gives
 * up this object's hold on it.
 */
#include "sim/network_namespace.hpp"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace kestrelan::sim {
namespace {

bool write_to(const char* file, const std::string& text) {
    return bool(std::ofstream(file) << text << std::flush);
}

/// The process becomes root of a user namespace of its own, where it may make networks as it likes.
bool gain_privileges() {
    // Both IDs are read before unshare: in a new user namespace that has no maps yet they would
    // read as the overflow ID.
    const auto user = std::to_string(getuid());
    const auto group = std::to_string(getgid());
    // The order matters: without privileges outside, the kernel refuses gid_map until setgroups is
    // denied.
    return unshare(CLONE_NEWUSER) == 0 && write_to("/proc/self/setgroups", "deny") &&
           write_to("/proc/self/uid_map", "0 " + user + " 1") && write_to("/proc/self/gid_map", "0 " + group + " 1");
}

}  // namespace

std::unique_ptr<NetworkNamespace> NetworkNamespace::make() {
    if (unshare(CLONE_NEWNET) != 0 && !(gain_privileges() && unshare(CLONE_NEWNET) == 0)) return nullptr;
    std::unique_ptr<NetworkNamespace> made(new NetworkNamespace(open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC)));
    made->run("ip link set lo up");
    return made;
}

NetworkNamespace::~NetworkNamespace() {
    close(descriptor_);
}

void NetworkNamespace::enter() const {
    if (setns(descriptor_, CLONE_NEWNET) != 0) throw std::system_error(errno, std::system_category(), "setns");
}

void NetworkNamespace::run(const std::string& script) const {
    enter();
    if (std::system(("set -e; PATH=$PATH:/usr/sbin:/sbin\n" + script).c_str()) != 0) {
        throw std::runtime_error("This failed:\n" + script);
    }
}

std::string NetworkNamespace::path() const {
    // Gives the process by number, because /proc/self would mean the program that opens the path.
    return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(descriptor_);
}

bool running_in_ci() {
    const char* value = std::getenv("CI");
    return value && std::string_view(value) == "true";
}

}  // namespace kestrelan::sim
