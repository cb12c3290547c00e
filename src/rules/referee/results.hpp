// What the referee publishes beside its answers. Each value starts as not ready.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "net/synced.hpp"
#include "rules/turn/choices.hpp"

namespace kestrelan::rules {

struct Results {
    static constexpr std::string_view strings_group = "server_trevasso_network_strings";

    // Of the turn's draw.
    std::string NewCardsForPlayer{not_ready};  // Also of the top-up.
    std::string ForbiddenCards{not_ready};     // The card type that may not be played, or "".
    int RulesApply = flag_not_ready;

    // Of the play.
    std::string PlayedCardsUsed{not_ready};
    std::string TrapCardsUsed{not_ready};
    std::string ComboCardsUsed{not_ready};    // The weather that the play removed.
    std::string SpecialCardsUsed{not_ready};  // Lasting effects, a duel's defender among them.
    std::string AllowSpecialAbilities{not_ready};
    std::string AutoSetPosTo{not_ready};  // Where the piece jumps to, or "".
    int AllowSteps = steps_not_ready;
    int GotAntiTrapCard = flag_not_ready;

    /// The texts that both referee objects publish, in this order, followed by those of the object's `own`.
    void add_result_texts(net::Synced& object, int interval, std::initializer_list<net::Variable> own = {});
    /// The group that both referee objects have in the same form.
    void add_result_numbers(net::Synced& object, int interval);

    void reset_turn();
    void reset_play();

    bool turn_is_reset() const;
    bool cards_given() const;
    bool results_cleared() const;
    bool results_ready() const;
};

}  // namespace kestrelan::rules
