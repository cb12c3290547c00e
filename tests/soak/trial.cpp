/*
 * Plays one match from a seed and counts what happens in it. The deck and the mishaps draw from
 * one generator, in that order. In each step the mishaps act first, then both logs are emptied,
 * the joiner's entries are counted and the auditor looks at the match. Once the result is out,
 * steps go on until the joiner's cards agree with the host's.
 */
#include "trial.hpp"

#include <fmt/core.h>

#include "auditor.hpp"
#include "mishaps.hpp"
#include "random_decks.hpp"

namespace kestrelan::soak {
namespace {

using support::Match;
using support::Player;

// In frames, counted from the moment the result has been checked.
constexpr int time_to_agree = 120 * steps_per_second;

void print_deck(const support::DeckPlan& deck) {
    for (const support::CardPlan& plan : deck.cards) {
        fmt::print("{} x {}: {}, {} steps, \"{}\", {}\n", plan.copies, plan.name, plan.type, plan.steps, plan.function,
                   plan.values);
    }
}

/// Empties the device's log, which would otherwise grow with every frame of a long wait.
void drain_log(Player& player, std::string_view who, long frame, bool print) {
    auto& lines = player.device.system().log_lines;
    if (print) {
        for (const std::string& line : lines) fmt::print("{:7} {:6} {}\n", frame, who, line);
    }
    lines.clear();
}

std::string situation(Player& player) {
    if (!player.running()) return "not running";
    return runtime::replace_all(std::string(name_of(player.world().room())) + player.state().client_globals.TestData,
                                "#", " ");
}

}  // namespace

Tally& Tally::operator+=(const Tally& other) {
    // A new figure has to be added to this list as well, or sums leave it out.
    for (const auto figure :
         {&Tally::passed, &Tally::frames, &Tally::turns, &Tally::duels, &Tally::dropouts, &Tally::joins}) {
        this->*figure += other.*figure;
    }
    return *this;
}

Tally play_game(std::uint64_t seed, const Options& options) {
    runtime::Random random(seed);
    const support::DeckPlan deck = seed % 2 == 1 ? random_stat_deck(random) : random_board_deck(random);
    if (options.log) print_deck(deck);

    // Stands before the try, so a host that cannot start throws out of play_game instead of giving
    // a tally.
    Match match(deck, {.seed = seed, .link = options.link, .joiner_waits = true});
    if (options.deck_present) support::install_deck(match.joiner().device, deck);
    Mishaps mishaps(match, random, options.calm);
    Auditor auditor(match, deck);
    Tally tally;

    bool joined = false;
    const auto step = [&] {
        mishaps.step();
        drain_log(match.host(), "host", match.frames(), options.log);
        drain_log(match.joiner(), "joiner", match.frames(), options.log);
        const bool was_joined = std::exchange(joined, match.joiner().in_game_room());
        // Counts entries, not frames in the room: outside, inside, inside, outside, inside makes
        // two.
        tally.joins += joined && !was_joined;
        auditor.watch();
    };

    // An exception from a step or a check leaves `passed` at 0, but the other figures are still
    // counted below.
    try {
        while (!(auditor.is_decided() && match.over())) step();
        auditor.check_result();
        for (const long limit = match.frames() + time_to_agree; !auditor.cards_agree(); step()) {
            if (match.frames() > limit) throw Fault("the joiner's cards are not the host's");
        }
        tally.passed = 1;
    } catch (const std::exception& fault) {
        fmt::print("seed {}: {} (frame {}, turn {}; host: {}; joiner: {})\n", seed, fault.what(), match.frames(),
                   auditor.turns(), situation(match.host()), situation(match.joiner()));
    }
    // The braces follow the order of Tally's fields. The 0 for `passed` and the default 0 for
    // `joins` keep what the tally already holds.
    return tally += {0, match.frames(), auditor.turns(), auditor.duels(), mishaps.dropouts()};
}

}  // namespace kestrelan::soak
