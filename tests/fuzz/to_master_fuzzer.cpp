// What anybody may send to the master server. A packet's first byte picks the stream; beyond the streams, UDP.
#include <cassert>

#include "../online/scene.hpp"
#include "packets.hpp"
#include "target.hpp"

namespace kestrelan::fuzz {
namespace {

using namespace std::string_literals;

constexpr std::size_t stream_count = 3;
const std::string stranger_address = "203.0.113.1";

}  // namespace

std::vector<std::string> seeds() {
    const auto registration = online::registration_block({"kestrelan_100", "Den", "", "6510", "", "", "", "6510"});
    return {input_of({"\3reg\n\0"s, '\0' + registration, "\0ping\n\0"s, "\3connect\n\0"s,
                      '\1' + online::connect_request_block(stranger_address)}),
            input_of({'\0' + registration, '\1' + registration,
                      '\2' + online::list_request({"1", "data2", "ASC", {"kestrelan_100"}})})};
}

void run(std::string_view input) {
    online::Scene scene;
    scene.start_master();
    auto& stranger = scene.add_puppet({stranger_address, 6510});
    for (std::size_t i = 0; i < stream_count; ++i) stranger.call(online::master_endpoint, "");

    for (const auto packet : packets_in(input)) {
        if (packet.empty()) continue;
        const auto channel = std::size_t(packet.front()) % (stream_count + 1);
        if (channel < stream_count) {
            stranger.streams[channel].connection->send(packet.substr(1));
        } else {
            stranger.udp->send(online::master_endpoint, packet.substr(1));
        }
        scene.run();
    }

    // Whatever the stranger has registered, the next lobby gets a list that it can read.
    auto& browser = scene.add_player("192.0.2.9");
    browser.nubra.nubra_downloadServerList();
    scene.run(2);
    assert(browser.nubra.nubra_downloadlist());
}

}  // namespace kestrelan::fuzz
