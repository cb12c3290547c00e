// One side is the real game, and the test speaks for the other.
#include "decks/sharing/transfer/download_box.hpp"
#include "rules/referee/server_handler.hpp"
#include "runtime/bytes.hpp"
#include "sharing.hpp"

namespace kestrelan::decks {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Takes a player's side of the channel away from its game, as soon as that is in the game room.
class Puppet {
public:
    // The wait comes first because download_of() answers nullptr outside the game room, and a
    // download would then be left running. Once the game's own zelt_rpc is destroyed, the chat
    // handler made here hears the calls in its place.
    Puppet(support::Match& match, support::Player& player) : player_(player) {
        EXPECT_TRUE(match.run_until([&] { return player.in_game_room(); }));
        if (auto* download = download_of(player)) download->destroy();
        player.world().first<zelt_rpc>()->destroy();
        player.hands_off = true;
        chat_.emplace(player.state().zelt_object).mp_syncAsChatHandler("RPC");
    }

    void say(std::string_view text) {
        const net::Engine& engine = player_.state().zelt_object;
        for (const std::string& hash : engine.zelt_getPlayers()) {
            if (hash != engine.playerhash()) chat_->mp_chatSend(text, hash);
        }
    }
    std::vector<std::string> heard() {
        std::vector<std::string> texts;
        while (const auto message = chat_->take_message()) texts.emplace_back(net::zelt_chatGetMessage(*message));
        return texts;
    }

private:
    support::Player& player_;
    std::optional<net::ChatHandler> chat_;
};

std::string block_of(const std::vector<std::string>& lines) {
    runtime::ByteWriter writer;
    writer.u16(std::uint16_t(lines.size()));
    for (const std::string& line : lines) writer.text(line);
    return runtime::base64_encode(writer.bytes());
}

struct HostileJoiner : testing::Test {
    HostileJoiner() { match.run(30); }

    std::vector<std::string> answers_to(std::string_view text) {
        joiner.say(text);
        match.run(2);
        return joiner.heard();
    }
    // An answer has two arguments, the id of the call and then the result, hence index 1. at(0)
    // throws when no answer came, which fails the test.
    std::string result_of(Procedure procedure, const std::string& argument) {
        return net::text_of(decode_call(answers_to(encode({"id", procedure, {argument}})).at(0))->arguments[1]);
    }

    support::Match match{woodland()};
    Puppet joiner{match, match.joiner()};
    sim::Files& files = match.host().device.files();
};

TEST_F(HostileJoiner, AnHonestCallIsAnsweredInTheseWords) {
    const auto call = [](const std::string& script, const std::string& argument) {
        return R"({"id":"0aB;y^12","script":")" + script + R"(","argument_count":1.0,"argument0":)" + argument + "}";
    };
    // An answer is itself a call, of zeltrpc_callback with an empty id; the id that it answers
    // travels as argument0. ElementsAre with one element also demands that nothing else was said.
    const auto answer = [](const std::string& result) {
        return ElementsAre(R"({"argument0":"0aB;y^12","argument1":")" + result +
                           R"(","argument_count":2,"id":"","script":"zeltrpc_callback"})");
    };
    // 600 bytes fill one chunk exactly, and three are left for the next. Those three are edge
    // cases of the encoding, which sends a byte as the character one higher: 0 becomes U+0001,
    // 0x1e becomes U+001F and 0xff becomes U+0100, so the zero character does not occur.
    files.contents["TESTDECK3.png"] = std::string(600, '@') + "\0\x1e\xff"s;

    EXPECT_THAT(answers_to(call("send_file", R"("TESTDECK3.png")")), answer("2,603"));
    EXPECT_THAT(answers_to(call("send_file", R"("TESTDECK3.png")")), answer("3,603"));
    // Each box keeps its own place: reading box 3 in between does not move box 2 on. The second
    // read of box 2 gives the last 3 bytes, and the third an empty text for the end.
    EXPECT_THAT(answers_to(call("send_box", R"("2")")), answer(std::string(600, 'A')));
    EXPECT_THAT(answers_to(call("send_box", "3")), answer(std::string(600, 'A')));
    EXPECT_THAT(answers_to(call("send_box", R"("2")")), answer("\\u0001\\u001fĀ"));
    EXPECT_THAT(answers_to(call("send_box", R"("2")")), answer(""));

    // The number of lines comes first, low byte first, then each line with a zero byte after it.
    // The s suffix keeps those zeros in the string. The literals are split after them because \0
    // followed by the digit 1 would be read as the octal escape \01.
    std::string block = "\x04\0id,name,desc\0"s + "1,stats,\"Größe,Tempo\"\0"s + "2,filenametag,TESTDECK\0"s +
                        "3,deckname,Test deck\0"s;
    block.resize(256);
    EXPECT_THAT(answers_to(call("send_current_db", R"("data")")), answer(runtime::base64_encode(block)));
}

