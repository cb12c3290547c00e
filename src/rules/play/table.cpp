/*
 * Reads a play's choices back for the other steps: the zone chosen for a card, where the last
 * entry wins if a card has several, and the played cards, which come in the world's order and not
 * in the order of choice.
 */
#include "rules/play/table.hpp"

#include "runtime/world.hpp"

namespace kestrelan::rules {

std::optional<Vec2> Play::zone_chosen_for(const card& played) const {
    std::optional<Vec2> chosen;
    for (const BoardChoice& choice : zones) {
        if (choice.card == played.CardIdNumber) chosen = choice.zone;
    }
    return chosen;
}

std::vector<card*> Play::played_cards(const runtime::World& world) const {
    std::vector<card*> played;
    for (card& in_play : world.all<card>()) {
        if (&in_play == main_card.get() || in_play.ComboCard) played.push_back(&in_play);
    }
    return played;
}

}  // namespace kestrelan::rules
