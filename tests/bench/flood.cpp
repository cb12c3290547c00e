// The host's frame while peers flood it with datagrams that it refuses, or with punches.

#include <chrono>
#include <functional>

#include "figure.hpp"
#include "support/match.hpp"

namespace kestrelan::bench {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int a_minute = 60 * steps_per_second;
constexpr int datagrams_a_second = 10'000;

support::DeckPlan duel_deck() {
    return support::deck({"Speed", "Size", "Span"}, {{"Hare", "9,2,4"},
                                                     {"Fox", "5,2,7"},
                                                     {"Owl", "3,8,6"},
                                                     {"Stag", "7,9,1"},
                                                     {"Crow", "4,3,8"},
                                                     {"Mole", "2,6,5"}});
}

/// Reports the host's mean frame, its drawing left out, over so many frames of play, before each of which `flood`
/// sends that frame's share; the joiner must stay connected throughout.
void report_flooded_frames(benchmark::State& state, support::Match& match, int frames,
                           const std::function<void(int frame)>& flood) {
    Milliseconds total{};
    for (auto _ : state) {
        for (int frame = 0; frame < frames; ++frame) {
            flood(frame);
            match.step(false, true);
            for (support::Player* player : {&match.host(), &match.joiner()}) player->device.system().log_lines.clear();
            const auto start = Clock::now();
            match.step(true, false);
            total += Clock::now() - start;
        }
    }
    if (!match.joiner().state().zelt_object.zelt_clientIsConnected()) {
        return state.SkipWithError("the joiner lost its connection");
    }
    report_at_most(state, total.count() / frames / double(state.iterations()), 0.5, "ms");
}

/// The mean over a minute of play while a stranger sends 10,000 datagrams a second. The simulated screen draws nothing;
/// it only notes where things would be drawn.
void flooded_frame(benchmark::State& state) {
    support::Match match(duel_deck());
    if (!match.run_until([&] { return match.joiner().in_game_room(); })) {
        return state.SkipWithError("the joiner did not get in");
    }
    const auto port = match.host().state().zelt_object.port();
    const auto network = match.internet().join("192.168.1.66");
    const auto flooder = network->open_udp({"", 4000});
    const Endpoint host{support::Match::host_address, port.value_or(0)};

    int sent = 0;
    report_flooded_frames(state, match, a_minute, [&](int frame) {
        // A greeting cut short, which the host drops as malformed.
        for (; sent < datagrams_a_second * (frame + 1) / steps_per_second; ++sent) flooder->send(host, "\x74");
    });
}

BENCHMARK(flooded_frame)->Name("In process: a host's frame, without drawing, in a flood")->Iterations(1);

constexpr int punch_addresses = 40;
constexpr int punches_a_second = 186'570;  // What 40 addresses sent a host, each punch from a port of its own.

/// The mean over ten seconds of play while 40 addresses punch at the host, each time from a port that it has not used
/// for a while.
void punched_frame(benchmark::State& state) {
    support::Match match(duel_deck());
    if (!match.run_until([&] { return match.joiner().in_game_room(); })) {
        return state.SkipWithError("the joiner did not get in");
    }
    const auto port = match.host().state().zelt_object.port();
    const Endpoint host{support::Match::host_address, port.value_or(0)};
    std::vector<std::unique_ptr<platform::Network>> flooders;
    for (int i = 0; i < punch_addresses; ++i) {
        flooders.push_back(match.internet().join("192.168.1." + std::to_string(100 + i)));
    }
    constexpr int ten_seconds = 10 * steps_per_second;

    long sent = 0;
    std::uint16_t next_port = 1024;
    report_flooded_frames(state, match, ten_seconds, [&](int frame) {
        for (; sent < long(punches_a_second) * (frame + 1) / steps_per_second; ++sent) {
            auto& flooder = *flooders[std::size_t(sent % punch_addresses)];
            if (sent % punch_addresses == 0) next_port = next_port == 65535 ? 1024 : next_port + 1;
            flooder.open_udp({"", next_port})->send(host, "\xFD");
        }
    });
}

BENCHMARK(punched_frame)->Name("In process: a host's frame, without drawing, while 40 addresses punch")->Iterations(1);

}  // namespace
}  // namespace kestrelan::bench
