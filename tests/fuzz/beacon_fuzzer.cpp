// What a LAN lobby may hear on its port, from a few senders in turn.
#include <cassert>

#include "net/engine.hpp"
#include "packets.hpp"
#include "runtime/text.hpp"
#include "sim/network.hpp"
#include "sim/stage.hpp"
#include "target.hpp"

namespace kestrelan::fuzz {

std::vector<std::string> seeds() {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at the first of which a plain C string would end. The
    // literal is split before 6510 because "\065" would be read as one octal escape.
    const auto beacon = "\x72kestrelan_100\0Den\0Come in\0"s + "6510\0\0\0\0\0"s;
    return {input_of({beacon, beacon, beacon, beacon})};
}

void run(std::string_view input) {
    constexpr int senders = 3;
    sim::Internet internet;
    sim::Stage stage({}, internet.join("192.168.1.9"));
    net::Engine engine(stage.world);
    engine.zelt_startLANsearch(6510, "kestrelan_100");

    int sent = 0;
    for (const auto packet : packets_in(input)) {
        // The addresses end in 1, 2, 3 and then 1 again, so the fourth packet comes from the first
        // sender.
        internet.join("192.168.1." + std::to_string(sent++ % senders + 1))->open_udp({})->broadcast(6511, packet);
    }
    for (const auto& event : stage.device.network().poll()) engine.zelt_networking_searchForBroadcasts(event);

    // However many beacons a sender broadcasts, it may fill only one place in the list.
    assert(engine.zelt_getLANServers().size() <= senders);
    for (const auto& game : engine.zelt_getLANServers()) {
        for (const auto& text : game.texts) assert(runtime::valid_utf8(text));
    }
}

}  // namespace kestrelan::fuzz
