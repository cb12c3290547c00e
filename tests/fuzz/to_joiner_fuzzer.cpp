// What a host may send to a joiner in mid-game. The input's first byte says whether the joiner has the deck already.
#include "app/rooms/board_map.hpp"
#include "decks/sharing/transfer/file_chunk.hpp"
#include "rules/turn/choices.hpp"
#include "script.hpp"
#include "sim/device.hpp"
#include "target.hpp"

namespace kestrelan::fuzz {
namespace {

// Plays a host's messages to a joiner that is in the game room. A seed is one byte for the deck, a
// line break and a script, which the helpers build line by line: cards first, then the statuses
// that lead the joiner through a turn. Order matters in a script, as a status makes the joiner use
// values that earlier lines have set. The run strips the first byte and hands the rest to the
// script player.
support::DeckPlan small_deck() {
    return support::deck({"Speed"}, {{.name = "Hare", .values = "9", .picture = support::test_picture(1, 2, 2)}});
}

std::string place(std::size_t index, char separator = ',') {
    return rules::position_text(app::board_places().at(index), separator);
}

std::string card(char number, char owner, const std::string& type, const std::string& function) {
    std::string script;
    for (const std::string& line :
         {std::string("CardIdNumber:") + number, std::string("parent_player_number:") + owner, "CardType=" + type,
          "CardFunction=" + function, std::string("CardDesc=9,2"), std::string("CardDBID:1")}) {
        // Puts the card's number before each line, so card('1', '2', "Walk", "") starts with "1
        // CardIdNumber:1" and "1 parent_player_number:2". The parentheses make a string first,
        // since adding two chars would give an int.
        script += number + (' ' + line) + '\n';
    }
    return script;
}

std::string answers(std::initializer_list<const char*> names) {
    std::string script;
    for (const std::string name : names) script += "h server_status=" + name + "\nw 2\n";
    return script;
}

const std::string arrival =
    "h serverDBFilenameTag=TESTDECK\nh CardStats=Speed,Size\np my_player_number:1\np under_status=none\nw 4\n";

/// Until the joiner is to choose.
std::string start_of_turn() {
    // The list names card 1, so a script sends that card before it calls this.
    return "h player_turn_index:2\n" + answers({"ResetWhenNewTurn2"}) +
           "h NewCardsForPlayer=1\nh ForbiddenCards=\nh RulesApply:1\nw 1\n" + answers({"GiveNewCards2"}) +
           "h NewCardsForPlayer=none\n" + answers({"ResetAll2", "SetNewCardsInfo2", "SelectCard2"});
}

// Sets the values of a finished comparison but no server_status: the caller adds a
// WaitForReciveSelectedCard answer after it, when the values are in place.
std::string results(const std::string& abilities, const std::string& jump) {
    return "h PlayedCardsUsed=1\nh TrapCardsUsed=\nh ComboCardsUsed=\nh SpecialCardsUsed=2\nh AllowSpecialAbilities=" +
           abilities + "\nh AutoSetPosTo=" + jump +
           "\nh AllowSteps:2\nh GotAntiTrapCard:0\np under_status=WaitForReciveSelectedCard\n";
}

std::string duel() {
    return card('1', '2', "Walk", "choose_stats_number") + card('2', '1', "Walk", "") + "2 buff_card:1\n" +
           results("winner2 existingvalue2 myvalue9 statnameSpeed animate_as_round_done firstplayer0 secondplayer2",
                   "");
}

std::string walk() {
    return card('1', '2', "Walk", "rule_place_extra_card") + card('2', '0', "Trap", "choose_board_piece_to_set_trap") +
           "2 AffectPlayersInZoneData=" + place(1) + "\nm p " + place(2) + "\n" + start_of_turn() +
           results("use_others_place", "") +
           answers({"WaitForReciveSelectedCard2", "AnimateRemoveTrapCards2", "WalkSteps2"}) + "w 70\n" +
           answers({"GotTraped2", "NoMoreStepsLeft2"}) + "h NewCardsForPlayer=\n" +
           answers({"RefillCards2", "SetRefilledCardsInfo2", "AllDoneTimeToEndTurn2", "YouWon2"});
}

// Takes the picture's size and first chunk from a deck that is really installed, so that the
// announced size agrees with the file. The name must be that of the installed picture, because its
// size is read without a check.
std::string download() {
    sim::Device host;
    support::install_deck(host, small_deck());
    const std::string name = "TESTDECK1.png";
    return "t id,name,desc;1,stats,Speed;2,filenametag,TESTDECK;3,deckname,Den\nw 1\n"
           "t id,name,type,desc,function,steps,indeck,onside,first_player,second_player;"
           "1,Hare,Walk,9,,0,1,0,0,0;3,Fox,Walk,5,,0,1,0,0,0\nw 2\na 2," +
           std::to_string(*host.files().size(name)) + "\nw 1\n" +
           raw_line('a',
                    decks::bin_file_to_array(host.files(), name, 0, decks::chunk_size, decks::ChunkForm::characters)) +
           "w 1\na\nw 3\na 0\n";
}

}  // namespace

// The seed that starts with "0" is the one that downloads the deck. The fourth names card 2 in its
// results without having sent it, and ends with numbers far out of range.
std::vector<std::string> seeds() {
    return {"1\n" + arrival + duel() + answers({"WaitForReciveSelectedCard1"}) + "x 2\nx h\ni turn_counter:1\n",
            "1\n" + arrival + card('1', '2', "Walk", "choose_stats_number") + start_of_turn() + "w 50\n" + duel() +
                answers({"WaitForReciveSelectedCard2"}),
            "1\n" + arrival + walk(),
            "1\n" + arrival + card('1', '2', "Walk", "") + start_of_turn() + results("", place(5, ':')) +
                answers({"WaitForReciveSelectedCard2", "ServerSayEndTurn2"}) +
                "k 240,38\nb 1 image_xscale:1e38\nh CardStats=~a,\n1 CardDesc=~1e300,\no turn_counter:1\n",
            "0\n" + arrival + download(),
            "1\n" + arrival + assorted_messages()};
}

void run(std::string_view input) {
    if (input.empty()) return;
    static const std::optional<support::DeckFiles> deck(small_deck()), none;  // Its picture takes long to make.
    // Only the lowest bit counts: '1' is 49 and gives the joiner the deck, '0' is 48 and gives it
    // none, and any other byte falls to one of the two.
    support::Impostor host(support::Impostor::Role::host, input[0] & 1 ? deck : none);
    follow_script(host, input.substr(1));
}

}  // namespace kestrelan::fuzz
