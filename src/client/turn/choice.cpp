/*
 * Runs the choice as a small state machine whose state is flags on the piece: SelectACard opens
 * the cards and SelectBoardPiece the zones. After a reset, collect runs frame by frame until both
 * are off. Extra cards and zones gather in the temporary lists and are staged together at the end,
 * while the main card is set as soon as it is chosen.
 */
#include "client/turn/choice.hpp"

#include "rules/cards/keywords.hpp"

namespace kestrelan::client {
namespace {

using rules::card;

// A card that is already part of the play drops out here, so it can't be taken twice.
bool is_eligible(const Turn& turn, const card& candidate) {
    return candidate.in_hand_of(turn.me()) && candidate.CardIdNumber != turn.piece.SelectedCardNumber &&
           !rules::lists_card(turn.piece.SelectedCardNumberExtras_temp, candidate.CardIdNumber);
}

bool is_allowed(const Turn& turn, const card& candidate) {
    return is_eligible(turn, candidate) && !candidate.is_forbidden(turn.referee.ForbiddenCards);
}

void add_to_play(rules::player_piece& piece, const card& chosen) {
    if (piece.SelectedCardNumber == rules::no_card) {
        piece.set(piece.SelectedCardNumber, chosen.CardIdNumber);
    } else {
        rules::append_card_number(piece.SelectedCardNumberExtras_temp, chosen.CardIdNumber);
    }
}

void invite_extra_cards(const Turn& turn, const card& chosen) {
    if (turn.referee.RulesApply != 1) return;
    for (card& other : turn.world.all<card>()) {
        // The chosen card has been added to the play by now, so this leaves it out and it can't
        // invite itself.
        if (!is_allowed(turn, other)) continue;
        // The choice reopens only if some other card is allowed; otherwise the play can be
        // completed without an extra one.
        if (chosen.has(rules::keyword::rule_place_extra_card)) turn.piece.SelectACard = true;
        if (chosen.has(rules::keyword::rule_place_all_cards)) other.ComboCard = true;
    }
}

bool owes_a_card(const Turn& turn) {
    // Looks at the cards themselves instead of keeping a tally, so a marked card that leaves the
    // game is no longer owed.
    return turn.world.all<card>().find([](const card& other) { return other.ComboCard; }) != nullptr;
}

}  // namespace

void Choice::reset(const Turn& turn) const {
    rules::player_piece& piece = turn.piece;
    piece.set(piece.SelectedCardNumber, rules::no_card);
    piece.set(piece.SelectedCardNumberExtras, rules::not_ready);
    piece.set(piece.PositionsWalkedOnTheBoard, rules::not_ready);
    piece.set(piece.SelectedBoardPieces, rules::not_ready);
    piece.SelectedCardNumberExtras_temp.clear();
    piece.SelectedBoardPieces_temp.clear();
    piece.SelectACard = true;
    piece.AutoSelectFirstCard = first_card_is_automatic_;
    piece.SelectBoardPiece = false;
    piece.LinkToCardNumber = {};
    piece.WaitForServer = false;
}

bool Choice::collect(const Turn& turn) {
    rules::player_piece& piece = turn.piece;
    if (piece.SelectACard) collect_cards(turn);
    // Checked after the cards, so a card chosen in this frame can have its zone offered in the
    // same frame.
    if (piece.SelectBoardPiece) collect_zone(turn);
    // An open zone question comes first. Once it is answered, the cards still owed reopen the
    // choice, and the next frame offers them.
    if (!piece.SelectBoardPiece && owes_a_card(turn)) piece.SelectACard = true;
    if (piece.SelectBoardPiece || piece.SelectACard) return false;

    piece.set(piece.SelectedCardNumberExtras, piece.SelectedCardNumberExtras_temp);
    piece.set(piece.SelectedBoardPieces, piece.SelectedBoardPieces_temp);
    return true;
}

// The visit goes on after a card is chosen, so one press takes every card of a stack.
void Choice::collect_cards(const Turn& turn) {
    for (card& candidate : turn.world.all<card>()) {
        // Choosing clears AutoSelectFirstCard, so one card at most is taken this way, the first
        // eligible one in the visit.
        const bool automatic = turn.piece.AutoSelectFirstCard && is_eligible(turn, candidate);
        // Offering a card also marks it as pressable, so the check for an allowed card has to come
        // before it.
        if (automatic || (is_allowed(turn, candidate) && turn.offer(candidate))) choose(turn, candidate);
    }
}

void Choice::choose(const Turn& turn, card& chosen) {
    rules::player_piece& piece = turn.piece;
    piece.AutoSelectFirstCard = false;
    // Closed before the invitation below, which may open it again for an extra card.
    piece.SelectACard = false;
    add_to_play(piece, chosen);
    invite_extra_cards(turn, chosen);
    if (present(turn, chosen)) {
        piece.SelectBoardPiece = true;
        piece.LinkToCardNumber = chosen;
    }
    // Settles what a marked card owed; left set, it would make collect reopen the card choice
    // again and again.
    chosen.ComboCard = false;
}

void Choice::collect_zone(const Turn& turn) const {
    rules::player_piece& piece = turn.piece;
    if (!piece.LinkToCardNumber) {
        piece.SelectBoardPiece = false;  // The card has left the game, and its question with it.
        return;
    }
    for (rules::board_piece_zone& zone : turn.world.all<rules::board_piece_zone>()) {
        const auto position = position_to_send(zone);
        if (!position || !turn.offer(zone)) continue;
        // Stored with the number of the card that asked, since several cards of one play can each
        // have a zone.
        rules::append_board_choice(piece.SelectedBoardPieces_temp, {piece.LinkToCardNumber->CardIdNumber, *position});
        mark_chosen(zone);
        piece.SelectBoardPiece = false;
    }
}

}  // namespace kestrelan::client
