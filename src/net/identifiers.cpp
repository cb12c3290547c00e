/*
 * Makes and takes apart the short texts that name players and peers.
 */
#include "net/identifiers.hpp"

#include <limits>

#include "runtime/text.hpp"

namespace kestrelan::net {

std::string zelt_hash(runtime::Random& random) {
    std::string hash(8, '0');
    for (char& character : hash) character = char(random.whole('0', 'y'));
    return hash;
}

int zelt_getPlayerNumber(std::string_view player_hash) {
    // Without this check the whole text would come back as the field, and a hash of digits alone,
    // such as "12345678", would pass for a number.
    if (!runtime::contains(player_hash, "-")) return 0;
    const std::string_view number = zelt_string_explode(player_hash, '-', 1);
    return runtime::parse_whole(number, 0, std::numeric_limits<int>::max()).value_or(0);
}

// For "a-b-c" and 1, "a-" is cut off and "b" returned; for 5, the loop stops early at "c".
std::string_view zelt_string_explode(std::string_view text, char separator, int n) {
    for (; n > 0; --n) {
        const std::size_t end = text.find(separator);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return text.substr(0, text.find(separator));
}

std::string peer_key(const Endpoint& peer) {
    return peer.address + ':' + std::to_string(peer.port);
}

}  // namespace kestrelan::net
