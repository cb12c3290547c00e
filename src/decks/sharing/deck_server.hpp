// The three procedures by which a host hands out the deck in play, and nothing else.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "rules/deck/deck_selection.hpp"
#include "runtime/world.hpp"

namespace kestrelan::decks {

/// Serves the deck as it stands in its file: the running game's copy lacks the cards in play and carries the deal.
class DeckServer {
public:
    DeckServer(runtime::World& world, const rules::DeckSelection& selection) : world_(world), selection_(selection) {}

    /// The table block of "cards" or "data"; no answer for any other name.
    std::optional<std::string> send_current_db(const std::string& table);
    /// The id of a new box, "," and the file's size; "0" unless it is a picture of one of the deck's cards.
    std::string send_file(const std::string& name, const std::string& player);
    /// The next chunk of one of the player's boxes; "" at its end, and when there is no such box.
    std::string send_box(const std::string& box_id, const std::string& player);

private:
    struct Offer {
        std::map<std::string, std::string> table_blocks;
        std::set<std::string> pictures;
    };

    /// Read at the first request.
    const Offer& offer();
    void make_room_for_box(const std::string& player);
    std::string download_request_getboxid() { return std::to_string(++boxidcounter_); }

    runtime::World& world_;
    const rules::DeckSelection& selection_;
    std::optional<Offer> offer_;
    long boxidcounter_ = 1;
};

}  // namespace kestrelan::decks