TEST_F(HostileJoiner, GetsNoFileButThePicturesOfTheDeckInPlay) {
    for (const char* name : {"deck1.gdb", "decks_db.gdb", "OTHERONE1.png", "TESTDECK2.png", "TESTDECK01.png",
                             "./TESTDECK1.png", "../TESTDECK1.png", "/etc/passwd", ""}) {
        // The file is put on the host first, so that a refusal cannot come from its absence.
        // TESTDECK2.png would be the picture of the removed card.
        files.contents.try_emplace(name, "secret");
        EXPECT_EQ(result_of(Procedure::send_file, name), "0") << name;
    }
}

TEST_F(HostileJoiner, GetsNoAnswerToAnythingElse) {
    // Each text differs in some way from a call that is answered: another table or script, a wrong
    // number or type of arguments, an answer to nothing asked, or no call object at all. Silence
    // is expected, not a "0".
    for (const char* text : {
             R"({"id":"a","script":"send_current_db","argument_count":1,"argument0":"decks"})",
             R"({"id":"a","script":"game_end","argument_count":1,"argument0":"cards"})",
             R"({"id":"a","script":"send_box","argument_count":2,"argument0":"2","argument1":"2"})",
             R"({"id":"a","script":"send_box","argument_count":1})",
             R"({"id":"a","script":"send_box","argument_count":1,"argument0":["2"]})",
             R"({"id":"","script":"zeltrpc_callback","argument_count":2,"argument0":"a","argument1":"b"})",
             R"(["send_box"])",
             "{",
         }) {
        EXPECT_THAT(answers_to(text), IsEmpty()) << text;
    }
}

TEST_F(HostileJoiner, KeepsOnlyAFewBoxesOpenAndNoneForLong) {
    for (int i = 0; i < 200; ++i) joiner.say(encode({"id", Procedure::send_file, {"TESTDECK1.png"}}));
    match.run(5);
    EXPECT_EQ(match.host().world().all<download_box>().count(), 8);
    match.run(5 * steps_per_second);
    EXPECT_FALSE(match.host().world().exists<download_box>());
}

const std::string card_columns = "id,name,type,desc,function,steps,indeck,onside,first_player,second_player";

// The tag in this table is separate from the one announced in the server's state, so a test can
// make the two disagree.
std::string data_block(const std::string& tag) {
    return block_of({"id,name,desc", "1,stats,Size", "2,filenametag," + tag, "3,deckname,Evil"});
}

std::string cards_block(const std::string& id) {
    return block_of({card_columns, id + ",Card,Walk,1,choose_stats_number,0,1,0,0,0"});
}

/// The answers of a host whose deck has one card, number 7; each test spoils some.
struct Script {
    std::string tag = "TESTDECK";
    // Here and in the next three, an empty optional means that the host says nothing at all,
    // whereas an empty text is an answer.
    std::optional<std::string> data = data_block("TESTDECK");
    std::optional<std::string> cards = cards_block("7");
    std::optional<std::string> file = "0";
    std::function<std::optional<std::string>(int nth)> chunk = [](int) { return ""; };
};

class HostileHost {
public:
    // The order matters. The tag is set, and the joiner's own deck installed and recorded, before
    // the joiner is let in; then its calls are answered until the download is gone or a message
    // has come. The room is checked first because download_of() is nullptr outside it, which would
    // look like a finished download.
    explicit HostileHost(Script script) : script_(std::move(script)) {
        auto& referee = *match_.host().world().first<rules::server_handler>();
        referee.set(referee.serverDBFilenameTag, script_.tag);
        support::DeckPlan own = woodland();
        own.tag = "MYOWNONE";
        support::install_deck(joiner.device, own);
        own_files_ = deck_files(joiner.device);
        joiner.hands_off = true;
        match_.join();
        match_.each_frame = [this] { answer_calls(); };
        EXPECT_TRUE(
            match_.run_until([&] { return joiner.in_game_room() && (!download_of(joiner) || !messages.empty()); }));
    }

