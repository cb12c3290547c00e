// The machine's IPv4 network interfaces, looked up afresh at each call because cables and Wi-Fi come and go.
#pragma once

#include <cstdint>
#include <set>

namespace kestrelan::platform::desktop {

/// In host byte order.
using Ipv4 = std::uint32_t;

/// One for each network that is up, and loopback's only when there is none.
std::set<Ipv4> broadcast_addresses();

bool is_own_address(Ipv4 address);

}  // namespace kestrelan::platform::desktop
