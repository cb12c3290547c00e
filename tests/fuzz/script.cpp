/*
 * Turns a fuzzer's bytes into deeds of an impostor against a running game. follow_script splits
 * the input into lines and hands them to a Performer, which picks the deed by the first character.
 * Arguments are read leniently: what can't be parsed becomes a default or drops the line, so that
 * arbitrary bytes still make a script. One budget of frames is shared by the whole script, and
 * after each frame everything drawn must fit into floats. raw_line and assorted_messages go the
 * other way, from packets to lines.
 */
#include "script.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "net/chat_handler.hpp"
#include "online/protocol.hpp"
#include "rules/cards/card.hpp"
#include "rules/turn/choices.hpp"
#include "runtime/bytes.hpp"
#include "runtime/text.hpp"

namespace kestrelan::fuzz {
namespace {

using namespace std::string_literals;

// Bounds the time that one input can take, however many "w" lines it has.
constexpr int most_frames = 6 * steps_per_second;
constexpr int last_frames = 3;
constexpr std::size_t long_text = 30'000;
// A backslash and an n, two characters, because a real line end would end the script's line.
const std::string escaped_line_end = "\\n";

std::optional<Kind> kind_of(char object) {
    if (object == 'p' || object == 'q') return Kind::player_piece;
    if (object == 'h' || object == 'i') return Kind::server_handler;
    if (object == 'o') return Kind::server_handler_old;
    return object >= '0' && object <= '9' ? std::optional(Kind::card) : std::nullopt;
}

// substr throws when it starts behind the end, so the count is cut: a line of one character has an
// empty rest.
std::string_view after(std::string_view text, std::size_t count) {
    return text.substr(std::min(count, text.size()));
}

std::string unescaped(std::string_view text) {
    return runtime::replace_all(std::string(text), escaped_line_end, "\n");
}

double number_in(std::string_view text) {
    return runtime::parse_number(text).value_or(0);
}

Vec2 point_in(std::string_view text) {
    return rules::parse_position(text).value_or(Vec2{});
}

// The number of lines comes first, then each line, all in base64: "a;b" is written as 2, "a", "b".
std::string table_block(std::string_view text) {
    const auto lines = runtime::split(text, ';');
    runtime::ByteWriter writer;
    writer.u16(std::uint16_t(lines.size()));
    for (const std::string_view line : lines) writer.text(line);
    return runtime::base64_encode(writer.bytes());
}

/// A real screen computes in floats.
bool can_be_drawn(const sim::Drawn& drawn) {
    // Written so that NaN fails as well, since it compares false with everything. 1e39 is a valid
    // double but too large for a float.
    const auto fits = [](double length) { return std::abs(length) <= std::numeric_limits<float>::max(); };
    return fits(drawn.box.x) && fits(drawn.box.y) && fits(drawn.box.width) && fits(drawn.box.height);
}

class Performer {
public:
    explicit Performer(support::Impostor& impostor) : impostor_(impostor) {}

    void perform(char deed, std::string_view rest) {
        switch (deed) {
            case 'r': return impostor_.send_plain(unescaped(rest));
            case 's': return impostor_.send_signed(unescaped(rest));
            case 'm': return move(rest);
            case 'b': return set_builtin(rest);
            case 'x': return impostor_.remove(std::string(rest));
            case 'c': return impostor_.say(expanded(rest));
            case 'a': return impostor_.answer(expanded(rest));
            case 't': return impostor_.answer(table_block(expanded(rest)));
            case 'k': return click(point_in(rest));
            // An unreadable count means one frame. With 10 frames left, "w 20" runs 10 and a later
            // "w" runs none.
            case 'w': return run(std::min(runtime::parse_whole(rest, 1, most_frames).value_or(1), frames_left_));
            // Any other character is taken for an object's, and the line is dropped when there is
            // no such object.
            default: return set_variable(deed, rest);
        }
    }

    void run(int frames) {
        for (int frame = 0; frame < frames; ++frame, --frames_left_) {
            impostor_.run();
            assert(std::ranges::all_of(impostor_.victim().device.screen().drawn(), can_be_drawn));
        }
    }

private:
    void set_variable(char object, std::string_view assignment) {
        // The first sign decides, so a text may hold further ones: "p a=b:c" sets a to "b:c".
        const std::size_t sign = assignment.find_first_of("=:");
        if (!kind_of(object) || sign == std::string_view::npos) return;
        const std::string text = expanded(after(assignment, sign + 1));
        // The character itself serves as the object's id, which keeps "p" and "q" apart although
        // they are of one kind.
        impostor_.set(*kind_of(object), {object}, std::string(assignment.substr(0, sign)),
                      assignment[sign] == '=' ? net::Value(text) : number_in(text));
    }

