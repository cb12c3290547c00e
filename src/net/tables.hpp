// The bounds of every table that outside traffic can fill, in one place: docs/online.md quotes them.
#pragma once

#include <chrono>
#include <cstddef>

#include "net/admission.hpp"

namespace kestrelan::net::tables {

using namespace std::chrono_literals;

// The host's punch layer.

// The LAN lobby's list of games, one for each address.

// The log's summaries of what peers cause.

// The master server.

}  // namespace kestrelan::net::tables
