// The names of players, objects and peers.
#pragma once

#include <string>
#include <string_view>

#include "platform/network.hpp"
#include "runtime/random.hpp"

namespace kestrelan::net {

/// Eight characters from "0" to "y", among which there is none of the separators "-", ",", "|" and character 31.
std::string zelt_hash(runtime::Random& random);

/// The number after the "-" of a player hash; 0 for any other text.
int zelt_getPlayerNumber(std::string_view player_hash);

/// Field `n`, counted from 0; beyond the last field, the last one. It points into `text`.
std::string_view zelt_string_explode(std::string_view text, char separator, int n);

/// "address:port".
std::string peer_key(const Endpoint& peer);

}  // namespace kestrelan::net
