/*
 * Publishes the referee's results and tells from their "not ready" markers how far a turn has got.
 * The values pass through four states: the turn reset, the cards given, the play's results
 * cleared, and the results ready. No separate stage is stored, so a value left at its marker holds
 * the later checks back.
 */
#include "rules/referee/results.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "rules/turn/groups.hpp"

namespace kestrelan::rules {
namespace {

// Pointers to members, so that resetting, the cleared check and the ready check all go through the
// same list. A new text of the play belongs here too.
constexpr std::array play_texts = {&Results::PlayedCardsUsed,       &Results::TrapCardsUsed,
                                   &Results::ComboCardsUsed,        &Results::SpecialCardsUsed,
                                   &Results::AllowSpecialAbilities, &Results::AutoSetPosTo};

}  // namespace

void Results::add_result_texts(net::Synced& object, int interval, std::initializer_list<net::Variable> own) {
    std::vector<net::Variable> texts({{"TrapCardsUsed", TrapCardsUsed},
                                      {"ComboCardsUsed", ComboCardsUsed},
                                      {"NewCardsForPlayer", NewCardsForPlayer},
                                      {"AutoSetPosTo", AutoSetPosTo},
                                      {"SpecialCardsUsed", SpecialCardsUsed},
                                      {"AllowSpecialAbilities", AllowSpecialAbilities},
                                      {"ForbiddenCards", ForbiddenCards},
                                      {"PlayedCardsUsed", PlayedCardsUsed}});
    // Appended at the end, so the shared texts keep their positions whatever the object adds.
    texts.insert(texts.end(), own);
    add_smart_group(object, strings_group, texts, net::Datatype::string, interval);
}

void Results::add_result_numbers(net::Synced& object, int interval) {
    add_smart_group(object, "server_trevasso_network_reals",
                    {{"AllowSteps", AllowSteps}, {"GotAntiTrapCard", GotAntiTrapCard}, {"RulesApply", RulesApply}},
                    net::Datatype::s16, interval);
}

void Results::reset_turn() {
    NewCardsForPlayer = not_ready;
    ForbiddenCards = not_ready;
    RulesApply = flag_not_ready;
}

void Results::reset_play() {
    for (const auto text : play_texts) this->*text = not_ready;
    // Cleared again within the turn, to make room for the top-up. ForbiddenCards and RulesApply
    // keep the values from the draw.
    NewCardsForPlayer = not_ready;
    AllowSteps = steps_not_ready;
    GotAntiTrapCard = flag_not_ready;
}

bool Results::turn_is_reset() const {
    return NewCardsForPlayer == not_ready && ForbiddenCards == not_ready && RulesApply == flag_not_ready;
}

// Turns false again after reset_play and true once more after the top-up, as both empty and fill
// NewCardsForPlayer.
bool Results::cards_given() const {
    return NewCardsForPlayer != not_ready && ForbiddenCards != not_ready && RulesApply != flag_not_ready;
}

bool Results::results_cleared() const {
    return std::ranges::all_of(play_texts, [this](auto text) { return this->*text == not_ready; }) &&
           NewCardsForPlayer == not_ready && AllowSteps == steps_not_ready && GotAntiTrapCard == flag_not_ready &&
           RulesApply != flag_not_ready;
}

// Does not ask for NewCardsForPlayer, which stays unset until the hand is refilled after the play.
bool Results::results_ready() const {
    return std::ranges::all_of(play_texts, [this](auto text) { return this->*text != not_ready; }) &&
           AllowSteps != steps_not_ready && GotAntiTrapCard != flag_not_ready;
}

}  // namespace kestrelan::rules
