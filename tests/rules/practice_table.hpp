// A referee with both players' pieces on one device, which a test takes through their turns status by status.
#pragma once

#include <string>
#include <vector>

#include "rules/board/board.hpp"
#include "rules/cards/card.hpp"
#include "rules/referee/server_handler.hpp"
#include "rules/turn/player_piece.hpp"
#include "sim/network.hpp"
#include "sim/stage.hpp"
#include "support/deck_builder.hpp"

namespace kestrelan::rules {

/// The board is one row of places, from the start at 0 to the goal.
inline constexpr int goal_place = 11;
Vec2 place(int index);
/// From 1 to 10.
Vec2 stat_zone(int stat);

/// One device with the rules' objects in its game room, and no turn client.
struct RulesDevice : sim::Stage {
    RulesDevice(sim::Internet& internet, const std::string& address, std::uint64_t seed = 1);
    ~RulesDevice() { world.clear(); }

    void host(const support::DeckPlan& deck);
    void enter_game_room();

    server_handler& handler() { return *world.first<server_handler>(); }
    bool logged(std::string_view text) { return device.system().logged(text); }

    net::Engine engine{world};
    ui::Windows windows;
    DeckSelection selection;
    Globals globals;
    Kind referee = Kind::server_handler;
};

/// What a player sends; the first card is the main one.
struct Choice {
    std::vector<card*> cards;
    std::optional<Vec2> zone{};
};

/// A plain card for either player's piles, so that nobody runs out.
support::DeckPlan filler_deck();

class PracticeTable {
    sim::Internet internet_{1};

public:
    explicit PracticeTable(const support::DeckPlan& deck = filler_deck(), std::uint64_t seed = 1,
                           Kind referee = Kind::server_handler);

    RulesDevice host;

    runtime::World& world() { return host.world; }
    server_handler& handler() { return host.handler(); }
    player_piece& piece(int player) { return *piece_of(host.world, player); }
    player_piece& current() { return piece(handler().player_turn_index); }

    /// Into a hand, from outside the deck.
    card& give(int player, const support::CardPlan& plan);
    card* hand_card(int player);
    /// The function texts of the lasting effects and board cards, oldest first.
    std::vector<std::string> on_the_table();

    /// Each answers the referee's last answer.
    std::string report(Status status);
    std::string report(std::string_view status);
    /// From "MyTurn" to "SelectCard".
    std::string begin_turn();
    std::string choose(const Choice& choice);
    std::string choose(int main_card, std::string_view extras, std::string_view zones);
    /// From "WalkSteps" to "NoMoreStepsLeft", stopping at any answer that ends the walk.
    std::string walk(const std::vector<int>& places = {});
    /// Passes the turn on, without the top-up.
    void end_turn();
    /// A whole turn with the card in the hand, up to the end of a walk of no steps.
    std::string play_stat(int stat);

    void drop_joiner();
    void seat_joiner();
};

}  // namespace kestrelan::rules