    /// Those that are new, changed or gone.
    std::vector<std::string> touched_files() const {
        // Both maps are sorted, as the algorithm requires, and are compared by name and content
        // together. A changed file differs with its old and its new content and is named twice; a
        // new or a gone one is named once.
        std::vector<std::pair<std::string, std::string>> differences;
        std::ranges::set_symmetric_difference(own_files_, deck_files(joiner.device), std::back_inserter(differences));
        std::vector<std::string> names;
        for (const auto& file : differences) names.push_back(file.first);
        return names;
    }
    std::vector<std::string> answers_to(const RemoteCall& call) {
        // Stops answer_calls(), which would otherwise take the answers out of the queue before
        // they could be returned.
        match_.each_frame = {};
        host_.say(encode(call));
        match_.run(5);
        return host_.heard();
    }
    bool joiner_restarts() {
        joiner.hands_off = false;
        return match_.run_until([&] { return joiner.world().in_first_room(); }, 10);
    }

private:
    void answer_calls() {
        for (const std::string& text : host_.heard()) {
            const RemoteCall call = *decode_call(text);
            if (const auto result = result_of(call)) host_.say(encode({.arguments = {call.id, *result}}));
        }
    }
    // A call is counted before its answer is looked up, so unanswered ones count too. Any call but
    // send_box sets chunks_ back, which makes a repeated transfer begin with chunk 0 again.
    std::optional<std::string> result_of(const RemoteCall& call) {
        ++calls[call.script];
        if (call.script == Procedure::send_box) return script_.chunk(chunks_++);
        chunks_ = 0;
        if (call.script == Procedure::send_file) return script_.file;
        return net::text_of(call.arguments[0]) == "data" ? script_.data : script_.cards;
    }

    Script script_;
    support::Match match_{woodland(), {.joiner_waits = true}};
    Puppet host_{match_, match_.host()};
    std::map<std::string, std::string> own_files_;
    int chunks_ = 0;

public:
    support::Player& joiner = match_.joiner();
    const std::vector<std::string>& messages = joiner.device.dialogs().messages;
    std::map<Procedure, int> calls;
};

TEST(HostileHosts, ABadTagOrTableIsToldAndTouchesNoFile) {
    // Each entry spoils one thing. The bad tags have eight characters, as TESTDECK has, so length
    // alone does not give them away. MYOWNONE is well formed, but it is the tag of the joiner's
    // own deck and not the one announced.
    const Script scripts[] = {
        {.tag = "../../ev"},
        {.tag = "testdeck"},
        {.data = data_block("MYOWNONE")},
        {.data = data_block("../evil/")},
        {.data = "not base64"},
        {.data = "//8="},  // 65,535 lines, none of which is there.
        {.cards = cards_block("../MYOWNONE1")},
        {.cards = cards_block("-1")},
        {.cards = cards_block("1.5")},
        {.cards = block_of({card_columns, "1,too,few"})},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(&script - scripts);
        HostileHost host(script);
        EXPECT_THAT(host.messages, ElementsAre(HasSubstr("deck is damaged")));
        EXPECT_THAT(host.touched_files(), IsEmpty());
        EXPECT_EQ(host.calls[Procedure::send_file], 0);
        EXPECT_TRUE(host.joiner_restarts());
    }
}

TEST(HostileHosts, ATableIsAskedForThreeTimes) {
    // The count covers both tables, so three also means that the cards are not asked for once the
    // data table has failed to come.
    HostileHost host({.data = {}});
    EXPECT_EQ(host.calls[Procedure::send_current_db], 3);
    EXPECT_THAT(host.messages, ElementsAre(HasSubstr("does not send its deck")));
    EXPECT_TRUE(host.joiner_restarts());
}

