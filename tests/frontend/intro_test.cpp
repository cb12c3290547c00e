/*
 * Drives the opening of the game on simulated players: the timing of its letters, the choice of
 * language, downloads of texts, the store link and the start of advertising. Settings, files and
 * system language are put on a player before it is launched, so that the game meets them as it
 * starts. The tests then advance frames and read the effects from the world, the texts and the
 * records of the simulated device.
 */
#include <map>

#include "frontend/intro/language_controller.hpp"
#include "frontend/intro/logo.hpp"
#include "players.hpp"

namespace kestrelan::frontend {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Intro = Players;

TEST_F(Intro, LettersFlyOutOneAfterAnotherAndTheLastOpensTheMainMenu) {
    Player& player = new_player();
    start(player);
    std::map<Kind, Vec2> places;
    for (const ulv_letters& letter : player.world().all<ulv_letters>()) places[letter.kind()] = letter.position();
    ASSERT_EQ(places.size(), 9u);

    std::map<Kind, int> first_seen;
    int frame = 0;
    // The condition doubles as a probe that runs once per frame; `emplace` keeps the frame at
    // which a letter was first visible and ignores later ones.
    run_until([&] {
        for (const ulv_letters& letter : player.world().all<ulv_letters>()) {
            if (letter.image_alpha > 0) first_seen.emplace(letter.kind(), frame);
        }
        if (const auto* first = player.world().first<ulv_letters>(); first && frame == 80) {
            EXPECT_EQ(first->position(), places[first->kind()]);
            EXPECT_EQ(first->image_xscale, 1);
        }
        ++frame;
        return player.room() == Room::rm_main_menu;
    });

    int number = 0;
    // The map yields the letters in order of kind, which must be the order of their flight: number
    // 1 is due at frame 34, number 2 at 38 and number 9 at 66, give or take 2.
    for (const auto& [kind, seen] : first_seen) EXPECT_NEAR(seen, 30 + 4 * ++number, 2) << name_of(kind);
    EXPECT_EQ(number, 9);
    EXPECT_NEAR(frame, (0.5 + 0.603 + 0.5) * steps_per_second, 3);
    run(1);
    ASSERT_TRUE(player.world().exists(Kind::ulv_zoom_intro));
    EXPECT_THAT(player.messages(), IsEmpty());
}

TEST_F(Intro, SystemLanguagePicksTheTextsAndEveryLanguageHasThemAll) {
    const std::pair<const char*, const char*> welcomes[] = {
        {"en", "Welcome"}, {"it", "Benvenuto"}, {"es", "Bienvenido"}, {"fr", "Bienvenue"}, {"de", "Welcome"}};
    const runtime::Localisation& english = launch().game->state().frontend_globals.texts;

    for (const auto& [language, welcome] : welcomes) {
        Player& player = launch(new_player({.language = language}));
        EXPECT_TRUE(player.shows(welcome)) << language;
        for (const char* key : {"welcome", "new_deck", "new_deck_info", "new_card_info", "take_image"}) {
            const std::string text = player.game->state().frontend_globals.texts.text(key);
            EXPECT_NE(text, "") << language << " " << key;
            // Equality with English has to match the table: `en` and `de` expect the English
            // texts, while `it`, `es` and `fr` must differ for each key, so an untranslated text
            // fails.
            EXPECT_EQ(text == english.text(key), welcome == std::string("Welcome")) << language << " " << key;
        }
    }
}

TEST_F(Intro, OwnLanguageFileWinsAndEnglishFillsItsGaps) {
    Player& player = new_player({.language = "it"});
    // Starts with a UTF-8 byte order mark and ends its lines with CR LF. The first line is cut at
    // its first `=`, which leaves `1+1=2` as the value; the second has no `=` and so counts as a
    // gap.
    player.file("italian.lang") = "\xEF\xBB\xBFwelcome=1+1=2\r\nnew_deck\r\n";
    const runtime::Localisation& texts = launch(player).game->state().frontend_globals.texts;

    EXPECT_EQ(texts.text("welcome"), "1+1=2");
    EXPECT_THAT(texts.text("new_deck"), testing::StartsWith("Press"));
    EXPECT_EQ(texts.text("unknown"), "");
}

TEST_F(Intro, PendingDownloadsAreShownAndTriedThreeTimes) {
    Player& player = new_player();
    start(player);
    runtime::Localisation& texts = player.game->state().frontend_globals.texts;
    auto& controller = *player.world().first<language_controller>();
    int requests = 0;
    texts.download("en", [] {});
    texts.download("fr", [&] { ++requests; });

    controller.web_reply("en", "welcome=Hello");
    run(1);
    EXPECT_EQ(texts.text("welcome"), "Hello");
    EXPECT_TRUE(player.shows("Downloading languages..."));
    EXPECT_TRUE(player.device.system().logged("Translate still working"));

    // Four failed replies must cause just three requests in all, and giving up on `fr` also takes
    // the notice off the screen.
    for (int i = 0; i < 4; ++i) controller.web_reply("fr", std::nullopt);
    run(1);
    EXPECT_EQ(requests, 3);
    EXPECT_FALSE(player.shows("Downloading languages..."));
    EXPECT_EQ(player.device.system().times_logged("Translate done"), 2);
}

TEST_F(Intro, StoreLinkShowsOnlyWithAnAddress) {
    EXPECT_FALSE(launch().shows("More games"));

    Player& player = new_player();
    player.settings.store_url = "https://store.example/kestrelan";
    press(launch(player), "More games");
    EXPECT_THAT(player.device.system().opened_addresses, ElementsAre("https://store.example/kestrelan"));
}

TEST_F(Intro, OnlyPhonesStartTheAdNetwork) {
    Player& phone = new_player({.system = platform::SystemType::ios});
    phone.settings.ad_unit = "unit-7";
    launch(phone);
    Player& desktop = launch();

    // The order counts: the network is initialised before an advertisement is loaded.
    EXPECT_THAT(phone.device.extension_record().calls, ElementsAre("initialise(unit-7)", "load_interstitial()"));
    EXPECT_THAT(desktop.device.extension_record().calls, IsEmpty());
}

}  // namespace
}  // namespace kestrelan::frontend
