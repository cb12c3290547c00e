// kestrelan-master [address [port]]
#include <chrono>
#include <iostream>
#include <optional>
#include <span>
#include <thread>

#include "master/server.hpp"
#include "platform/desktop/network.hpp"

namespace kestrelan::master {
namespace {

constexpr auto pause_between_rounds = std::chrono::milliseconds(10);

std::optional<Endpoint> parse_arguments(std::span<char*> arguments) {
    const std::string everywhere = "0.0.0.0";
    const std::string address = arguments.size() > 1 ? arguments[1] : everywhere;
    const auto port = arguments.size() > 2 ? online::parse_port(arguments[2]) : default_port;
    if (arguments.size() > 3 || !port || (address != everywhere && !online::valid_address(address)))
        return std::nullopt;
    return Endpoint{address, *port};
}

[[noreturn]] void serve_for_ever(Server& server) {
    using Clock = std::chrono::steady_clock;
    for (const auto start = Clock::now();; std::this_thread::sleep_for(pause_between_rounds)) {
        server.serve(std::chrono::duration_cast<Time>(Clock::now() - start));
    }
}

int run(std::span<char*> arguments) {
    const auto local = parse_arguments(arguments);
    if (!local) {
        std::cerr << "Usage: kestrelan-master [IPv4 address [port]]\n";
        return 2;
    }

    const auto network = platform::desktop::make_network();
    Server server(*network, *local);
    if (!server.listening()) {
        std::cerr << "Can't listen on " << local->address << ':' << local->port
                  << ": the port is in use, or the address is not this machine's.\n";
        return 1;
    }
    std::cout << "Listening on " << local->address << ':' << local->port << " (UDP and TCP)." << std::endl;
    serve_for_ever(server);
}

}  // namespace
}  // namespace kestrelan::master

int main(int count, char** arguments) {
    return kestrelan::master::run({arguments, std::size_t(count)});
}
