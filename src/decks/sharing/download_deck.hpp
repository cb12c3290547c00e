// Gets the host's deck onto the joining device before its first turn: the tables, then every missing picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "decks/sharing/transfer/download_handler.hpp"
#include "decks/sharing/transfer/table_fetch.hpp"
#include "rules/deck/deck_selection.hpp"

namespace kestrelan::decks {

/// Destroys itself when it is done, and on the host at once. While it exists the joiner's turn waits.
/// The pictures that did not come are then named on the screen for a while, by `missing_pictures`.
class download_deck final : public runtime::Object {
public:
    enum class Stage { GetFilenameTag, GetDataTable, GetCardsTable, GetCardImages, WaitForImage, DownloadDone };

    download_deck(runtime::World& world, net::Engine& engine, zelt_rpc& rpc, rules::DeckSelection& selection);

    Stage SetDownloadStage() const { return stage_; }

    bool TestFilesBeforeDownload = true;  // False trusts no picture that is here already.

private:
    void create() override;
    void step() override;
    void draw(runtime::Canvas& canvas) override;

    void get_filename_tag();
    void fetch_table(std::string_view table, Stage stage);
    bool table_arrived();
    void get_data_table();
    void get_cards_table();
    void start_pictures();
    void get_card_image();
    void wait_for_image();
    void take_picture();
    void next_card();
    void do_without_picture(std::string_view why);
    void give_up(std::string_view reason);
    std::string picture_name() const;

    void draw_preview(runtime::Canvas& canvas) const;
    void draw_progress(runtime::Canvas& canvas) const;

    net::Engine& engine_;
    zelt_rpc& rpc_;
    rules::DeckSelection& selection_;

    Stage stage_ = Stage::GetFilenameTag;
    std::string host_;  // Its player hash.
    bool listed_ = false;
    bool may_store_ = true;  // False while a damaged copy of the deck could not be moved out of the way.
    tabledb::Database deck_;
    std::optional<TableFetch> table_fetch_;

    std::vector<tabledb::RecordId> new_cards_;
    std::vector<std::string> card_names_;  // Beside `new_cards_`.
    std::size_t DownloadFromDB_ = 0;       // The card whose picture is handled.
    int failures_ = 0;                     // Of that picture.
    bool last_came_damaged_ = false;       // Whether its last failure was that it came but did not load.
    std::vector<std::string> missing_;     // A line for each card whose picture did not come, and why.
    runtime::Handle<download_handler> download_object_;
    runtime::Sprite JustDownloadedImage_;
    std::string TotalDownloadCount_;
};

/// Tells the joiner which cards will show no photo in this game, and why, without holding up the game.
class missing_pictures final : public runtime::Object {
public:
    missing_pictures(runtime::World& world, std::vector<std::string> lines);

    static constexpr int seconds_shown = 15;

private:
    void step() override;
    void draw(runtime::Canvas& canvas) override;

    std::vector<std::string> lines_;
    int steps_left_ = seconds_shown * steps_per_second;
};

}  // namespace kestrelan::decks