TEST(HostileHosts, APictureThatFailsThreeTimesIsSkippedNamedAndLeavesNothing) {
    const auto once = [](const std::string& chunk) { return [=](int nth) { return nth == 0 ? chunk : ""; }; };
    struct Case {
        Script script;
        int transfers_done;
    };
    // The file answer is a box number and a size. In order: silence, no size, a negative size,
    // chunks that run past 10 bytes (3, 6, 9, 12), silence after the first chunk, and an end one
    // byte short. Then come two characters that stand for no byte: one less than U+0101 is 256,
    // and one less than zero is -1. The last two transfers complete on all three tries, yet give
    // no picture.
    const Case cases[] = {
        {{.file = {}}, 0},
        {{.file = "2"}, 0},
        {{.file = "2,-5"}, 0},
        {{.file = "2,10", .chunk = [](int) { return "abc"; }}, 0},
        {{.file = "2,10", .chunk = [](int nth) { return nth == 0 ? std::optional("abc"s) : std::nullopt; }}, 0},
        {{.file = "2,4", .chunk = once("abc")}, 0},
        {{.file = "2,3", .chunk = once("abā")}, 0},
        {{.file = "2,3", .chunk = once("ab\0"s)}, 0},
        {{.file = "2,3", .chunk = once("abc")}, 3},  // Whole, but no picture.
        {{.file = "2,0"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        HostileHost host(c.script);
        EXPECT_EQ(host.calls[Procedure::send_file], 3);
        EXPECT_EQ(host.joiner.device.system().times_logged("File transfer done!"), c.transfers_done);
        EXPECT_THAT(host.messages, IsEmpty());
        EXPECT_THAT(host.touched_files(), ElementsAre("deck2.gdb"));
        EXPECT_TRUE(host.joiner.device.shows(c.transfers_done > 0 ? "Card: it came damaged"
                                                                  : "Card: the host did not send it in time"));
    }
}

TEST(HostileHosts, APictureLargerThanAJoinerTakesIsAskedForOnceAndNamed) {
    // One byte more than 16 MiB, then more than 32 bits hold, then more than 64 bits hold. The
    // size alone settles it, so no chunk is fetched and the file is not asked for again.
    for (const char* size : {"16777217", "99999999999", "999999999999999999999999"}) {
        SCOPED_TRACE(size);
        HostileHost host({.file = "2,"s + size, .chunk = [](int) { return "a"; }});
        EXPECT_EQ(host.calls[Procedure::send_file], 1);
        EXPECT_EQ(host.calls[Procedure::send_box], 0);
        EXPECT_THAT(host.touched_files(), ElementsAre("deck2.gdb"));
        EXPECT_TRUE(host.joiner.device.shows("No picture came for this card"));
        EXPECT_TRUE(host.joiner.device.shows("Card: it is too large to download"));
    }
}

TEST(HostileHosts, AJoinerAnswersNoCall) {
    HostileHost host({});
    host.joiner.device.files().contents["TESTDECK7.png"] = "mine";
    EXPECT_THAT(host.answers_to({"id", Procedure::send_file, {"TESTDECK7.png"}}), IsEmpty());
    EXPECT_THAT(host.answers_to({"id", Procedure::send_current_db, {"cards"}}), IsEmpty());
}

TEST(Answers, CountOnlyFromThePlayerCalledAndOnlyOnce) {
    support::Match match(woodland());
    Puppet host(match, match.host());
    ASSERT_TRUE(match.run_until([&] { return match.joiner().in_game_room(); }));
    zelt_rpc& rpc = *match.joiner().world().first<zelt_rpc>();
    const std::string id = rpc.call(Procedure::send_box, match.host().state().zelt_object.playerhash(), "2");

    // Sent by the joiner's own engine, not by the player called, and ahead of the host's answers,
    // so it would be taken first if the sender did not count.
    match.joiner().state().zelt_object.zelt_chatSend("RPC", encode({.arguments = {id, "from another"}}));
    for (const char* result : {"first", "second"}) host.say(encode({.arguments = {id, result}}));
    host.say(encode({.arguments = {"never asked", "x"}}));
    match.run(3);
    EXPECT_EQ(rpc.take_result(id), "first");
    EXPECT_EQ(rpc.take_result("never asked"), std::nullopt);
}

}  // namespace
}  // namespace kestrelan::decks
