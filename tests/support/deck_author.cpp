/*
 * Works the deck editors through a simulated device, and runs the game's frames until the screen
 * has caught up. make_deck leads through the other methods: it opens a new deck, types its name
 * and stats, makes each card in turn and goes back. Fields are looked up in the current room's
 * world, so each press has to finish its transition before the next typing.
 */
#include "support/deck_author.hpp"

#include <stdexcept>

#include "app/game_state.hpp"
#include "decks/editor/stat_list.hpp"
#include "runtime/text_field.hpp"
#include "support/menu_paths.hpp"

namespace kestrelan::support {
namespace {

constexpr int patience = 30 * steps_per_second;

Kind stat_field(std::size_t index) {
    return Kind(std::size_t(Kind::ability_1) + index);
}

// The cast passes a null through, so one check covers both a missing object and one that is no
// text field.
const runtime::TextField& field_of(app::Game& game, Kind kind) {
    const auto* field = dynamic_cast<const runtime::TextField*>(game.state().world.first(kind));
    if (!field) throw std::runtime_error("The screen has no field " + std::string(name_of(kind)));
    return *field;
}

// Asks before each frame and once more after the last, so a condition that already holds costs no
// frame.
template <class Arrived>
void run_until(app::Game& game, Arrived arrived) {
    for (int frame = 0; !arrived(); ++frame) {
        if (frame == patience) throw std::runtime_error("The next screen never came");
        game.frame();
    }
}

}  // namespace

void DeckAuthor::run(int frames) {
    for (int frame = 0; frame < frames; ++frame) game_.frame();
}

void DeckAuthor::go_to_new_game() {
    const runtime::World& world = game_.state().world;
    run_until(game_, [&] {
        // The condition also acts: each call may press the button that leads on. An open message
        // needs its own test, because head_for_new_game answers false while one is open.
        return head_for_new_game(device_, game_) || (world.room() == Room::rm_new_server && world.message_open());
    });
    run(1);
}

void DeckAuthor::press(std::string_view caption) {
    device_.press(caption);
    // Gives the press time to start a transition; without these frames the wait below could end at
    // once, still on the old screen.
    run(3);
    const runtime::World& world = game_.state().world;
    run_until(game_, [&] { return !world.exists(Kind::ulv_goto_room) || world.message_open(); });
}

void DeckAuthor::type(Kind field, std::string_view text) {
    sim::Controls& controls = device_.controls();
    controls.click(field_of(game_, field).bounds().centre());
    run(2);
    // The click may have put the cursor anywhere in the text. From the end, one backspace for each
    // char of the value empties the field.
    controls.tap(Key::end);
    const std::size_t keystrokes = text_in(field).size();
    for (std::size_t i = 0; i < keystrokes; ++i) controls.tap(Key::backspace);
    controls.type(text);
    // Grows with the deleted text, not the new one: 7 chars to delete make 10 frames.
    run(int(keystrokes) + 3);
}

void DeckAuthor::type_stats(const std::vector<std::string>& texts) {
    // Fields beyond the end of the list keep what they hold.
    for (std::size_t index = 0; index < texts.size(); ++index) type(stat_field(index), texts[index]);
}

std::string DeckAuthor::text_in(Kind field) const {
    return field_of(game_, field).value();
}

std::string DeckAuthor::stats() const {
    decks::StatList texts;
    for (std::size_t index = 0; index < decks::stat_field_count; ++index) texts.push_back(text_in(stat_field(index)));
    const std::string joined = decks::join_stats(texts);
    // "9,2,,,,,,,," becomes "9,2", while a gap as in "9,,2" stays. If all are empty, npos + 1
    // wraps to 0 and the answer is empty.
    return joined.substr(0, joined.find_last_not_of(',') + 1);
}

void DeckAuthor::browse(const Image& picture) {
    const std::string path = "/home/player/photos/chosen.png";
    device_.files().contents[path] = device_.pictures().encode_png(picture).value();
    // The picture and the dialog's answer have to be in place before the press that opens the
    // dialog.
    device_.dialogs().file_to_choose = path;
    press("Browse image");
}

std::string DeckAuthor::make_deck(const DeckPlan& plan) {
    go_to_new_game();
    press("New");
    // A copy, taken while the new deck is selected.
    std::string tag = game_.state().deck_selection.DBFilenameTag;
    type(Kind::deck_name, plan.name);
    type_stats(plan.stats);
    for (const CardPlan& card : plan.cards) make_card(card);
    press("Back");
    return tag;
}

void DeckAuthor::make_card(const CardPlan& card) {
    press("New Card");
    type(Kind::deck_name, card.name);
    type_stats(decks::split_stat_values(card.values));
    if (card.picture) {
        press("Select image");
        browse(*card.picture);
        press("3 Save");
        press("4 Back");
    }
    // A removed card is filled in like the others first, picture included.
    press(card.removed ? "Remove card" : "Back");
}

}  // namespace kestrelan::support
