// The real master server, in a network of its own, while strangers hold connections to it that say nothing, or ask
// for lists as fast as they can.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "figure.hpp"
#include "master_calls.hpp"
#include "net/tables.hpp"
#include "online/protocol.hpp"
#include "runtime/json.hpp"
#include "sim/master_program.hpp"
#include "sim/private_network.hpp"

namespace kestrelan::bench {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int idle_connections = 2000;
constexpr int idle_addresses = 125;  // Sixteen connections from each.
constexpr int honest_requests = 20;

/// Keeps so many connections open that say nothing, from a hundred and twenty-five addresses. Each of a few processes
/// holds a share, so that none needs more than the usual 1,024 open files.
class Strangers {
public:
    Strangers() {
        for (int share = 0; share < processes; ++share) {
            workers_.push_back(std::make_unique<Worker>([share] { hold(share); }));
        }
    }

private:
    static constexpr int processes = 4;

    static std::string address(int call) { return "127.1.0." + std::to_string(1 + call % idle_addresses); }

    struct Held {
        std::string address;
        std::optional<Call> call{};
        Clock::time_point again_at{};
    };

    /// Calls again a second after the master hangs up, as the honest do not.
    [[noreturn]] static void hold(int share) {
        std::vector<Held> calls;
        for (int i = share; i < idle_connections; i += processes) calls.push_back({address(i)});
        for (;; std::this_thread::sleep_for(5ms)) {
            const auto now = Clock::now();
            for (auto& held : calls) {
                if (held.call && held.call->ended()) {
                    held.call.reset();
                    held.again_at = now + 1s;
                }
                if (!held.call && now >= held.again_at) held.call.emplace(held.address, false);
            }
        }
    }

    std::vector<std::unique_ptr<Worker>> workers_;
};

/// From the moment of calling to the last byte of the answer; the longest of several requests.
void list_beside_idle_connections(benchmark::State& state) try {
    if (!sim::enter_private_network()) return state.SkipWithError("this system allows no network namespaces");
    const auto request = online::list_request({});

    for (auto _ : state) {
        const sim::MasterProgram master(master_address);
        wait_until_listening();
        Call host("127.0.0.3", true);
        host.send_all(online::registration_block({"kestrelan_100", "Den", "", "7000", "", "", "", "7000"}));

        Strangers strangers;
        std::this_thread::sleep_for(1500ms);  // Long enough for the master to hang up on the first of them.
        Milliseconds longest{};
        for (int i = 0; i < honest_requests; ++i) {
            const auto start = Clock::now();
            Call joiner("127.0.1." + std::to_string(1 + i), true);  // Each a lobby, which asks now and then.
            joiner.send_all(request);
            const auto answer = joiner.answer(start + 2s);
            longest = std::max(longest, Milliseconds(Clock::now() - start));
            if (answer.find("\"Den\"") == std::string::npos) return state.SkipWithError("the list did not come");
            std::this_thread::sleep_for(50ms);
        }
        report_at_most(state, longest.count(), 50, "ms");
    }
} catch (const std::exception& error) {
    state.SkipWithError(error.what());
}

BENCHMARK(list_beside_idle_connections)
    ->Name("Master: the longest wait for a list, 2,000 idle connections open")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

constexpr int flooding_addresses = 8;
constexpr double least_flood_rate = 5000;    // Requests a second, as the attack that this stands for sent.
constexpr std::size_t calls_in_flight = 16;  // Of each flooding address.

/// Asks for lists from eight addresses, each from a process of its own, as fast as it can, hanging up on each at once
/// without waiting for its answer. Counts the requests that were sent.
class ListFlood {
public:
    ListFlood() {
        for (int address = 1; address <= flooding_addresses; ++address) {
            workers_.push_back(
                std::make_unique<Worker>([this, address] { ask("127.2.0." + std::to_string(address)); }));
        }
    }

    long sent() const { return sent_.value(); }

private:
    /// Keeps several calls on their way at once, so that a call whose first packet the system dropped, and which waits
    /// a second to send it again, does not hold up the flood.
    [[noreturn]] void ask(const std::string& address) const {
        const auto request = online::list_request({});
        const auto local = socket_address(address, 0);
        const auto master = socket_address(master_address, master_port);
        const auto call = [&] { return pollfd{start_call(local, master), POLLOUT, 0}; };
        std::vector<pollfd> calls(calls_in_flight);
        for (pollfd& each : calls) each = call();
        for (;;) {
            poll(calls.data(), calls.size(), 100);
            for (pollfd& each : calls) {
                if (each.revents == 0) continue;
                int error = 0;
                socklen_t size = sizeof error;
                getsockopt(each.fd, SOL_SOCKET, SO_ERROR, &error, &size);
                if (error == 0 &&
                    send(each.fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
                    sent_.add();
                }
                close(each.fd);
                each = call();
            }
        }
    }

    SharedCount sent_;  // Before the workers, which it outlives.
    std::vector<std::unique_ptr<Worker>> workers_;
};

/// From the moment of calling to the last byte of a whole answer; the longest of several requests, each from an
/// address of its own, as a lobby's.
void list_beside_a_list_flood(benchmark::State& state) try {
    if (!sim::enter_private_network()) return state.SkipWithError("this system allows no network namespaces");
    const auto request = online::list_request({});

    for (auto _ : state) {
        const sim::MasterProgram master(master_address);
        wait_until_listening();
        // As many games as fill an answer twice over, sixteen from each of as many addresses.
        std::vector<Call> hosts;
        for (int game = 0; game < 2 * int(net::tables::master::max_list_bytes / net::tables::master::max_entry_bytes);
             ++game) {
            hosts.emplace_back("127.3.0." + std::to_string(1 + game / 16), true);
            hosts.back().send_all(online::registration_block(largest_data(game)));
        }
        std::this_thread::sleep_for(200ms);

        ListFlood flood;
        // Past the first second, in which the calls that the system could not queue are all made again at once.
        std::this_thread::sleep_for(2s);
        const long sent_before = flood.sent();
        const auto flood_start = Clock::now();
        Milliseconds longest{};
        for (int i = 0; i < honest_requests; ++i) {
            const auto start = Clock::now();
            Call lobby("127.0.1." + std::to_string(1 + i), true);
            lobby.send_all(request);
            const auto answer = lobby.answer(start + 2s);
            longest = std::max(longest, Milliseconds(Clock::now() - start));
            if (!answer.ends_with(std::string("]}") + '\0') ||
                answer.size() < net::tables::master::max_list_bytes / 2) {
                return state.SkipWithError("the list did not come whole");
            }
            std::this_thread::sleep_for(50ms);
        }
        const double rate =
            double(flood.sent() - sent_before) / std::chrono::duration<double>(Clock::now() - flood_start).count();
        static std::string shortfall;
        if (rate < least_flood_rate) {
            shortfall = "the flood sent only " + std::to_string(int(rate)) + " requests a second";
            return state.SkipWithError(shortfall.c_str());
        }
        report_at_most(state, longest.count(), 50, "ms");
        state.counters["requests a second"] = rate;
    }
} catch (const std::exception& error) {
    state.SkipWithError(error.what());
}

BENCHMARK(list_beside_a_list_flood)
    ->Name("Master: the longest wait for a list, 8 addresses asking for lists as fast as they can")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrelan::bench
