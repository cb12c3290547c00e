// Two whole games, of which the joiner fetches the host's deck.
#include <set>

#include "decks/files/deck_list.hpp"
#include "rules/cards/card.hpp"
#include "rules/deck/game_deck.hpp"
#include "sharing.hpp"
#include "support/deck_author.hpp"

namespace kestrelan::decks {
namespace {

using support::Match;
using support::Player;
using Stage = download_deck::Stage;

constexpr sim::Link terrible_link{.loss = 0.25, .duplication = 0.25, .delay = 250ms, .jitter = 100ms};

/// A match whose host has only these files.
support::MatchSetup hosting(const sim::Files& files, sim::Link link = {}) {
    // Runs for both players. The host is told apart by already having a deck list, so this relies
    // on the joiner starting without one. The files are captured by reference and must outlive the
    // launch.
    return {.link = link, .before_launch = [&files](Player& player) {
                const bool is_host = player.device.files().exists(deck_list_file);
                if (is_host) player.device.files().contents = files.contents;
            }};
}

// Compares the deck files of both devices, and cuts the printout to 2000 characters because
// pictures are long. The list must hold one deck, so a download that added a second entry for the
// same deck would fail here.
void expect_same_deck(Match& match) {
    EXPECT_TRUE(deck_files(match.joiner().device) == deck_files(match.host().device))
        << testing::PrintToString(deck_files(match.joiner().device)).substr(0, 2000);
    EXPECT_EQ(DeckList(match.joiner().world()).size(), 1);
}

/// Each card in play shows the picture that its author gave the card of that name.
void expect_pictures_on_their_cards(Player& player, const support::DeckPlan& plan) {
    for (const rules::card& card : player.world().all<rules::card>()) {
        // Looks the card up by its name, so names within a plan have to differ. A card planned
        // without a picture must show an empty image.
        const auto planned = std::ranges::find(plan.cards, card.CardText, &support::CardPlan::name);
        ASSERT_NE(planned, plan.cards.end()) << card.CardText;
        EXPECT_TRUE(player.world().canvas().pixels(card.MyImage) == planned->picture.value_or(Image()))
            << card.CardText;
    }
}

// Takes a deck through three devices: from the editor to a host, from there to a joiner, and from
// that joiner, now hosting, to another. The bad link applies to the first match, while the rematch
// uses the default one.
void make_share_and_host_again(const sim::Link& link) {
    sim::Device workshop;
    app::Game editor(workshop);
    support::DeckAuthor(workshop, editor).make_deck(woodland());

    Match match({}, hosting(workshop.files(), link));
    ASSERT_TRUE(run_download(match));
    expect_same_deck(match);
    EXPECT_EQ(deck_files(match.joiner().device).size(), 4u);
    ASSERT_TRUE(match.run_until([&] { return match.joiner().world().all<rules::card>().count() >= 2; }));
    // Both players stop acting, so the cards in play stay put for the 180 steps before their
    // pictures are compared.
    match.host().hands_off = match.joiner().hands_off = true;
    match.run(180);
    expect_pictures_on_their_cards(match.joiner(), woodland());

    Match rematch({}, hosting(match.joiner().device.files()));
    auto& piles = *rematch.host().world().first<rules::query_cards>();
    // The fetched deck must also be playable: both players have two cards in their piles.
    EXPECT_EQ(piles.count(1), 2);
    EXPECT_EQ(piles.count(2), 2);
    ASSERT_TRUE(run_download(rematch));
    // Compared with the author's device and not with the host's, so a loss in either of the two
    // transfers shows.
    EXPECT_TRUE(deck_files(rematch.joiner().device) == deck_files(workshop));
    rematch.run_until_over();
}

TEST(Download, ADeckFromTheEditorReachesAnEmptyJoinerWhoThenHostsIt) {
    make_share_and_host_again({});
}

TEST(Download, AndSoItDoesOnATerribleLink) {
    make_share_and_host_again(terrible_link);
}

TEST(Download, ShowsItsProgressOnBothScreensAndMovesAChunkAStep) {
    Match match(woodland());
    for (const char* words : {"Download deck data", "Download deck card info", "1/4 0%"}) {
        ASSERT_TRUE(match.run_until([&] { return match.joiner().shows(words); })) << words;
    }
    // Whole chunks of 600 bytes plus one for the remainder: 1500 bytes make 1500 / 600 + 1 = 3.
    const long chunks = long(*match.host().device.files().size("TESTDECK1.png") / 600 + 1);
    const long start = match.frames();
    match.run(4);
    EXPECT_TRUE(match.host().shows("Sent:"));
    ASSERT_TRUE(match.run_until([&] { return match.joiner().device.files().exists("TESTDECK1.png"); }));
    // The four steps run above count too, as `start` was taken before them. Two steps are allowed
    // beyond one per chunk.
    EXPECT_LE(match.frames() - start, chunks + 2);
}

TEST(Download, ItsProgressKeepsItsPlaceWhileTheCameraMoves) {
    // The first picture is large, so that its download is still going on after the camera has
    // moved for 120 steps.
    Match match(support::deck(
        {"Size"}, {{.name = "A", .values = "1", .picture = support::test_picture(1, 200, 200)}, {"B", "2"}}));
    Player& joiner = match.joiner();
    ASSERT_TRUE(match.run_until([&] { return joiner.shows("1/2"); }));
    // Finds the text anew at each call and uses the result unchecked, so the progress must be on
    // the screen when this is called.
    const auto place = [&] { return joiner.device.screen().find_text("Fetching the host's deck")->box; };
    const Rect before = place();

    joiner.device.press("Show board");
    match.run(120);
    // Makes sure that the view really widened and that the first of the two is still being
    // fetched. Without both, an unchanged place would prove nothing.
    ASSERT_GT(joiner.world().view().width, 2 * frame_size.x);
    ASSERT_TRUE(joiner.shows("1/2"));
    EXPECT_EQ(place(), before);
}

TEST(Download, ASecondGameFetchesOnlyWhatIsMissingOrDamaged) {
    struct Case {
        std::string file;
        std::optional<std::string> content;
        // Requests for deck tables: 2 when the deck file is gone or damaged, 0 when just a picture
        // is.
        int tables;
        int pictures;  // The card without one is always asked about.
    };
    const Case cases[] = {
        {"nothing", {}, 0, 1},   {"TESTDECK3.png", {}, 0, 2},    {"TESTDECK5.png", "broken", 0, 2},
        {"deck1.gdb", {}, 2, 1}, {"deck1.gdb", "damaged", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Match match(woodland(), {.joiner_waits = true});
        sim::Device& device = match.joiner().device;
        support::install_deck(device, woodland());
        // A case without content removes its file. For "nothing" there is no such file, so the
        // joiner's copy stays complete and gives the baseline of one picture request.
        c.content ? device.files().replace(c.file, *c.content) : device.files().remove(c.file);

        match.join();
        ASSERT_TRUE(run_download(match));
        EXPECT_EQ(device.system().times_logged("Send DB request"), c.tables);
        EXPECT_EQ(device.system().times_logged("Request image"), c.pictures);
        // `erase` returns 1 if there was a kept copy, which is expected for the damaged deck
        // alone. It also takes that copy away before the two devices are compared.
        EXPECT_EQ(device.files().contents.erase("deck1.gdb.kept"), c.content == "damaged");
        expect_same_deck(match);
    }
}

// The joiner has all the files, but its list holds `no_tag` for the deck. The deck must still be
// recognised as the host's, or the joiner would end up with a second entry.
TEST(Download, ItsAuthorKnowsADeckThatNeverCameBackFromTheEditor) {
    Match match(woodland(), {.joiner_waits = true});
    sim::Device& device = match.joiner().device;
    support::install_deck(device, woodland());
    std::string& list = device.files().contents.at(std::string(deck_list_file));
    list = runtime::replace_all(list, "TESTDECK", no_tag);

    match.join();
    ASSERT_TRUE(run_download(match));
    expect_same_deck(match);
}

// Each round lets the download run one step longer before the joiner vanishes, until a round gets
// as far as `DownloadDone`. The tiny pictures keep the number of rounds low.
TEST(Download, CutOffAtAnyStepItRecoversAtTheNextJoin) {
    const support::DeckPlan plan =
        support::deck({"Size"}, {{.name = "A", .values = "1", .picture = support::test_picture(1, 20, 20)},
                                 {.name = "B", .values = "2", .picture = support::test_picture(2, 20, 20)}});
    std::set<Stage> stages;
    for (int steps = 0; !stages.contains(Stage::DownloadDone); ++steps) {
        SCOPED_TRACE(steps);
        Match match(plan);
        match.host().hands_off = true;
        ASSERT_TRUE(match.run_until([&] { return match.joiner().in_game_room(); }));
        match.run(steps);
        ASSERT_TRUE(download_of(match.joiner()));
        // Despite its name, the call is used here to read the stage in which the download is about
        // to be cut off.
        stages.insert(download_of(match.joiner())->SetDownloadStage());

        match.drop_joiner(support::Departure::vanishes);
        match.run(6 * steps_per_second);
        match.join();
        ASSERT_TRUE(run_download(match));
        expect_same_deck(match);
    }
    // Shows that the cuts really fell in six different stages. A stage that began and ended within
    // one step would be missed and fail here.
    EXPECT_EQ(stages.size(), 6u);
}

// The long names make a deck file larger than one datagram, so it has to arrive in several parts,
// and their umlauts take more than one byte each in UTF-8.
TEST(Download, ADeckOfAThousandCardsArrives) {
    support::DeckPlan plan{.stats = {"Speed", "Size"}};
    for (int i = 1; i <= 1000; ++i)
        plan.cards.push_back({"Vögelchen mit einem langen Namen " + std::to_string(i), "1,2"});
    plan.cards.back().picture = support::test_picture(1);

    Match match(plan, {.link = terrible_link});
    match.host().hands_off = true;
    ASSERT_TRUE(match.run_until([&] { return match.joiner().device.files().exists("deck1.gdb"); }));
    EXPECT_GT(match.host().device.files().size("deck1.gdb"), platform::max_datagram_size);
    // The bad link has done its work once the deck file is there, so the rest of the download runs
    // on the default one.
    match.internet().link = {};
    ASSERT_TRUE(run_download(match));
    expect_same_deck(match);
}

}  // namespace
}  // namespace kestrelan::decks
