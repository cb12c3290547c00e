// kestrelan-master [address [port]]
#include <sys/resource.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <span>

#include "master/server.hpp"
#include "platform/desktop/network.hpp"

namespace kestrelan::master {
namespace {

// Time enough to hang up on the late: every deadline of the master is a second or more.
constexpr auto longest_wait = std::chrono::milliseconds(20);
// Some megabytes, so that a burst of lines waits in the system rather than being lost between two rounds.
constexpr std::size_t receive_buffer = std::size_t(8) << 20;

std::optional<Endpoint> parse_arguments(std::span<char*> arguments) {
    const std::string everywhere = "0.0.0.0";
    const std::string address = arguments.size() > 1 ? arguments[1] : everywhere;
    const auto port = arguments.size() > 2 ? online::parse_port(arguments[2]) : default_port;
    if (arguments.size() > 3 || !port || (address != everywhere && !online::valid_address(address)))
        return std::nullopt;
    return Endpoint{address, *port};
}

/// Raises the limit of open files as far as the system lets an unprivileged program, and answers it.
std::size_t open_files() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return net::tables::master::usual_open_files;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur == RLIM_INFINITY ? std::size_t(1) << 20 : std::size_t(limit.rlim_cur);
}

[[noreturn]] void serve_for_ever(platform::Network& network, Server& server) {
    using Clock = std::chrono::steady_clock;
    for (const auto start = Clock::now();; network.wait(longest_wait)) {
        server.serve(std::chrono::duration_cast<Time>(Clock::now() - start));
    }
}

int run(std::span<char*> arguments) {
    const auto local = parse_arguments(arguments);
    if (!local) {
        std::cerr << "Usage: kestrelan-master [IPv4 address [port]]\n";
        return 2;
    }

    const std::size_t files = open_files();
    const auto network = platform::desktop::make_network();
    Server server(*network, *local, files, receive_buffer);
    if (!server.listening()) {
        std::cerr << "Can't listen on " << local->address << ':' << local->port
                  << ": the port is in use, or the address is not this machine's.\n";
        return 1;
    }
    const auto bounds = net::tables::master::bounds(files);
    std::cout << "Listening on " << local->address << ':' << local->port << " (UDP and TCP), with room for "
              << bounds.games.capacity << " games and " << bounds.callers.capacity << " callers (" << files
              << " open files)." << std::endl;
    serve_for_ever(*network, server);
}

}  // namespace
}  // namespace kestrelan::master

int main(int count, char** arguments) {
    return kestrelan::master::run({arguments, std::size_t(count)});
}
