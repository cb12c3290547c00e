/*
 * Lets a puppet play the master, to check the bytes of a list request and what the player makes of
 * good, broken and endless answers. The player asks, the puppet answers on the newest stream, and
 * each of these steps runs one frame, so an answer needs a request before it.
 */
#include <gmock/gmock.h>

#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::string_literals;

// The name goes in as raw JSON, so a string brings its own quotes and a test can pass a bare 7
// instead.
std::string entry(const std::string& ip, const std::string& name) {
    return R"({"ip":")" + ip + R"(","data1":"kestrelan_100","data2":)" + name +
           R"(,"data3":"","data4":"","data5":"","data6":"","data7":"","data8":"6510"})";
}

struct ListOfGames : testing::Test {
    void ask(const ListQuery& query = {}) {
        player.nubra.nubra_downloadServerList(query);
        scene.run();
    }

    void answer(const std::string& json) {
        master.streams.back().connection->send("\xF9" + json + '\0');
        scene.run();
    }

    Scene scene;
    Puppet& master = scene.add_puppet(master_endpoint);
    Player& player = scene.add_player("192.0.2.9");
};

TEST_F(ListOfGames, IsAskedForInTwelveLines) {
    ask();
    ask({.limit = "4", .sort_key = "data2", .direction = "ASC", .filters = {"kestrelan_100", "", "", "6510"}});
    EXPECT_EQ(master.streams.at(0).heard, "lobby2\n\0\n\0\n\0\n\0\n\0\n\0\n\0\n\0\n\0date\n\0DESC\n\0\n\0"s);
    // The literal is split because \0 followed by 6510 would be read as the octal escape \065, and
    // \0 followed by 4 as \04.
    EXPECT_EQ(master.streams.at(1).heard,
              "lobby2\n\0kestrelan_100\n\0\n\0\n\0"s + "6510\n\0\n\0\n\0\n\0\n\0data2\n\0ASC\n\0"s + "4\n\0"s);
    EXPECT_TRUE(master.streams[0].closed);
}

TEST_F(ListOfGames, KeepsTheMastersOrderAndSkipsBrokenEntries) {
    ask();
    const auto bytes = "\xF9{\"default\":[" + entry("10.0.0.2", R"("Zoë")") + "," + entry("10.0.0.3", "7") + ",5,{}," +
                       entry("10.0.0.04", R"("Odd")") + "," + entry("10.0.0.1", R"("Al")") + "]}\0"s;
    for (const char byte : bytes) {
        // Until the closing zero byte has been sent there must be no list, however complete the
        // JSON looks.
        ASSERT_EQ(player.nubra.nubra_downloadlist(), nullptr);
        master.streams.at(0).connection->send({&byte, 1});
        scene.run();
    }

    const auto* list = player.nubra.nubra_downloadlist();
    ASSERT_THAT(list, testing::Pointee(testing::SizeIs(2)));
    EXPECT_EQ(list->front().data(2), "Zoë");
    EXPECT_EQ(list->back().ip, "10.0.0.1");
    EXPECT_TRUE(master.streams[0].closed);

    ask();
    EXPECT_EQ(player.nubra.nubra_downloadlist(), nullptr);
}

TEST_F(ListOfGames, AMalformedOrEndlessAnswerLeavesNone) {
    // Well formed, so only its two million spaces can be the reason to refuse it.
    const auto too_long = R"({"default":[])" + std::string(2 << 20, ' ') + "}";
    for (const auto& json : {""s, "{"s, "[]"s, "{}"s, R"({"default":{}})"s, std::string(100000, '['), too_long}) {
        SCOPED_TRACE(json.substr(0, 20));
        ask();
        answer(json);
        EXPECT_EQ(player.nubra.nubra_downloadlist(), nullptr);
        EXPECT_TRUE(master.streams.back().closed);
    }
}

TEST_F(ListOfGames, AnUnreachableMasterIsLogged) {
    master.listener.reset();
    ask();
    EXPECT_TRUE(player.logged("-- NUBRA : MAIN - nubra_downloadServerList - TCP Connection failed."));
}

}  // namespace
}  // namespace kestrelan::online