    void move(std::string_view rest) {
        // Skips the object's character and the space: "p 10,20" leaves "10,20".
        const Vec2 to = point_in(after(rest, 2));
        send_builtins(rest, net::Datatype::builtin_position, {{"x", to.x}, {"y", to.y}});
    }

    void set_builtin(std::string_view rest) {
        const std::size_t colon = rest.find(':');
        // "p speed:2" gives the name "speed" and the number 2. Without a colon, colon + 1 wraps to
        // 0 and the whole rest is read as the number, usually as 0.
        const net::NamedValue property{std::string(after(rest.substr(0, colon), 2)), number_in(after(rest, colon + 1))};
        for (const auto group : {net::Datatype::builtin_basic, net::Datatype::builtin_physics}) {
            send_builtins(rest, group, {property});  // The group that lacks it goes out empty.
        }
    }

    void send_builtins(std::string_view rest, net::Datatype group, std::vector<net::NamedValue> values) {
        // front() needs a character, so the empty rest is sorted out first.
        const auto kind = rest.empty() ? std::nullopt : kind_of(rest.front());
        if (kind) impostor_.send_values(*kind, {rest.front()}, group, std::move(values));
    }

    void click(Vec2 at) {
        if (Rect::at({}, frame_size).contains(at)) impostor_.victim().device.controls().click(at);
    }

    std::string expanded(std::string_view written) const {
        // The card's number is filled in before the repetition, so "~$card" repeats the number.
        std::string text = runtime::replace_all(unescaped(written), "$card", std::to_string(joiners_card()));
        // A lone "~" stays as it is: with nothing to repeat, the loop below would never end.
        if (text.size() < 2 || text.front() != '~') return text;
        std::string repeated;
        while (repeated.size() < long_text) repeated.append(text, 1);
        return repeated;
    }

    int joiners_card() const {
        // The script may have ended the victim's game by now, and then its world isn't asked.
        if (!impostor_.victim().running()) return rules::no_card;
        const auto* held = impostor_.victim().world().all<rules::card>().find(
            [](const rules::card& card) { return card.in_hand_of(rules::joining_player); });
        return held ? held->CardIdNumber : rules::no_card;
    }

    support::Impostor& impostor_;
    int frames_left_ = most_frames;
};

}  // namespace

void follow_script(support::Impostor& impostor, std::string_view script) {
    impostor.victim().longest_pondering = 0;
    Performer performer(impostor);
    for (const std::string_view line : runtime::split(script, '\n')) {
        // The second character is skipped unread, whatever it is.
        if (!line.empty()) performer.perform(line.front(), after(line, 2));
    }
    // Runs even when the budget is used up, so that the last deeds still meet a few frames of the
    // game.
    performer.run(last_frames);
}

std::string raw_line(char deed, std::string_view bytes) {
    // unescaped undoes this, provided that the bytes don't already hold a backslash followed by an
    // n.
    return deed + " "s + runtime::replace_all(std::string(bytes), "\n", escaped_line_end) + '\n';
}

std::string assorted_messages() {
    using namespace net;
    using enum SignedCommand::Command;
    const std::string owner = "IMPOSTOR-1";
    const auto game_room = RoomNumber(Room::zelt_rom_demo);
    const Message messages[] = {
        GlobalSync{{{"music_mode", Datatype::u8, 3.0}, {"motto", Datatype::string, "Onwards"}}},
        VarGroupPacket{"3", owner, game_room, "numbers", 3, true, 0.5, Datatype::f16, {{"CardSteps", 2.0}}},
        ChatPacket{"talk", "", owner + chat_separator + "Hello"},
        PlayerConnected{"STRANGER-3"},
        PlayerDisconnected{owner},
        ServerGreetings{"SOMEBODY-1"},
        PleaseResync{},
        RoomChange{1},
        RoomChange{game_room},
        SignedCommand{request, 0},
        SignedCommand{miss, 40},
        Envelope{42, "d"},
    };
    std::string script;
    // Each message goes out bare and in an envelope, so both ways of receiving it are tried.
    for (const Message& message : messages) script += raw_line('r', encode(message)) + raw_line('s', encode(message));
    script += raw_line('r', online::message(online::Code::CLIENT_DATAREQUEST)) + "w 7\n";
    // The kick and the farewell come after the seven frames, so the game has already run with the
    // messages before them.
    return script + raw_line('s', encode(KickRequest{})) + raw_line('s', encode(Bye{})) +
           raw_line('r', encode(ClientGreetings{version, Config{}.gamename}));
}

}  // namespace kestrelan::fuzz
