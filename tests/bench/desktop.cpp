// The game on an X server with software OpenGL. What shows from outside is measured on the real program; frames and
// long games are measured in this process, on the same game and the same renderer with simulated players.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "decks/editor/stat_list.hpp"
#include "figure.hpp"
#include "rules/deck/deck_file.hpp"
#include "sim/private_network.hpp"
#include "support/match.hpp"
#include "windowed/rehearsal.hpp"
#include "windowed/window_seat.hpp"

namespace kestrelan::bench {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr const char* duel_deck = "deck1.gdb";
constexpr const char* walk_deck = "deck2.gdb";
constexpr int a_minute = 60 * steps_per_second;

/// Measures in a network of its own, and turns whatever is thrown into the row's error.
void in_private_network(benchmark::State& state, const std::function<void()>& measure) try {
    if (!sim::enter_private_network()) return state.SkipWithError("this system allows no network namespaces");
    for (auto _ : state) measure();
} catch (const std::exception& error) {
    state.SkipWithError(error.what());
}

/// "VmRSS:" for what is resident now, "VmHWM:" for the most that ever was.
double megabytes_of(int process, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string word; status >> word;) {
        if (double kibibytes = 0; word == field && status >> kibibytes) return kibibytes * 1024 / 1e6;
    }
    throw std::runtime_error("the program has ended");
}

support::DeckPlan example_deck(const std::string& name) {
    sim::Device device;
    const sim::Files files = windowed::example_files();
    tabledb::Database deck;
    if (rules::load_deck(deck, files, name) != tabledb::LoadResult::loaded) throw std::runtime_error("no " + name);

    support::DeckPlan plan{.stats = decks::split_stat_names(rules::deck_data(deck, rules::stats_row))};
    for (const rules::CardRecord& card : rules::deck_cards(deck)) {
        const auto picture = files.read(rules::card_picture_name(rules::deck_data(deck, rules::tag_row), card.id));
        plan.cards.push_back({card.name, card.desc, card.type, card.function, card.steps, card.indeck,
                              device.pictures().decode(picture.value())});
    }
    return plan;
}

/// A match whose host has a real window, from the moment that the joiner has the whole deck.
class MatchInWindow {
public:
    explicit MatchInWindow(const support::DeckPlan& deck)
        : match_(deck, {.before_launch = [this](support::Player& player) { open_window(player); }}) {
        const auto downloading = [this] { return match_.joiner().world().exists(Kind::download_deck); };
        if (!match_.run_until([&] { return match_.joiner().in_game_room() && !downloading(); }, 10 * a_minute)) {
            throw std::runtime_error("the joiner did not get in");
        }
    }

    bool over() const { return match_.over(); }

    /// One frame of both games; answers how long the host's took.
    Milliseconds step(bool painting) {
        screen_->set_painting(painting);
        match_.step(false, true);
        // The real program prints its log, where a simulated device keeps it.
        for (support::Player* player : {&match_.host(), &match_.joiner()}) player->device.system().log_lines.clear();
        const auto start = Clock::now();
        match_.step(true, false);
        return Clock::now() - start;
    }

private:
    void open_window(support::Player& player) {
        if (screen_) return;  // The host comes first.
        setenv("DISPLAY", display_.name().c_str(), true);
        setenv("SDL_VIDEODRIVER", "x11", true);
        screen_ = &player.use_real_screen(sim::RealScreen::Place::desktop);
        screen_->set_painting(false);
    }

    windowed::VirtualDisplay display_;
    sim::RealScreen* screen_ = nullptr;
    support::Match match_;
};

/// The middle one of several launches.
void first_frame(benchmark::State& state) {
    in_private_network(state, [&] {
        std::vector<double> times(5);
        for (double& time : times) {
            windowed::WindowSeat seat("bench", windowed::example_files(), {});
            const auto start = Clock::now();
            seat.see_first_frame();
            time = Milliseconds(Clock::now() - start).count();
        }
        std::ranges::sort(times);
        report_at_most(state, times[times.size() / 2], 500, "ms");
    });
}

void resident_memory(benchmark::State& state) {
    const auto host_a_game = [](windowed::Seat& seat) {
        seat.press("New Game/Deck");
        seat.press("Start Server");
        seat.see("Show board");
    };
    in_private_network(state, [&] {
        windowed::Rehearsal rehearsal;
        windowed::SimulatedSeat& simulated = rehearsal.add_seat("192.168.1.2", windowed::example_files());
        host_a_game(simulated);
        windowed::WindowSeat real("bench", windowed::example_files(), simulated.sights);
        host_a_game(real);
        std::this_thread::sleep_for(std::chrono::seconds(4));  // For the deal and the first card.
        // What the game held when it kept its themes decoded; now they are decoded as they play.
        report_at_most(state, megabytes_of(real.process().id(), "VmHWM:"), 198, "MB");
    });
}

/// The mean over a minute of play, with its camera moves and the first drawing of everything that it shows.
void frame_time(benchmark::State& state, const char* deck, bool painting) {
    in_private_network(state, [&] {
        MatchInWindow match(example_deck(deck));
        Milliseconds total{};
        for (int frame = 0; frame < a_minute; ++frame) total += match.step(painting);
        report_at_most(state, total.count() / a_minute, painting ? 8 : 0.5, "ms");
    });
}

/// By how much the peak of a game's second half exceeds that of its first. Only one frame a second is painted.
void memory_growth(benchmark::State& state) {
    in_private_network(state, [&] {
        support::DeckPlan deck = example_deck(duel_deck);
        const std::vector cards = deck.cards;
        // So many that nobody runs out of them.
        while (deck.cards.size() < 100) deck.cards.insert(deck.cards.end(), cards.begin(), cards.end());
        MatchInWindow match(deck);
        std::vector<double> minutes(30);
        for (double& megabytes : minutes) {
            malloc_trim(0);  // Or growth could hide in what earlier benchmarks have freed.
            megabytes = megabytes_of(getpid(), "VmRSS:");
            for (int frame = 0; frame < a_minute; ++frame) match.step(frame % steps_per_second == 0);
        }
        if (match.over()) throw std::runtime_error("the game ended early");
        const auto half = minutes.begin() + std::ssize(minutes) / 2;
        const double growth = *std::max_element(half, minutes.end()) - *std::max_element(minutes.begin(), half);
        report_at_most(state, growth, 5, "MB");  // It rises and falls by about as much with the cards on show.
    });
}

BENCHMARK(first_frame)->Name("The program: launch to first frame")->Iterations(1);
BENCHMARK(resident_memory)->Name("The program: peak resident memory, up to the first card")->Iterations(1);
BENCHMARK_CAPTURE(frame_time, , duel_deck, false)->Name("In process: a duel's frame, without drawing")->Iterations(1);
BENCHMARK_CAPTURE(frame_time, , walk_deck, false)->Name("In process: a walk's frame, without drawing")->Iterations(1);
BENCHMARK_CAPTURE(frame_time, , duel_deck, true)->Name("In process: a duel's frame, on software OpenGL")->Iterations(1);
BENCHMARK_CAPTURE(frame_time, , walk_deck, true)->Name("In process: a walk's frame, on software OpenGL")->Iterations(1);
BENCHMARK(memory_growth)->Name("In process: resident memory's growth over a 30-minute game")->Iterations(1);

}  // namespace
}  // namespace kestrelan::bench
