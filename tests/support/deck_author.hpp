// A player at the deck screens, who acts only by presses and typing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/game.hpp"
#include "catalog/kinds.hpp"
#include "sim/device.hpp"
#include "support/deck_builder.hpp"

namespace kestrelan::support {

/// Runs the game's frames itself, and throws when what it looks for is not on the screen.
class DeckAuthor {
public:
    DeckAuthor(sim::Device& device, app::Game& game) : device_(device), game_(game) {}

    void run(int frames);
    /// From launch or the main menu.
    void go_to_new_game();
    /// Also waits for the transition that the press starts.
    void press(std::string_view caption);

    /// Replaces what stands in the field.
    void type(Kind field, std::string_view text);
    /// Into the stat fields from the first on.
    void type_stats(const std::vector<std::string>& texts);
    std::string text_in(Kind field) const;
    /// The ten stat fields joined by ",", without the empty ones at the end.
    std::string stats() const;

    /// On the photo screen: picks the picture as a PNG file in the file dialog.
    void browse(const Image& picture);

    /// From launch or the new-game screen, and back to the latter; answers the deck's tag, which the game draws. The
    /// editors take only a card's name, values and picture, which is saved uncut.
    std::string make_deck(const DeckPlan& plan);

private:
    void make_card(const CardPlan& card);

    sim::Device& device_;
    app::Game& game_;
};

}  // namespace kestrelan::support
