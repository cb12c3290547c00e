// A joiner whose own copy of the host's deck is damaged.
#include "sharing.hpp"

namespace kestrelan::decks {
namespace {

using testing::ElementsAre;

TEST(DamagedCopy, IsFetchedAgainAndThePlayerToldWhereTheOldOneIsKept) {
    struct Case {
        const char* name;
        // When set, the name deck1.gdb.kept is already taken, so the damaged copy has to go to
        // deck1.gdb.kept2.
        std::optional<std::string> earlier;  // A file kept before.
        bool rename_fails;
        const char* told;
        std::optional<std::string> kept, kept2;
    };
    const Case cases[] = {
        {"first", {}, false, "It has been kept as deck1.gdb.kept.", "damaged", {}},
        {"second", "older", false, "It has been kept as deck1.gdb.kept2.", "older", "damaged"},
        {"stuck", {}, true, "It has been left as it is.", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The joiner waits, so its files can be prepared before it meets the host.
        support::Match match(woodland(), {.joiner_waits = true});
        sim::Files& files = match.joiner().device.files();
        support::install_deck(match.joiner().device, woodland());
        ASSERT_TRUE(files.replace("deck1.gdb", "damaged"));
        if (c.earlier) files.contents["deck1.gdb.kept"] = *c.earlier;
        // Set after the damage is written, since it refuses writes to deck1.gdb from here on. That
        // stops the old copy from being moved away and the fetched one from being saved.
        if (c.rename_fails) files.write_fails = [](std::string_view name) { return name == "deck1.gdb"; };

        match.join();
        ASSERT_TRUE(run_download(match));
        EXPECT_THAT(match.joiner().device.dialogs().messages, ElementsAre("The file deck1.gdb is damaged.#"s + c.told));
        EXPECT_EQ(files.read("deck1.gdb.kept"), c.kept);
        EXPECT_EQ(files.read("deck1.gdb.kept2"), c.kept2);
        // In the "stuck" case the damaged text is still there after the download. Otherwise the
        // file must equal the host's byte for byte.
        EXPECT_EQ(files.read("deck1.gdb"), c.rename_fails ? "damaged" : match.host().device.files().read("deck1.gdb"));
        EXPECT_TRUE(files.exists("TESTDECK5.png")) << "the game goes on with the pictures";
    }
}

}  // namespace
}  // namespace kestrelan::decks
