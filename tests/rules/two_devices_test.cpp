/*
 * Runs a host and a joiner, each with its own world and files, over a simulated network and checks
 * what one sees of the other. SetUp connects them and brings the joiner into the game room, so a
 * test starts from a settled game. A test then changes one side, runs enough frames for the change
 * to travel and looks at the other side. Some tests also listen through the network's intercept
 * hook to check the bytes or the order of what is sent.
 */
#include <gmock/gmock.h>

#include "practice_table.hpp"
#include "rules/cards/card_parts.hpp"
#include "rules/deck/dealing.hpp"

namespace kestrelan::rules {
namespace {

class TwoDevices : public testing::Test {
protected:
    void SetUp() override {
        support::DeckPlan deck = filler_deck();
        // The host needs a real picture for this card, because the photo test takes TESTDECK1.png
        // from the host's files.
        deck.cards[0].picture = support::test_picture(1);
        host.host(deck);
        joiner.engine.zelt_clientStart("10.0.0.1", 6510);
        run(20);
        // ASSERT stops here if the link is not up, since entering the room without it would make
        // later failures misleading.
        ASSERT_TRUE(joiner.engine.zelt_clientIsConnected());
        joiner.enter_game_room();
        run(30);
    }

    void run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            host.run();
            joiner.run();
            // The network moves once per frame, after both devices have run, so waits counted in
            // frames mean the same for either side.
            internet.advance();
        }
    }

    // Declared before the devices because both are built on it; members are destroyed in reverse
    // order, so it also outlives them.
    sim::Internet internet{1};
    RulesDevice host{internet, "10.0.0.1"};
    RulesDevice joiner{internet, "10.0.0.2", 2};
};

TEST_F(TwoDevices, EachSeesTheOthersPieceAndTheJoinerTheHostsRefereeAndCards) {
    EXPECT_EQ(joiner.globals.ThisPlayerNumber, 2);
    EXPECT_EQ(joiner.world.all<server_handler>().count(), 1);
    EXPECT_EQ(joiner.handler().serverDBFilenameTag, "TESTDECK");
    // The joiner works from the host's deck and referee, so it has neither object of its own.
    EXPECT_FALSE(joiner.world.exists(Kind::DB) || joiner.world.exists(Kind::query_cards));

    piece_of(joiner.world, 2)->move_to(place(3));
    add_cards(host.world, {{.id = 2, .name = "Hare", .steps = 4}}, 2, false);
    run(12);
    EXPECT_EQ(piece_of(host.world, 2)->position(), place(3));
    const card* copy = joiner.world.first<card>();
    ASSERT_TRUE(copy && copy->in_hand_of(2));
    EXPECT_EQ(copy->CardText, "Hare");

    put_back(*host.world.first<card>());
    run(2);
    EXPECT_FALSE(joiner.world.exists<card>());
}

TEST_F(TwoDevices, TheGroupsTravelUnderTheirNamesInTheirOrderAndWidths) {
    using namespace std::string_literals;
    std::string sent;
    internet.intercept = [&](const sim::Datagram& datagram) {
        sent += datagram.data;
        // Returning false lets the datagram travel on; the host must still receive the joiner's
        // request for this test to see its groups.
        return false;
    };
    add_cards(host.world, {{2, "Hare", "Walk", "9,2", "f", 4}}, 2, false);
    // Two different bytes show the byte order: 0x0102 must appear below as \2\1, low byte first.
    host.world.first<card>()->CardIdNumber = 0x0102;
    joiner.enter_game_room();  // The host then sends everything anew.
    run(5);

    // After the name: kind, stay-alive flag, tolerance, datatype and count.
    const auto group = [](const std::string& name, char kind, char datatype, char count) {
        // The braces build the string byte by byte, so the zeros are kept; the first one ends the
        // name.
        return name + std::string{0, kind, 0, 0, 0, 0, 0, 0, datatype, 0, count};
    };
    // Values follow their names at the width of the group's datatype: 4 takes two bytes, so -1 is
    // \xff\xff and -2 is \xfe\xff, 6 takes four, and 11 is text ended by a zero. The s suffix is
    // needed because a plain literal would end at its first zero. A hex escape swallows following
    // hex digits, so \1 before buff_card must stay octal.
    const std::string expected[] = {
        group("piece_position", 1, 102, 1),
        group("turn_network_strings", 1, 11, 3) + "current_status\0MyTurn\0my_player_hash\0"s,
        group("turn_network_reals", 1, 4, 1) + "my_player_number\0\1\0"s,
        group("my_network_strings", 1, 11, 3) +
            "SelectedCardNumberExtras\0none\0PositionsWalkedOnTheBoard\0none\0SelectedBoardPieces\0none\0"s,
        group("my_network_reals", 1, 4, 1) + "SelectedCardNumber\0\xff\xff"s,
        group("player_turn_index", 2, 6, 2) + "player_turn_index\0\1\0\0\0turn_counter\0\0\0\0\0"s,
        group("server_turn_status", 2, 11, 1) + "server_status\0ResetWhenNewTurn1\0"s,
        group("server_trevasso_network_strings", 2, 11, 10) +
            "TrapCardsUsed\0none\0ComboCardsUsed\0none\0NewCardsForPlayer\0none\0AutoSetPosTo\0none\0"
            "SpecialCardsUsed\0none\0AllowSpecialAbilities\0none\0ForbiddenCards\0none\0PlayedCardsUsed\0none\0"
            "CardStats\0Speed,Size\0serverDBFilenameTag\0TESTDECK\0"s,
        group("server_trevasso_network_reals", 2, 4, 3) +
            "AllowSteps\0\xff\xffGotAntiTrapCard\0\xfe\xffRulesApply\0\xfe\xff"s,
        group("card_network_strings", 3, 11, 5) + "CardText\0Hare\0CardDesc\0"s + "9,2" +
            "\0CardFunction\0f\0CardType\0Walk\0AffectPlayersInZoneData\0\0"s,
        group("card_network_reals", 3, 4, 5) +
            "parent_player_number\0\2\0CardSteps\0\4\0CardIdNumber\0\2\1buff_card\0\0\0CardDBID\0\2\0"s,
    };
    // Groups may appear anywhere in the traffic, but the bytes inside one must match exactly. On
    // failure c_str() prints just the group's name, as it stops at the first zero.
    for (const std::string& bytes : expected) EXPECT_TRUE(runtime::contains(sent, bytes)) << bytes.c_str();
}

