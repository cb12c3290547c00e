// The statuses through which a player's device takes a turn, and the referee's answers to them.
#pragma once

#include <string>
#include <string_view>

namespace kestrelan::rules {

/// In the order of a turn. Each travels as its name, except `idle`, which travels as "".
enum class Status {
    idle,
    MyTurn,
    WaitForDownloadDeck,
    GiveNewCards,
    ResetAll,
    SetNewCardsInfo,
    SelectCard,
    WaitForReciveSelectedCard,
    AnimateRemoveTrapCards,
    WalkSteps,
    NoMoreStepsLeft,
    RefillCards,
    SetRefilledCardsInfo,
    AllDoneTimeToEndTurn,
    Done,
    unknown,  // Any other text that a peer sends.
};

std::string_view text_of(Status status);
Status status_named(std::string_view text);

enum class Verdict {
    acknowledged,      // The work of the status is done, and its results are on their way.
    ResetWhenNewTurn,  // To "MyTurn".
    ServerSayEndTurn,  // To "SelectCard": the player may not play.
    GotTraped,         // To "WalkSteps": the walk ends here.
    YouWon,
};

/// Travels as the verdict's name, or that of the acknowledged status, with the player's number run on.
struct Answer {
    Verdict verdict = Verdict::acknowledged;
    int player = 0;  // The current player, or the winner; 0 before the first answer.
    Status status = Status::idle;

    static constexpr Answer to(Status status, int player) { return {Verdict::acknowledged, player, status}; }

    friend bool operator==(const Answer&, const Answer&) = default;
};

std::string text_of(const Answer& answer);
Answer parse_answer(std::string_view text);
/// Whether the text, echoed in an acknowledgement, could be taken for a verdict.
bool spells_verdict(std::string_view text);

/// The values of `under_status`, the barrier at which the two devices wait for each other twice a turn.
namespace barrier {
inline constexpr std::string_view new_turn = "none";
inline constexpr std::string_view play_shown = "WaitForReciveSelectedCard";
/// Of `under_status_all` while the pieces differ.
inline constexpr std::string_view not_synced = "!not_synced_yet!";
}  // namespace barrier

}  // namespace kestrelan::rules
