// What a master server may send: each packet goes to a host, a joiner and a lobby, by TCP and by UDP.
#include "../online/scene.hpp"
#include "packets.hpp"
#include "target.hpp"

namespace kestrelan::fuzz {

std::vector<std::string> seeds() {
    using online::Code;
    const std::string list = R"({"default":[{"ip":"203.0.113.1","data1":"kestrelan_100","data2":"Den","data3":"",)"
                             R"("data4":"6510","data5":"","data6":"","data7":"","data8":"6510"}]})";
    return {input_of({online::connect_info({"203.0.113.1", 7000}), online::connect_info({"192.0.2.9", 65535})}),
            online::message(Code::MASTER_SERVERNOTCONNECTED), online::message(Code::MASTER_LOBBYDATA, list)};
}

void run(std::string_view input) {
    auto hasty = online::online_config();
    hasty.global_timeout = 20;  // A dozen packets reach every stage.

    online::Scene scene;
    std::vector<Endpoint> game_sockets;
    scene.internet.intercept = [&](const sim::Datagram& datagram) {
        if (datagram.to == online::master_endpoint) game_sockets.push_back(datagram.from);
        return false;
    };
    auto& master = scene.add_puppet(online::master_endpoint);
    scene.add_host("203.0.113.1", hasty);
    scene.add_player("192.0.2.9", hasty).engine.zelt_clientStart("203.0.113.1", 0);
    auto& browser = scene.add_player("192.0.2.10", hasty);
    browser.nubra.nubra_downloadServerList();
    scene.run();
    scene.internet.intercept = nullptr;

    for (const auto packet : packets_in(input)) {
        for (auto& stream : master.streams) stream.connection->send(packet);
        for (const auto& socket : game_sockets) master.udp->send(socket, packet);
        scene.run();
    }
    browser.engine.zelt_clientStart("203.0.113.1", 0);  // Looks the port up in the list.
    scene.run(hasty.global_timeout / 3);
}

}  // namespace kestrelan::fuzz
