// The real master at the machine's limits, in a network of its own: its memory with every table at its worst at once,
// the short requests that it serves a second on one core beside a bare server's, and what idle games cost it.

#include <fmt/core.h>
#include <netinet/ip.h>
#include <netinet/udp.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <vector>

#include "figure.hpp"
#include "master_calls.hpp"
#include "sim/master_program.hpp"
#include "sim/private_network.hpp"

namespace kestrelan::bench {
namespace {

namespace bounds = net::tables::master;
using namespace std::string_literals;
using Seconds = std::chrono::duration<double>;

constexpr double mebibyte = 1 << 20;

/// The hard limit of open files, to which this process raises its own.
std::size_t open_files_limit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // A machine whose hard limit is lower still lets root raise it, as an operator would for the master.
    constexpr rlim_t enough = rlim_t(1) << 16;
    if (const rlimit raised{enough, enough}; limit.rlim_max < enough && setrlimit(RLIMIT_NOFILE, &raised) == 0) {
        limit.rlim_max = enough;
    }
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    return std::min<std::size_t>(limit.rlim_max, std::size_t(1) << 20);
}

/// One of 65,536 addresses of this machine, of the block of addresses numbered so.
std::string address_in(int block, std::size_t number) {
    return fmt::format("127.{}.{}.{}", block, number / 256 % 256, number % 256);
}

/// The master's resident memory.
double resident_bytes(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) * 1024;
    }
    throw std::runtime_error("the master's memory can't be read");
}

/// What the system holds in the queues of the master's sockets, to send and received: those of the namespace on its
/// port.
double queued_bytes() {
    FILE* const listing = popen("ss -tumnH '( sport = :6510 )' 2>/dev/null", "r");
    if (!listing) throw std::runtime_error("ss can't be run");
    std::string text;
    char piece[1 << 16];
    for (std::size_t size; (size = fread(piece, 1, sizeof piece, listing)) > 0;) text.append(piece, size);
    if (pclose(listing) != 0) throw std::runtime_error("ss failed");
    static const std::regex memory(R"(skmem:\(r(\d+),rb\d+,t\d+,tb\d+,f\d+,w(\d+))");
    double bytes = 0;
    for (auto found = std::sregex_iterator(text.begin(), text.end(), memory); found != std::sregex_iterator();
         ++found) {
        bytes += std::stod((*found)[1]) + std::stod((*found)[2]);
    }
    return bytes;
}

/// The connections that the master holds.
std::size_t connections() {
    FILE* const listing = popen("ss -tnH state established '( sport = :6510 )' | wc -l", "r");
    std::size_t lines = 0;
    if (!listing || fscanf(listing, "%zu", &lines) != 1) lines = 0;
    if (listing) pclose(listing);
    return lines;
}

/// Waits until the master holds so many connections, or holds no more for a while; answers how many it holds, which
/// must be nearly all, or of callers that come and go, most.
std::size_t await_connections(std::size_t count, const std::string& held, double least = 0.99) {
    std::size_t last = 0;
    for (auto still_since = Clock::now(); Clock::now() - still_since < 500ms; std::this_thread::sleep_for(50ms)) {
        const std::size_t now = connections();
        if (now >= count) return now;
        if (now != last) still_since = Clock::now(), last = now;
    }
    if (double(last) < least * double(count)) throw std::runtime_error("the master did not hold " + held);
    return last;
}

/// The processor time that the master has used.
Seconds processor_time(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14; ++i) fields >> field;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return Seconds(double(user + system) / double(sysconf(_SC_CLK_TCK)));
}

