/*
 * Answers a joiner's requests from an offer that is built once and then reused. Tables go out
 * whole as text blocks. A picture must be named in the offer; it gets a box, which its player then
 * empties chunk by chunk through the id in the reply.
 */
#include "decks/sharing/deck_server.hpp"

#include "decks/sharing/transfer/download_box.hpp"
#include "decks/sharing/transfer/table_block.hpp"
#include "rules/deck/deck_file.hpp"

namespace kestrelan::decks {
namespace {

constexpr std::string_view export_file = "send.txt";
constexpr std::size_t boxes_of_a_player = 8;

std::optional<std::string> table_block(const tabledb::Database& deck, std::string_view table, platform::Files& files) {
    // Both tables pass through the same file name, so the file is removed before the next table,
    // even when encoding it gave nothing.
    if (!tabledb::db_table_save_csv(deck, table, files, export_file)) return std::nullopt;
    auto block = buffer_text_file_to_base64_string(files, export_file);
    files.remove(export_file);
    return block;
}

}  // namespace

const DeckServer::Offer& DeckServer::offer() {
    if (offer_) return *offer_;
    // Stored before the deck is loaded: if loading fails, the empty offer stays and later requests
    // are refused without another try.
    Offer& offer = offer_.emplace();
    tabledb::Database deck;
    if (rules::load_deck(deck, world_.files(), selection_.DeckFilename) != tabledb::LoadResult::loaded) return offer;

    for (const std::string_view table : {rules::data_table, rules::cards_table}) {
        // A table without a block is left out, and asking for it gets no answer; the pictures are
        // still offered.
        if (auto block = table_block(deck, table, world_.files())) offer.table_blocks.emplace(table, std::move(*block));
    }
    for (const rules::CardRecord& card : rules::deck_cards(deck)) {
        offer.pictures.insert(rules::card_picture_name(selection_.DBFilenameTag, card.id));
    }
    return offer;
}

std::optional<std::string> DeckServer::send_current_db(const std::string& table) {
    const auto& blocks = offer().table_blocks;
    const auto found = blocks.find(table);
    return found == blocks.end() ? std::nullopt : std::optional(found->second);
}

std::string DeckServer::send_file(const std::string& name, const std::string& player) {
    // The offer is consulted first, so no other file's size is ever looked up. An offered picture
    // that is not on the disk ends in "0" too.
    const auto size = offer().pictures.contains(name) ? world_.files().size(name) : std::nullopt;
    if (!size) return "0";
    make_room_for_box(player);
    const auto& box = world_.create<download_box>({}, download_request_getboxid(), name, *size, player);
    return box.BoxID + ',' + std::to_string(*size);
}

void DeckServer::make_room_for_box(const std::string& player) {
    std::vector<download_box*> open;
    for (download_box& box : world_.all<download_box>()) {
        if (box.player == player) open.push_back(&box);
    }
    // At eight open boxes the first in the world's order gives way to the new one.
    if (open.size() >= boxes_of_a_player) open.front()->destroy();
}

std::string DeckServer::send_box(const std::string& box_id, const std::string& player) {
    const auto boxes = world_.all<download_box>();
    // Id and player must both match, so guessing an id does not reach another player's box.
    auto* box = boxes.find([&](const download_box& open) { return open.BoxID == box_id && open.player == player; });
    if (box) return box->next_chunk();
    world_.log(boxes.first() ? "ERROR: No download box has the id " + box_id : "ERROR: No download box exists!");
    return "";
}

}  // namespace kestrelan::decks
