// The fixture of the deck screens' tests: one device, and a player at it.
#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

#include "app/game_state.hpp"
#include "rules/deck/deck_file.hpp"
#include "support/deck_author.hpp"

namespace kestrelan::decks {

class Workshop : public testing::Test {
protected:
    explicit Workshop(const sim::DeviceSetup& setup = {}) : device(setup) {}

    /// Starts the program, anew if it is running, and goes to the new-game screen.
    void launch(platform::Device& shown_on) {
        game.emplace(shown_on);
        player.emplace(device, *game);
        player->go_to_new_game();
    }
    void launch() { launch(device); }

    void install(const support::DeckPlan& plan) { support::install_deck(device, plan); }
    void press(std::string_view caption) { player->press(caption); }
    Room room() { return game->state().world.room(); }

    /// Answers the text of the open message box, "" for none, and waits for what it held up.
    std::string dismiss_message() {
        if (!game->state().world.message_open()) return "";
        const std::string text = device.dialogs().messages.at(messages_read_++);
        device.controls().tap(Key::enter);
        player->run(steps_per_second);
        return text;
    }

    void close_window() {
        device.controls().close_window();
        player->run(2);
    }

    void fail_writes(bool fail = true) {
        device.files().write_fails = [fail](std::string_view) { return fail; };
    }

    tabledb::Database saved_deck(std::string_view name = "deck1.gdb") {
        tabledb::Database deck;
        if (rules::load_deck(deck, device.files(), name) != tabledb::LoadResult::loaded) {
            throw std::runtime_error("There is no sound deck in " + std::string(name));
        }
        return deck;
    }

    sim::Device device;
    std::map<std::string, std::string, std::less<>>& files = device.files().contents;
    std::optional<app::Game> game;
    std::optional<support::DeckAuthor> player;

private:
    std::size_t messages_read_ = 0;
};

inline support::DeckPlan meadow() {
    return {.stats = {"Speed", "Size", "Wit"},
            .cards = {{"Hare", "9,2,4"},
                      {.name = "Fox", .values = "5,3,8", .picture = support::test_picture(1)},
                      {"Toad", "1,,6"}},
            .name = "Meadow",
            .tag = "MEADOWAA"};
}

}  // namespace kestrelan::decks
