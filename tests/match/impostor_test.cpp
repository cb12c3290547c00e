// A whole game against a peer who keeps to the protocol, but not to the game.
#include "support/impostor.hpp"

#include <gmock/gmock.h>

#include "client/table/places.hpp"
#include "rules/turn/player_piece.hpp"

namespace kestrelan::support {
namespace {

using net::Datatype;
using rules::piece_of;

// Sets a real program against a peer that sends its messages by hand, and checks which of them
// take effect. FalseJoiner faces a host and FalseHost a joiner. After sending, the tests run the
// match a little, since a message shows in the victim's world only then.
DeckPlan one_card() {
    return deck({"Speed"}, {{.name = "Hare", .values = "9", .picture = test_picture(1)}});
}

struct FalseJoiner : testing::Test {
    FalseJoiner() { send_piece("piece"); }

    void send_piece(const std::string& instance) {
        joiner.set(Kind::player_piece, instance, "my_player_number", 2.0);
        joiner.run();
    }

    Impostor joiner{Impostor::Role::joiner, one_card()};
    // Refers into the impostor above, so it must be declared after it.
    runtime::World& world = joiner.victim().world();
};

TEST_F(FalseJoiner, HasOnePieceAtATime) {
    send_piece("second");
    // The two are the host's own piece and the first one sent, so "second" was turned away. Once
    // "piece" is gone, the same message is accepted.
    EXPECT_EQ(world.all<rules::player_piece>().count(), 2);

    joiner.remove("piece");
    send_piece("second");
    ASSERT_TRUE(piece_of(world, 2));
    EXPECT_EQ(piece_of(world, 2)->zelt_mp_id(), "second");
}

TEST_F(FalseJoiner, SetsNoPropertyOfItsPieceButThePosition) {
    joiner.send_values(Kind::player_piece, "piece", Datatype::builtin_position, {{"x", 7.0}});
    joiner.send_values(Kind::player_piece, "piece", Datatype::builtin_basic, {{"image_xscale", 1e38}});
    joiner.send_values(Kind::player_piece, "piece", Datatype::builtin_physics, {{"hspeed", 1e38}});
    joiner.run(2);
    // This covers the speed too: had hspeed been taken, the piece would have left 7 during the two
    // steps.
    EXPECT_EQ(piece_of(world, 2)->x, 7);
    EXPECT_EQ(piece_of(world, 2)->image_xscale, 1);
}

struct FalseHost : testing::Test {
    FalseHost() {
        host.set(Kind::server_handler, "referee", "serverDBFilenameTag", "TESTDECK");
        host.run(5);
    }

    rules::card* send_card(int number) {
        // Both cards sent by the tests share CardDBID 1, and so one row of the deck and one
        // picture.
        host.send_values(Kind::card, std::to_string(number), Datatype::s16,
                         {{"CardIdNumber", double(number)}, {"CardDBID", 1.0}});
        host.run(2);
        return rules::card_numbered(world, number);
    }

    Impostor host{Impostor::Role::host, one_card()};
    runtime::World& world = host.victim().world();
};

TEST_F(FalseHost, CannotHaveOneCardShownManyTimes) {
    const rules::card* first = send_card(1);
    const rules::card* second = send_card(2);
    // Four entries come out as two cards, card 2 ahead of card 1.
    EXPECT_THAT(client::cards_listed(world, "1,1,2,1"), testing::ElementsAre(second, first));
}

TEST_F(FalseHost, CannotHaveOnePhotoLoadedManyTimes) {
    const auto photo = send_card(1)->MyImage.texture;
    ASSERT_TRUE(photo);
    EXPECT_EQ(send_card(2)->MyImage.texture, photo);
}

}  // namespace
}  // namespace kestrelan::support
