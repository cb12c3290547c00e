#include "sim/private_network.hpp"

#include <sched.h>
#include <unistd.h>

#include <fstream>

namespace kestrelan::sim {
namespace {

bool write_setting(const std::string& name, const std::string& value) {
    return bool(std::ofstream("/proc/self/" + name) << value << std::flush);
}

/// Anyone may be root in a user namespace, and so make the other kinds.
bool become_root() {
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    return unshare(CLONE_NEWUSER) == 0 && write_setting("setgroups", "deny") &&
           write_setting("uid_map", "0 " + user + " 1") && write_setting("gid_map", "0 " + group + " 1");
}

}  // namespace

bool enter_private_network() {
    if (unshare(CLONE_NEWNET) != 0 && !(become_root() && unshare(CLONE_NEWNET) == 0)) return false;
    ip("link set lo up");
    return true;
}

void ip(const std::string& arguments) {
    const std::string command = "ip " + arguments;
    if (std::system(command.c_str()) != 0) throw std::runtime_error("Failed: " + command);
}

}  // namespace kestrelan::sim
