#include "decks/files/deck_chooser.hpp"

namespace kestrelan::decks {

DB_decks::DB_decks(runtime::World& world, rules::DeckSelection& selection)
    : Object(world, Kind::DB_decks), selection_(selection), list_(world) {}

void DB_decks::create() {
    if (selection_.DBDeckID > -1) take_hand_back();
    selection_.DBDeckID = -1;
    selection_.DBDeckNameText.clear();
    selection_.deck_removed = false;
    list_.save();
}

void DB_decks::take_hand_back() {
    world().log("Updated deck info!");
    if (selection_.deck_removed) {
        if (list_.remove(selection_.DBDeckID)) world().files().remove(selection_.DeckFilename);
    } else {
        world().log("Saved new deck info in decks db");
        list_.update(selection_.DBDeckID, selection_.DBDeckNameText, selection_.DBFilenameTag);
        // The deck that comes back is the selected one. An edited deck was already; a deck just made is listed last,
        // and the player who made it means to play it.
        if (const auto position = list_.position_of(selection_.DBDeckID)) selection_.SelectedDeckOffset = *position;
    }
}

query_decks::query_decks(runtime::World& world, rules::DeckSelection& selection)
    : Object(world, Kind::query_decks), selection_(selection) {}

void query_decks::step() {
    if (std::exchange(first_step_, false)) select_deck();
}

void query_decks::select_deck() {
    auto* decks = world().first<DB_decks>();
    if (!decks) return;
    DeckList& list = decks->list();

    int& offset = selection_.SelectedDeckOffset;
    if (offset < 0) offset = list.size() - 1;
    if (offset < 0 || offset >= list.size()) offset = 0;
    if (const auto deck = list.at(offset)) {
        selected_name_ = deck->name;
        selection_.DBDeckID = deck->id;
        selection_.DeckFilename = deck->filename;
        selection_.DBFilenameTag = deck->tag;
        world().log("Selected Deck filename: " + deck->filename);
    }
}

bool query_decks::add_deck() {
    auto* decks = world().first<DB_decks>();
    const auto deck = decks ? decks->list().add() : std::nullopt;
    if (!deck) return false;
    selection_.CreateNewDeck = true;
    selection_.DBDeckID = deck->id;
    selection_.DeckFilename = deck->filename;
    first_step_ = false;  // Or a press in the screen's first frame would be followed by another deck's selection.
    return true;
}

}  // namespace kestrelan::decks