TEST_F(TwoDevices, TheBarrierOpensOnlyOnceBothHaveReachedIt) {
    piece_of(host.world, 1)->set_under_status("none");
    run(15);
    // One player's arrival is not enough: after 15 frames the host still holds the waiting text.
    EXPECT_EQ(host.handler().under_status_all, "!not_synced_yet!");
    piece_of(joiner.world, 2)->set_under_status("none");
    run(15);
    EXPECT_TRUE(host.handler().turn_reset_seen() && joiner.handler().turn_reset_seen());
}

TEST_F(TwoDevices, AnAnswerNeverArrivesAheadOfItsResults) {
    std::vector<std::string> groups;
    internet.intercept = [&](const sim::Datagram& datagram) {
        const std::string bytes(datagram.data.begin(), datagram.data.end());
        for (const char* name : {"server_trevasso_network_strings", "server_turn_status"}) {
            if (runtime::contains(bytes, name)) groups.push_back(name);
        }
        return false;
    };
    piece_of(host.world, 1)->set_status(Status::GiveNewCards);
    run(12);
    ASSERT_GE(groups.size(), 2u);
    // The results must be on their way before the status that tells a player to read them, or the
    // player would act on old values.
    EXPECT_EQ(groups.front(), "server_trevasso_network_strings");
    EXPECT_EQ(groups.back(), "server_turn_status");
}

TEST_F(TwoDevices, AJoinerCannotTakeTheHostsNumber) {
    player_piece& own = *piece_of(joiner.world, 2);
    own.set(own.my_player_number, 1);
    // Sends the forged number at once. The host does not keep 2 for that piece but sets it to
    // nobody, while its own piece stays 1.
    joiner.engine.zelt_syncGroupNow("turn_network_reals", "");
    run(5);
    for (const player_piece& piece : host.world.all<player_piece>()) {
        EXPECT_EQ(piece.my_player_number, piece.zelt_isLocal() ? 1 : nobody);
    }
}

TEST_F(TwoDevices, APhotoLoadsOnceTheDownloadIsOverAndItsFileIsWhole) {
    // While this object exists the joiner counts as still downloading, so even a whole file must
    // not be loaded yet.
    auto& download = joiner.world.create<runtime::Object>({}, Kind::download_deck);
    joiner.selection.DBFilenameTag = "TESTDECK";
    auto& files = joiner.device.files().contents;
    const std::string photo = host.device.files().contents.at("TESTDECK1.png");
    files["TESTDECK1.png"] = photo;
    add_cards(host.world, {{.id = 1}}, 1, false);
    run(5);
    EXPECT_TRUE(host.world.first<card>()->MyImage);
    EXPECT_FALSE(joiner.world.first<card>()->MyImage);

    // The file is cut before the download ends; the other way round, the joiner could load the
    // whole photo first.
    files["TESTDECK1.png"] = photo.substr(0, 20);
    download.destroy();
    run(2);
    EXPECT_FALSE(joiner.world.first<card>()->MyImage);
    files["TESTDECK1.png"] = photo;
    // The earlier failure is not final: the picture is tried again once the file is whole.
    run(2);
    EXPECT_TRUE(joiner.world.first<card>()->MyImage);
}

TEST_F(TwoDevices, TheStatTextFollowsTheNamesAndValuesAsTheyArrive) {
    add_cards(host.world, {{.id = 2, .desc = "1,2"}}, 2, false);
    run(5);
    auto& text = joiner.world.create<card_desc>({.size = Vec2{300, 100}, .sprite = SpriteId::blank});
    text.LinkedMainObject = *joiner.world.first<card>();
    run(1);
    // The names are Speed,Size and the values 1,2, so the second value belongs to Size.
    EXPECT_TRUE(joiner.device.shows("Size : 2"));

    host.world.first<card>()->CardDesc = "1,7";
    run(62);
    EXPECT_TRUE(joiner.device.shows("Size : 7"));
}

}  // namespace
}  // namespace kestrelan::rules
