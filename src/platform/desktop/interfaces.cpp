/*
 * Lists the IPv4 interfaces that are up and derives from them where to send broadcasts and which
 * addresses are the machine's own. When the system gives no list, broadcasts go to loopback and no
 * address counts as own.
 */
#include "platform/desktop/interfaces.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kestrelan::platform::desktop {
namespace {

constexpr Ipv4 loopback_broadcast = 0x7fffffff;

struct Interface {
    Ipv4 address = 0;
    Ipv4 host_bits = 0;
    bool can_broadcast = false;
};

Ipv4 number_of(const sockaddr* address) {
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

std::vector<Interface> interfaces_up() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return {};
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(first, freeifaddrs);

    std::vector<Interface> found;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface may have no address at all, and only an AF_INET one may be read as
        // sockaddr_in.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP)) continue;
        const Ipv4 host_bits = ~number_of(entry->ifa_netmask);
        found.push_back({number_of(entry->ifa_addr), host_bits, (entry->ifa_flags & IFF_BROADCAST) && host_bits > 1});
    }
    return found;
}

}  // namespace

std::set<Ipv4> broadcast_addresses() {
    std::set<Ipv4> addresses;
    for (const Interface& interface : interfaces_up()) {
        if (interface.can_broadcast) addresses.insert(interface.address | interface.host_bits);
    }
    if (addresses.empty()) addresses.insert(loopback_broadcast);
    return addresses;
}

bool is_own_address(Ipv4 address) {
    return std::ranges::count(interfaces_up(), address, &Interface::address) > 0;
}

}  // namespace kestrelan::platform::desktop
