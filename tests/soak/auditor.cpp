/*
 * Follows a match frame by frame and throws a Fault as soon as the referee departs from a
 * reckoning made here from the deck plan and the host's world. watch() drives it: a changed turn
 * counter or status sets off its checks once, and the choice and the goal are noted afterwards,
 * for answers in later frames. A play leaves spoils_, due_to_play_ and counts_ behind, against
 * which later passes, plays, turn changes and wins are held. The joiner is compared with the host
 * in the play it shows, its cards, its pictures and the final screens.
 */
#include "auditor.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

#include "rules/board/board.hpp"
#include "rules/deck/game_deck.hpp"
#include "rules/turn/player_piece.hpp"

namespace kestrelan::soak {
namespace {

using rules::card;
using rules::Status;
using rules::Verdict;

// The longest honest wait is a download over a bad link, begun again by a joiner who dropped out.
constexpr int longest_wait = 600 * steps_per_second;
constexpr int most_turns = 2000;

// The condition is a plain argument, so a std::exchange or ++ inside it takes effect whether the
// check passes or not, and several callers count on that.
void require(bool holds, std::string_view fault) {
    if (!holds) throw Fault(std::string(fault));
}

std::vector<rules::CardRecord> piles_of(const runtime::World& host) {
    return rules::deck_cards(host.first<rules::DB>()->deck);
}

int owner_of(const rules::CardRecord& record) {
    require(record.first_player + record.second_player == 1, "a record belongs to both players, or to neither");
    return record.first_player ? 1 : 2;
}

// Stats count from 1: in "2,tall,-3," stat 1 is 2 and stat 3 is -3. atof makes 0 of text without a
// number, so stat 2 counts as 0, and a stat beyond the list throws from at().
double value_of(const support::CardPlan& plan, int stat) {
    return std::atof(std::string(runtime::split(plan.values, ',').at(std::size_t(stat - 1))).c_str());
}

std::string results_of(const rules::server_handler& referee) {
    return fmt::format("{};{};{}", referee.PlayedCardsUsed, referee.AllowSpecialAbilities, referee.AllowSteps);
}

/// What the cards, the piles and the pieces are, whichever copy of a card is where.
std::string table_of(const runtime::World& host) {
    // Sorted, with duplicates kept, so the order of the world's cards makes no difference.
    // CardIdNumber is left out, since two copies of a card that change places must still give the
    // same table.
    std::multiset<std::string> cards;
    for (const card& seen : host.all<card>()) {
        cards.insert(fmt::format("{}:{}:{}:{}", seen.CardDBID, seen.parent_player_number, seen.buff_card,
                                 seen.parent_player_number_last));
    }
    std::string table;
    for (const std::string& seen : cards) table += seen + " ";
    for (const rules::CardRecord& record : piles_of(host)) {
        table += fmt::format("| {}:{}:{}:{} ", record.id, record.indeck, record.onside, owner_of(record));
    }
    for (const auto& piece : host.all<rules::player_piece>()) {
        table += fmt::format("| {}@{},{} ", piece.my_player_number, piece.x, piece.y);
    }
    return table;
}

auto cards_in(const runtime::World& world) {
    std::multiset<std::tuple<int, int, int, int, std::string>> cards;
    for (const card& seen : world.all<card>()) {
        cards.emplace(seen.CardIdNumber, seen.CardDBID, seen.parent_player_number, seen.buff_card, seen.CardText);
    }
    return cards;
}

}  // namespace

// Holds references only, so the match and the deck must outlive it, and the host's world must have
// its server_handler already. host_ has to stay declared before referee_, which is found through
// it.
Auditor::Auditor(support::Match& match, const support::DeckPlan& deck)
    : match_(match), deck_(deck), host_(match.host().world()), referee_(*host_.first<rules::server_handler>()) {}

void Auditor::watch() {
    require(match_.host().in_game_room() && &match_.host().world() == &host_, "the host has left the game");
    // A new turn comes before a new status because it clears turn_taken_. The other way round, a
    // play arriving in the same frame would count as a second one in the old turn.
    if (referee_.turn_counter != turn_) check_turn_passed();
    if (referee_.server_status != answer_) check_answer();
    note_choice();
    note_arrival();
    check_joiner_shows_this_play();
    require(match_.frames() - answered_at_ < longest_wait, "the game has stalled");
}

void Auditor::check_turn_passed() {
    // The counter may rise by just one at a time: turn 1 belongs to player 2, turn 2 to player 1.
    require(referee_.turn_counter == ++turn_ && referee_.player_turn_index == turn_ % 2 + 1, "turns do not alternate");
    require(std::exchange(turn_taken_, false), "a turn was lost");
    require(turn_ < most_turns, "the game goes on for ever");
    // Called once a turn, since each call also adds a table to the list.
    came_round_ = has_come_round();
    if (!spoils_) return;
    // By the time the turn passes the duel must be settled: the record of either card at stake has
    // to belong to the winner.
    for (const rules::CardRecord& record : piles_of(host_)) {
        const bool was_at_stake = std::ranges::count(spoils_->records, record.id) > 0;
        require(!was_at_stake || owner_of(record) == spoils_->winner, "a duel's winner did not get both cards");
    }
    spoils_.reset();
}

void Auditor::check_answer() {
    answer_ = referee_.server_status;
    answered_at_ = match_.frames();
    check_no_card_lost_or_doubled();

    const rules::Answer answer = referee_.answer();
    if (answer.verdict == Verdict::YouWon) require(deserves_to_win(answer.player), "the wrong player has won");
    if (answer.verdict == Verdict::ServerSayEndTurn) check_pass(answer.player);
    if (answer.status == Status::WaitForReciveSelectedCard) check_play(answer.player);
}

void Auditor::check_pass(int player) {
    // An end of turn after a play only closes that turn, and a duel's loser may be passed over
    // while its winner is still due. Any other pass has to be forced, with no card of an allowed
    // type in the hand.
    if (std::exchange(turn_taken_, true) || due_to_play_ == rules::opponent_of(player)) return;
    due_to_play_ = rules::nobody;
    const auto is_playable = [&](const card& held) {
        return held.in_hand_of(player) && held.CardType != referee_.ForbiddenCards;
    };
    require(!host_.all<card>().find(is_playable), "a player who could play was passed over");
}

void Auditor::check_play(int player) {
    require(!std::exchange(turn_taken_, true), "a turn was taken twice");
    require(due_to_play_ != rules::opponent_of(player), "a duel's loser played before its winner");
    const card* played = rules::card_numbered(host_, choice_.card);
    require(played && played->in_hand_of(player), "a player chose a card that was not in the hand");

    // Steps or a set position can move the pieces on, so tables seen before them no longer count
    // towards a repetition.
    if (referee_.AllowSteps > 0 || !referee_.AutoSetPosTo.empty()) tables_.clear();
    last_results_ = results_of(referee_);
    // Stored before the duel is checked and kept after it, because this card may be the defender
    // in a later duel, where its own stat decides the bonus.
    stat_of_card_[choice_.card] = choice_.stat;
    spoils_ = check_duel(*played);
    due_to_play_ = spoils_ ? spoils_->winner : rules::nobody;
    // Has to follow spoils_, since count_cards() credits both cards of a duel to its winner.
    counts_ = count_cards();
    require(rules::parse_abilities(referee_.AllowSpecialAbilities).counts == counts_, "the cards were miscounted");
}

std::optional<Auditor::Spoils> Auditor::check_duel(const card& attacker) {
    const auto announced = rules::parse_abilities(referee_.AllowSpecialAbilities).duel;
    const card* defender =
        host_.all<card>().find([&](const card& lying) { return lying.buff_card && stat_of_card_[lying.CardIdNumber]; });
    const bool skipped = referee_.PlayedCardsUsed.empty();
    if (skipped || !defender || !choice_.stat) {
        require(!announced, "there was a duel without two stat cards");
        return std::nullopt;
    }

    // The attacker's stat decides for both cards, and a defender played on that same stat gets one
    // more. With 3 against 3 the defender then wins by 4 to 3; on different stats the tie goes to
    // the attacker.
    const int bonus = stat_of_card_[defender->CardIdNumber] == choice_.stat ? 1 : 0;
    const double attack = value_of(plan_of(attacker.CardDBID), choice_.stat);
    const double defence = value_of(plan_of(defender->CardDBID), choice_.stat) + bonus;
    const int winner = (attack >= defence ? attacker : *defender).parent_player_number;
    const std::string& stat = deck_.stats.at(std::size_t(choice_.stat - 1));
    require(announced == rules::DuelOutcome{winner, stat, attack, defence}, "a duel went against the reckoning");
    ++duels_;
    return Spoils{winner, attacker, defender, {attacker.CardDBID, defender->CardDBID}};
}

// Noted ahead of the answer, since the piece can be gone by then.
void Auditor::note_choice() {
    const auto* piece = rules::piece_of(host_, referee_.player_turn_index);
    if (turn_taken_ || !piece || !piece->choice_has_arrived() || piece->status() != Status::WaitForReciveSelectedCard) {
        return;
    }
    // Starts again from stat 0, so a choice that matches no zone counts as one without a stat.
    choice_ = {piece->SelectedCardNumber};
    for (const auto& zone : host_.all<rules::board_piece_zone>()) {
        // Card 12 on the zone at 3, 4 gives "12,3,4"; if the selection ends so, that zone's
        // AwayFromStart is the number of the stat.
        const std::string entry = fmt::format("{},{},{}", choice_.card, zone.org_x, zone.org_y);
        if (piece->SelectedBoardPieces.ends_with(entry)) choice_.stat = zone.AwayFromStart;
    }
}

void Auditor::note_arrival() {
    const auto* piece = rules::piece_of(host_, referee_.player_turn_index);
    const auto* goal = host_.first<rules::board_stop>();
    at_goal_ = piece && length(piece->position() - goal->position()) < 1 ? piece->my_player_number : rules::nobody;
}

void Auditor::check_no_card_lost_or_doubled() {
    for (const rules::CardRecord& record : piles_of(host_)) {
        const auto in_play = std::ranges::count(host_.all<card>(), record.id, &card::CardDBID);
        // Of 2 copies with 1 in play, the piles must hold 1. indeck is checked by itself too,
        // because -1 there and 3 in play would also add up to 2.
        require(record.indeck >= 0 && record.indeck + record.onside + in_play == plan_of(record.id).copies,
                "a card was lost or doubled");
    }
}

rules::CardCounts Auditor::count_cards() {
    std::map<int, int> cards;
    for (const rules::CardRecord& record : piles_of(host_)) cards[owner_of(record)] += record.indeck + record.onside;
    for (const card& in_play : host_.all<card>()) {
        // Cards at stake count for the winner even while parent_player_number still names the
        // loser. They are told by address, as other copies can share their CardDBID.
        const bool at_stake = spoils_ && (&in_play == spoils_->attacker.get() || &in_play == spoils_->defender.get());
        ++cards[at_stake ? spoils_->winner : in_play.parent_player_number];
    }
    return {cards[1], cards[2]};
}

bool Auditor::deserves_to_win(int player) {
    const int loser = rules::opponent_of(player);
    if (at_goal_ == player || (counts_ && counts_->of(loser) == 0)) return true;

    const rules::CardCounts counts = count_cards();
    const bool more_cards = counts.of(player) > counts.of(loser);
    const bool tie_at_turn = counts.of(player) == counts.of(loser) && loser == referee_.player_turn_index;
    // Once a table repeats, the larger count wins and a tie goes against the player at turn: at 5
    // to 5 in player 1's turn, player 2 deserves it.
    if (came_round_ && (more_cards || tie_at_turn)) return true;

    const auto can_be_drawn = [](const rules::CardRecord& record) {
        return record.indeck + record.onside > 0 && record.type != "Weather";
    };
    const auto is_held = [](const card& in_play) { return !in_play.on_board() && !in_play.buff_card; };
    // The game is stuck when the piles hold nothing but Weather and no card is off the board
    // except buffs. A tie then satisfies the check for either player.
    const bool dead_end = std::ranges::none_of(piles_of(host_), can_be_drawn) && !host_.all<card>().find(is_held);
    return dead_end && count_cards().of(player) >= count_cards().of(loser);
}

/// Whether the table at the start of this turn, whoever's it is, was there at the start of an earlier one, with no
/// step allowed between.
bool Auditor::has_come_round() {
    const std::string table = fmt::format("{} | {}", referee_.player_turn_index, table_of(host_));
    const bool seen = std::ranges::count(tables_, table) > 0;
    // Added after the search, or each table would find itself.
    tables_.push_back(table);
    return seen;
}

void Auditor::check_joiner_shows_this_play() {
    support::Player& joiner = match_.joiner();
    const auto* piece = joiner.in_game_room() ? rules::piece_of(joiner.world(), rules::joining_player) : nullptr;
    const bool shows_play = piece && piece->under_status == rules::barrier::play_shown;
    // Checks once, in the frame where the joiner reaches play_shown. The exchange stands first so
    // that the state is remembered even when nothing is checked, and leaving the room makes the
    // check ready again.
    if (std::exchange(joiner_shows_play_, shows_play) || !shows_play) return;
    const auto* copy = joiner.world().first<rules::server_handler>();
    require(copy && results_of(*copy) == last_results_, "the joiner showed another play than the last");
}

void Auditor::check_result() {
    const rules::Answer answer = referee_.answer();
    support::Player& winner = answer.player == rules::hosting_player ? match_.host() : match_.joiner();
    support::Player& loser = answer.player == rules::hosting_player ? match_.joiner() : match_.host();
    require(winner.shows("Winner") && !winner.shows("Loser") && loser.shows("Loser") && !loser.shows("Winner"),
            "the screens disagree on the winner");
    check_pictures();
}

bool Auditor::cards_agree() {
    return match_.joiner().in_game_room() && cards_in(match_.joiner().world()) == cards_in(host_);
}

/// A download may give up on a picture, but never keeps a wrong one.
void Auditor::check_pictures() {
    // While a download is still under way its pictures may be unfinished, so nothing is compared.
    if (match_.joiner().world().exists(Kind::download_deck)) return;
    const auto& originals = match_.host().device.files().contents;
    for (const auto& [name, content] : match_.joiner().device.files().contents) {
        if (!name.ends_with(".png")) continue;
        require(originals.contains(name) && originals.at(name) == content, "a picture was damaged on its way");
    }
}

}  // namespace kestrelan::soak
