/*
 * Remembers up to two outer ports for each host address and derives from them the range in which a
 * joiner tries its luck. `remember_port` merges a newly reported port into the stored pair, and
 * `candidate_ports` lists what lies between the two in random order. Both take 0 as "not known".
 */
#include "online/punch/port_prediction.hpp"

#include <algorithm>
#include <cstdlib>

#include "online/protocol.hpp"
#include "runtime/ini.hpp"

namespace kestrelan::online {
namespace {

constexpr int lowest_port = 1024;
constexpr int highest_port = 65535;
constexpr int widest_guess = 10000;

/// An empty place is filled first; after that the nearer value follows the new port, so that the range stays wide.
PredictedPorts with_port(PredictedPorts known, std::uint16_t port) {
    // From 2000 and 3000, a new 3100 makes 2000 and 3100, while 1500 makes 1500 and 3000. A tie
    // replaces the first.
    const bool second_is_nearer = std::abs(known.value2 - port) < std::abs(known.value1 - port);
    const bool replaces_second = known.value1 != 0 && (known.value2 == 0 || second_is_nearer);
    (replaces_second ? known.value2 : known.value1) = port;
    return known;
}

}  // namespace

PredictedPorts remember_port(platform::Files& files, const Endpoint& server) {
    runtime::IniFile file(files, "nubra_predict.ini");
    const auto section = "predict-" + server.address;
    // An entry that is missing or is no valid port reads as 0, so its place is filled anew.
    const auto stored = [&](const std::string& key) { return parse_port(file.text(section, key, "")).value_or(0); };

    const auto predicted = with_port({stored("value1"), stored("value2")}, server.port);
    file.set_number(section, "value1", predicted.value1);
    file.set_number(section, "value2", predicted.value2);
    file.save();  // Without the file the next attempt merely guesses worse.
    return predicted;
}

std::vector<std::uint16_t> candidate_ports(PredictedPorts predicted, runtime::Random& random) {
    int low = std::min(predicted.value1, predicted.value2);
    int high = std::max(predicted.value1, predicted.value2);
    // A single known port is the upper end: 5000 and 0 give 1024 to 4999.
    if (low == 0) low = lowest_port;
    if (high == 0) high = highest_port;
    // The same port reported twice spans no range, so one is opened below it: 40000 with a draw of
    // 7000 gives 33000 to 39999.
    if (low == high) low -= random.whole(0, widest_guess);

    std::vector<std::uint16_t> ports;
    // `low` may have dropped below the lowest port, even below zero, and is lifted here. The upper
    // port itself is left out, and the list can be empty.
    for (int port = std::max(low, lowest_port); port < high; ++port) ports.push_back(std::uint16_t(port));
    std::shuffle(ports.begin(), ports.end(), random);
    return ports;
}

}  // namespace kestrelan::online