/// Sends UDP datagrams from senders of its choice, as anyone can where nobody checks the source.
class Forger {
public:
    Forger() : socket_(socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_RAW)) {
        if (socket_ < 0) throw std::runtime_error("no raw socket");
    }
    ~Forger() { close(socket_); }
    Forger(const Forger&) = delete;
    Forger& operator=(const Forger&) = delete;

    void send(const sockaddr_in& from, std::string_view payload) {
        struct Packet {
            iphdr ip;
            udphdr udp;
            char payload[64];
        } packet{};
        const auto to = socket_address(master_address, master_port);
        packet.ip.version = 4;
        packet.ip.ihl = 5;
        packet.ip.ttl = 64;
        packet.ip.protocol = IPPROTO_UDP;
        packet.ip.saddr = from.sin_addr.s_addr;
        packet.ip.daddr = to.sin_addr.s_addr;
        packet.udp.source = from.sin_port;
        packet.udp.dest = to.sin_port;
        const std::size_t size = sizeof packet.ip + sizeof packet.udp + payload.size();
        packet.ip.tot_len = htons(std::uint16_t(size));
        packet.udp.len = htons(std::uint16_t(sizeof packet.udp + payload.size()));
        payload.copy(packet.payload, sizeof packet.payload);
        sendto(socket_, &packet, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

private:
    int socket_;
};

/// A registration that is never finished: all but the last text of the data, in nearly as many bytes as a request may
/// have.
std::string unfinished_registration() {
    online::ServerData data;
    for (std::size_t i = 0; i + 1 < data.size(); ++i) data[i] = std::string(1130, 'x');
    data.back() = "7000";
    const auto whole = online::registration_block(data);
    return whole.substr(0, whole.rfind("7000"));
}

/// Holds so many callers that each send an unfinished registration, from addresses of eight each, and calls again as
/// soon as the master hangs up.
[[noreturn]] void hold_unfinished_callers(std::size_t callers) {
    const std::string request = unfinished_registration();
    std::vector<std::optional<Call>> calls(callers);
    for (;; std::this_thread::sleep_for(2ms)) {
        for (std::size_t i = 0; i < callers; ++i) {
            if (calls[i] && calls[i]->ended()) calls[i].reset();
            if (calls[i]) continue;
            calls[i].emplace(address_in(12, i / 8), true);
            send(calls[i]->handle(), request.data(), request.size(), MSG_NOSIGNAL);
        }
    }
}

/// Sends `reg` and `connect` lines from so many forged endpoints of each kind, sixteen of each address, again and again
/// within the time for which the master keeps them.
[[noreturn]] void forge_lines(std::size_t endpoints) {
    Forger forger;
    const auto reg = online::line(online::word::reg);
    const auto connect = online::line(online::word::connect);
    for (std::size_t sent = 0;; ++sent) {
        const std::size_t endpoint = sent % endpoints;
        auto from = socket_address(address_in(20, endpoint / 16), std::uint16_t(2000 + endpoint % 16));
        forger.send(from, reg);
        from.sin_port = htons(std::uint16_t(3000 + endpoint % 16));
        forger.send(from, connect);
        if (sent % 256 == 0) std::this_thread::sleep_for(2ms);  // About 200,000 lines a second.
    }
}

/// Registers so many games of the largest entry, sixteen from each address, each with all but the last byte of a
/// keepalive after it, the most of a second request that the master keeps.
std::vector<Call> register_largest_games(std::size_t games) {
    std::vector<Call> hosts;
    auto unfinished = online::line(online::word::ping);
    unfinished.pop_back();
    for (std::size_t game = 0; game < games; ++game) {
        hosts.emplace_back(address_in(10, game % (games / 16)), true);
        hosts.back().send_all(online::registration_block(largest_data(int(game))) + unfinished);
    }
    return hosts;
}

/// Every table of the master at its worst at once: games of the largest entries with unfinished keepalives, answered
/// callers who read none of the largest list, callers with unfinished registrations that call again when hung up on,
/// and UDP lines from as many forged endpoints as the tables of lines hold. Reports the most that the master's memory
/// and its sockets' queues in the system came to, while an honest lobby's list must come whole within a second.
void report_memory_with_every_table_full(benchmark::State& state, std::size_t open_files) try {
    if (!sim::enter_private_network()) return state.SkipWithError("this system allows no network namespaces");
    sim::ip("link set lo mtu 1500");
    const auto limits = bounds::bounds(open_files);
    open_files_limit();

    double most = 0;
    double resident_then = 0;
    const auto measure = [&](pid_t master) {
        const double resident = resident_bytes(master);
        const double total = resident + queued_bytes();
        if (total > most) most = total, resident_then = resident;
        return total;
    };
    // What one place of each table costs: the growth as each is filled, over its places.
    std::map<std::string, double> costs;
    Seconds slowest{};
    for (auto _ : state) {
        const sim::MasterProgram master(master_address, rlimit{open_files, open_files});
        wait_until_listening();
        double before = measure(master.process());
        std::size_t held_before = 0;
        // Once the master holds nearly so many more connections, and still a moment later.
        const auto filled = [&](const std::string& table, std::size_t places, double least = 0.99) {
            await_connections(held_before + places, table, least);
            std::this_thread::sleep_for(100ms);
            const std::size_t held = connections();
            if (double(held - held_before) < least * double(places)) {
                throw std::runtime_error("the master did not keep the " + table);
            }
            const double now = measure(master.process());
            costs[table + " KiB"] = (now - before) / double(held - held_before) / 1024;
            before = now;
            held_before = held;
        };
        const auto hosts = register_largest_games(limits.games.capacity);
        filled("games", limits.games.capacity);

        std::vector<Call> readers;  // With a receive window of 4 KiB, and reading nothing.
        const auto request = online::list_request({});
        for (std::size_t i = 0; i < limits.answered.capacity; ++i) {
            readers.emplace_back(address_in(11, i / 4), true, 4096);
            readers.back().send_all(request);
        }
        filled("answered callers", limits.answered.capacity);
        const Worker callers([&] { hold_unfinished_callers(limits.callers.capacity); });
        filled("callers", limits.callers.capacity, 0.9);  // Each is hung up on after a second, and calls again.
        const Worker lines([&] { forge_lines(limits.joiner_lines.capacity); });
        std::this_thread::sleep_for(1s);
        costs["line B"] = (measure(master.process()) - before) / double(limits.joiner_lines.capacity * 2);

        for (int sample = 0; sample < 5; ++sample) {
            const auto start = Clock::now();
            const Call lobby(address_in(0, 1000 + sample), true);
            lobby.send_all(request);
            const auto answer = lobby.answer(start + 2s);
            slowest = std::max(slowest, Seconds(Clock::now() - start));
            if (!answer.ends_with(std::string("]}") + '\0') || answer.size() < bounds::max_list_bytes / 2) {
                return state.SkipWithError("the honest list did not come whole");
            }
            measure(master.process());
            std::this_thread::sleep_for(100ms);
        }
        if (slowest > 1s) return state.SkipWithError("the honest list took longer than a second");
    }
    report_at_most(state, most / mebibyte, double(bounds::memory_budget) / mebibyte, "MiB");
    state.counters["resident MiB"] = resident_then / mebibyte;
    state.counters["files"] = double(open_files);
    state.counters["slowest list ms"] = 1000 * slowest.count();
    for (const auto& [table, cost] : costs) state.counters[table] = cost;
} catch (const std::exception& error) {
    state.SkipWithError(error.what());
}

void memory_at_the_limit(benchmark::State& state) {
    report_memory_with_every_table_full(state, open_files_limit());
}
void memory_at_1024_files(benchmark::State& state) {
    report_memory_with_every_table_full(state, bounds::usual_open_files);
}

BENCHMARK(memory_at_the_limit)
    ->Name("Master: memory and socket queues, every table full, open-files limit")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(memory_at_1024_files)
    ->Name("Master: memory and socket queues, every table full, 1,024 files")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

constexpr int server_cpu = 0;
constexpr int generators = 6;
constexpr int calls_in_flight = 64;  // Of each generator.
constexpr auto served_for = 2s;

/// Calls as fast as it can, each time from the next of 256 addresses, sends a short request on each call and counts
/// the answers; hangs up as soon as one has come, with a reset, so that no port waits to be used again.
[[noreturn]] void generate_calls(int generator, const SharedCount& answers) {
    cpu_set_t others;
    sched_getaffinity(0, sizeof others, &others);
    CPU_CLR(server_cpu, &others);
    sched_setaffinity(0, sizeof others, &others);
    const auto request = online::connect_request_block("192.0.2.1");
    const auto master = socket_address(master_address, master_port);
    std::size_t next = 0;
    const auto call = [&] {
        return pollfd{start_call(socket_address(address_in(30 + generator, next++ % 256), 0), master), POLLOUT, 0};
    };
    std::vector<pollfd> calls(calls_in_flight);
    for (pollfd& each : calls) each = call();
    for (;;) {
        poll(calls.data(), calls.size(), 100);
        for (pollfd& each : calls) {
            if (each.revents == 0) continue;
            if (each.events == POLLOUT && (each.revents & POLLOUT) &&
                send(each.fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
                each.events = POLLIN;
                continue;
            }
            char answer[256];
            if (each.events == POLLIN && recv(each.fd, answer, sizeof answer, 0) > 0) answers.add();
            close(each.fd);
            each = call();
        }
    }
}

/// Answers the same load generator's calls: the requests a second that the server on the port serves, and the share
/// of a processor that it used meanwhile.
std::pair<double, double> served_a_second(pid_t server) {
    const SharedCount answers;
    std::vector<std::unique_ptr<Worker>> load;
    for (int generator = 0; generator < generators; ++generator) {
        load.push_back(std::make_unique<Worker>([&, generator] { generate_calls(generator, answers); }));
    }
    std::this_thread::sleep_for(300ms);
    const long before = answers.value();
    const auto used_before = processor_time(server);
    const auto start = Clock::now();
    std::this_thread::sleep_for(served_for);
    const Seconds took = Clock::now() - start;
    return {double(answers.value() - before) / took.count(), (processor_time(server) - used_before) / took};
}

/// The least that a server can do on one processor: accept, read the request, answer as the master answers a joiner
/// whose host is not there, and hang up.
[[noreturn]] void serve_barely() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(server_cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const auto local = socket_address(master_address, master_port);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 || listen(listener, 4096) != 0) {
        _exit(1);
    }
    const auto answer = online::message(online::Code::MASTER_SERVERNOTCONNECTED);
    for (char request[512];;) {
        const int caller = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (caller < 0) continue;
        if (recv(caller, request, sizeof request, 0) > 0) send(caller, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(caller);
    }
}

/// Short requests that the master serves a second on one processor, against what the bare server serves there with
/// the same load, in the same run.
void short_requests_on_one_core(benchmark::State& state) try {
    if (!sim::enter_private_network()) return state.SkipWithError("this system allows no network namespaces");
    if (std::thread::hardware_concurrency() < 2) return state.SkipWithError("one processor is not enough");
    double fraction = 0;
    for (auto _ : state) {
        std::pair<double, double> bare;
        {
            const Worker server(serve_barely);
            wait_until_listening();
            bare = served_a_second(server.process());
        }
        std::this_thread::sleep_for(100ms);
        const sim::MasterProgram master(master_address, std::nullopt, server_cpu);
        wait_until_listening();
        const auto served = served_a_second(master.process());
        fraction = served.first / bare.first;
        state.counters["master: served a second"] = served.first;
        state.counters["master: % of its core"] = 100 * served.second;
        state.counters["bare: served a second"] = bare.first;
        state.counters["bare: % of its core"] = 100 * bare.second;
    }
    const auto counters = state.counters;
    report_at_least(state, fraction, 0.5, "of bare");
    state.counters.insert(counters.begin(), counters.end());
} catch (const std::exception& error) {
    state.SkipWithError(error.what());
}

BENCHMARK(short_requests_on_one_core)
    ->Name("Master: short requests served on one core, against a bare server")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

constexpr std::size_t idle_games = 8192;

/// The master's processor time while it holds 8,192 registered games that say nothing.
void idle_games_cost(benchmark::State& state) try {
    if (!sim::enter_private_network()) return state.SkipWithError("this system allows no network namespaces");
    const std::size_t files = open_files_limit();
    if (bounds::bounds(files).games.capacity < idle_games) {
        return state.SkipWithError("the open-files limit leaves the master room for fewer games");
    }
    double share = 0;
    for (auto _ : state) {
        const sim::MasterProgram master(master_address, rlimit{files, files});
        wait_until_listening();
        std::vector<Call> hosts;
        for (std::size_t game = 0; game < idle_games; ++game) {
            hosts.emplace_back(address_in(10, game % (idle_games / 16)), true);
            hosts.back().send_all(
                online::registration_block({"kestrelan_100", std::to_string(game), "", "7000", "", "", "", "7000"}));
        }
        std::this_thread::sleep_for(1s);
        const auto used_before = processor_time(master.process());
        const auto start = Clock::now();
        std::this_thread::sleep_for(3s);
        share = (processor_time(master.process()) - used_before) / Seconds(Clock::now() - start);
        const Call lobby(address_in(0, 1), true);
        lobby.send_all(online::list_request({}));
        if (lobby.answer(Clock::now() + 2s).size() < bounds::max_list_bytes / 8) {
            return state.SkipWithError("the games were not all listed");
        }
    }
    report_at_most(state, 100 * share, 2, "% of a core");
} catch (const std::exception& error) {
    state.SkipWithError(error.what());
}

BENCHMARK(idle_games_cost)
    ->Name("Master: processor time, 8,192 idle registered games")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

constexpr int asking_addresses = 700;
constexpr double asks_a_second = 42'000;
constexpr int askers = 6;
constexpr int honest_joiners = 10;

/// Asks for the host from its share of the 700 addresses, each in turn, at its share of 42,000 calls a second, and
/// sends a `connect` line from a fresh port of the address with each; hangs up on each call once answered, or after a
/// second. Counts the calls made.
[[noreturn]] void ask_for_the_host(int asker, const SharedCount& calls_made) {
    Forger forger;
    const auto request = online::connect_request_block("127.0.0.3");
    const auto line = online::line(online::word::connect);
    const auto master = socket_address(master_address, master_port);
    struct Asking {
        pollfd call;
        Clock::time_point made;
    };
    std::vector<Asking> calls;
    std::vector<pollfd> waiting;
    std::uint16_t port = 1024;
    long made = 0;
    for (const auto start = Clock::now();;) {
        const long due = long(Seconds(Clock::now() - start).count() * asks_a_second / askers);
        for (; made < due; ++made) {
            const int address = asker + askers * int(made % (asking_addresses / askers));
            const auto local = socket_address(address_in(40, std::size_t(address)), 0);
            calls.push_back({{start_call(local, master), POLLOUT, 0}, Clock::now()});
            auto from = local;
            from.sin_port = htons(port = port == 65535 ? 1024 : port + 1);
            forger.send(from, line);
            calls_made.add();
        }
        waiting.clear();
        for (const auto& each : calls) waiting.push_back(each.call);
        poll(waiting.data(), waiting.size(), 1);
        const auto now = Clock::now();
        for (std::size_t i = 0; i < calls.size(); ++i) calls[i].call.revents = waiting[i].revents;
        std::erase_if(calls, [&](Asking& each) {
            pollfd& call = each.call;
            if (call.revents == 0) {
                if (now - each.made < 1s) return false;
            } else if (call.events == POLLOUT && (call.revents & POLLOUT) &&
                       send(call.fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
                call.events = POLLIN;
                return false;
            }
            close(call.fd);
            return true;
        });
    }
}

/// From the moment that an honest joiner sends its line and asks, to its answer; the longest of ten, each from an
/// address of its own, while 700 addresses ask for the same host 42,000 times a second.
void joiner_beside_askers(benchmark::State& state) try {
    if (!sim::enter_private_network()) return state.SkipWithError("this system allows no network namespaces");
    open_files_limit();
    Seconds longest{};
    double offered = 0;
    for (auto _ : state) {
        const sim::MasterProgram master(master_address);
        wait_until_listening();
        Call host("127.0.0.3", true);
        host.send_all(online::registration_block({"kestrelan_100", "Den", "", "7000", "", "", "", "7000"}));

        const SharedCount calls_made;
        std::vector<std::unique_ptr<Worker>> attack;
        for (int asker = 0; asker < askers; ++asker) {
            attack.push_back(std::make_unique<Worker>([&, asker] { ask_for_the_host(asker, calls_made); }));
        }
        std::this_thread::sleep_for(1s);
        const long calls_before = calls_made.value();
        const auto attack_start = Clock::now();
        Forger forger;
        for (int joiner = 0; joiner < honest_joiners; ++joiner) {
            const std::string address = address_in(0, 2000 + std::size_t(joiner));
            const auto start = Clock::now();
            forger.send(socket_address(address, 4000), online::line(online::word::connect));
            const Call asking(address, true);
            asking.send_all(online::connect_request_block("127.0.0.3"));
            const auto answer = asking.answer(start + 6s);
            longest = std::max(longest, Seconds(Clock::now() - start));
            if (!answer.starts_with("\xFF"s + "127.0.0.3")) return state.SkipWithError("the joiner was not answered");
            std::this_thread::sleep_for(300ms);
        }
        offered = double(calls_made.value() - calls_before) / Seconds(Clock::now() - attack_start).count();
    }
    if (offered < 0.9 * asks_a_second) {
        static std::string shortfall;
        shortfall = fmt::format("the attack made only {:.0f} calls a second", offered);
        return state.SkipWithError(shortfall.c_str());
    }
    // A joiner must be answered within 5 s; one whose first packet a full queue dropped waits a second before it is
    // even sent again, so an answer within half a second shows that none was.
    report_at_most(state, 1000 * longest.count(), 500, "ms");
    state.counters["calls a second"] = offered;
} catch (const std::exception& error) {
    state.SkipWithError(error.what());
}

BENCHMARK(joiner_beside_askers)
    ->Name("Master: a joiner's longest wait, 700 addresses asking for its host 42,000 times a second")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrelan::bench
