/*
 * Translates statuses and answers into the texts that travel, and back. A status is looked up by
 * its position in a table; an answer is a name with the player's number run on, and reading one
 * tries the verdicts first and then the statuses.
 */
#include "rules/turn/status.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "runtime/text.hpp"

namespace kestrelan::rules {
namespace {

// The position is the enum's value, so the order must match `Status`; a name left out would shift
// those after it.
constexpr std::array<std::string_view, std::size_t(Status::unknown)> status_names = {
    "",
    "MyTurn",
    "WaitForDownloadDeck",
    "GiveNewCards",
    "ResetAll",
    "SetNewCardsInfo",
    "SelectCard",
    "WaitForReciveSelectedCard",
    "AnimateRemoveTrapCards",
    "WalkSteps",
    "NoMoreStepsLeft",
    "RefillCards",
    "SetRefilledCardsInfo",
    "AllDoneTimeToEndTurn",
    "Done",
};

struct VerdictName {
    Verdict verdict;
    std::string_view name;
};

constexpr std::array<VerdictName, 4> verdict_names = {{
    {Verdict::ResetWhenNewTurn, "ResetWhenNewTurn"},
    {Verdict::ServerSayEndTurn, "ServerSayEndTurn"},
    {Verdict::GotTraped, "GotTraped"},
    {Verdict::YouWon, "YouWon"},
}};

}  // namespace

std::string_view text_of(Status status) {
    return status == Status::unknown ? "?" : status_names[std::size_t(status)];
}

Status status_named(std::string_view text) {
    // A text that is not in the table gives the table's size, 15, which is `Status::unknown`; ""
    // gives 0, `idle`.
    return Status(std::ranges::find(status_names, text) - status_names.begin());
}

std::string text_of(const Answer& answer) {
    const auto named = std::ranges::find(verdict_names, answer.verdict, &VerdictName::verdict);
    const std::string_view name = named != verdict_names.end() ? named->name : text_of(answer.status);
    return std::string(name) + std::to_string(answer.player);
}

Answer parse_answer(std::string_view text) {
    // Cuts at the first digit: "GotTraped2" gives that verdict and player 2. Without digits the
    // whole text is the name and the player is 0.
    const std::string_view name = text.substr(0, text.find_first_of("0123456789"));
    const int player = runtime::parse_whole(text.substr(name.size()), 0, std::numeric_limits<int>::max()).value_or(0);
    const auto named = std::ranges::find(verdict_names, name, &VerdictName::name);
    return named != verdict_names.end() ? Answer{named->verdict, player} : Answer::to(status_named(name), player);
}

bool spells_verdict(std::string_view text) {
    const std::string letters = runtime::letters_of(text);
    return std::ranges::any_of(verdict_names,
                               [&](const VerdictName& named) { return runtime::contains(letters, named.name); });
}

}  // namespace kestrelan::rules
