// One copy of a card in play: in a hand, before its owner as a lasting effect, or on the board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/synced.hpp"
#include "rules/cards/keywords.hpp"
#include "rules/deck/deck_selection.hpp"
#include "rules/turn/players.hpp"
#include "runtime/text.hpp"
#include "ui/windows/parent_window.hpp"

namespace kestrelan::rules {

class board_piece_zone;
class card_value;

/// All that the rules read of a card: two tables whose cards agree in these, card for card, go on alike. The view of a
/// table by which the referee tells that a game only comes round (`TableView`) holds each card as this whole struct and
/// compares it by its defaulted `==`, so a field of the rules belongs here, where no copy of it can be forgotten. The
/// card keeps outside only its number, which the deal draws by chance and which only tells cards apart, the handle of
/// its zone, whose position `AffectPlayersInZoneData` holds, and what each device keeps for drawing.
struct CardRuleState {
    // These travel.
    std::string CardText = "Test";  // The name.
    std::string CardDesc = "Test";  // The stat values.
    std::string CardFunction = "Test";
    std::string CardType = "Test";
    std::string AffectPlayersInZoneData;  // The position of `AffectPlayersInZone`, or "".
    int parent_player_number = nobody;
    int CardSteps = 0;
    int buff_card = 0;  // 1 while it is a lasting effect.
    int CardDBID = -1;  // Its record, which also names its photo.

    // The referee's, for one draw or play.
    bool ThisCardIsNew = false;
    bool InstantUse = false;  // Weather that goes from the draw straight to the board.
    bool ComboCard = false;   // Played as an extra; on the player's device, still to be chosen as one.
    bool SpecialCardUsed = false;
    bool DontRemoveThisCardAtEnd = false;
    int new_owner = nobody;  // The winner of its duel.

    // The referee's, while the card lies on the table.
    std::string CardDesc_data;
    int parent_player_number_last = nobody;  // Of a trap: who set it.
    std::vector<int> AffectPlayers;          // Of a trap: whom it marks.
    int AffectPlayer_savedinfo = 0;          // Of a leader trap: the place to be passed.
    bool ActivateBuffCardNextTurn = false;   // Armed by another player's fall into a trap.
    bool StillActive = false;                // Still collects the other player's steps.
    int TurnCounter = 0;                     // Plays waited for the jump to the leader.

    bool operator==(const CardRuleState&) const = default;
};

/// The host creates and changes every card, and the joiner sees copies. Each device lays them out for itself.
class card final : public ui::parent_Windows_move, public net::Synced, public CardRuleState {
public:
    card(runtime::World& world, ui::Windows& windows, net::Engine& engine, const DeckSelection& selection);

    bool is(std::string_view type) const { return CardType == type; }
    bool has(Keyword keyword) const { return runtime::contains(CardFunction, keyword); }
    /// All the digits of the function text read together; 0 when there are none.
    int function_number() const;
    bool is_forbidden(std::string_view ForbiddenCards) const;

    bool in_hand_of(int player) const { return parent_player_number == player && !buff_card; }
    bool lasts_for(int player) const { return parent_player_number == player && buff_card; }
    bool on_board() const { return parent_player_number == the_board; }
    bool is_set_trap() const { return on_board() && is(card_types::Trap); }
    bool set_by(int player) const { return parent_player_number_last == player; }
    bool marks(int player) const;

    /// Stages the fields that travel, and sends them without waiting for their interval.
    void publish();
    /// Forgets the part that it had in the last draw and play.
    void clear_play_flags();

    /// What the rules read of it.
    const CardRuleState& rule_state() const { return *this; }

    int CardIdNumber = 0;                                   // Its own among the cards in play; travels.
    runtime::Handle<board_piece_zone> AffectPlayersInZone;  // Its stat, or the zone that it traps.

    // Each device's own.
    bool TweenAnimating = false;
    std::string CardValue = " ";  // What a duel reveals.
    runtime::Handle<card_value> LinkToValueObject;
    runtime::Sprite MyImage;

private:
    void create() override;
    void begin_step() override;
    void end_step() override;
    void draw(runtime::Canvas& canvas) override;

    void declare_groups();
    void look_for_photo();

    const DeckSelection& selection_;
    std::optional<std::uint64_t> tried_photo_size_;  // Spares decoding a damaged file at every step.
};

card* card_numbered(const runtime::World& world, int CardIdNumber);
card* board_weather(const runtime::World& world);

}  // namespace kestrelan::rules
