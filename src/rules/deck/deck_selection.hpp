// The chosen deck, on its way between the new-game screen, the editors and the game.
#pragma once

#include <string>

#include "tabledb/table.hpp"

namespace kestrelan::rules {

/// The defaults are the start values. An id of -1 names nothing.
struct DeckSelection {
    std::string DeckFilename{};
    std::string DBFilenameTag{};
    tabledb::RecordId DBDeckID = -1;  // In the deck list.
    int SelectedDeckOffset = 0;       // The deck's position in the list.
    bool CreateNewDeck = false;

    // What the deck editor hands back to the list.
    std::string DBDeckNameText{};
    bool deck_removed = false;

    // Records of the open deck.
    tabledb::RecordId DBStatsID = -1;
    tabledb::RecordId DBDeckNameID = -1;
    tabledb::RecordId DBFilenameTagID = -1;
    tabledb::RecordId DBEditCardID = -1;
};

}  // namespace kestrelan::rules
