#include "sim/private_network.hpp"

#include <pwd.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace kestrelan::sim {
namespace {

bool write_setting(const std::string& name, const std::string& value) {
    return bool(std::ofstream("/proc/self/" + name) << value << std::flush);
}

/// The OpenGL driver finds its shader cache through the password file's entry for the user, which for root in a user
/// namespace is root's home, closed to the user: it would go without a cache and say so. The user's own cache is named
/// where it and other programs look first.
void keep_own_cache() {
    const passwd* user = getpwuid(geteuid());
    if (user && user->pw_dir) setenv("XDG_CACHE_HOME", (std::string(user->pw_dir) + "/.cache").c_str(), false);
}

/// Anyone may be root in a user namespace, and so make the other kinds.
bool become_root() {
    keep_own_cache();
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
