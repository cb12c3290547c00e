/*
 * Brings the host's deck to a joiner, one stage per step. It waits for the deck's tag, then uses
 * the listed copy or fetches the data table and after it the cards table, and finally goes through
 * the cards' pictures one at a time. A deck that can't be had restarts the game, whereas a picture
 * that can't be had only ends up in a note shown afterwards. The handlers choose the next stage
 * themselves, and the position in the card list ties the picture methods together.
 */
#include "decks/sharing/download_deck.hpp"

#include "decks/files/deck_list.hpp"
#include "decks/files/safe_keeping.hpp"
#include "decks/sharing/transfer/progress.hpp"
#include "rules/deck/deck_file.hpp"
#include "rules/referee/server_handler.hpp"
#include "ui/palette.hpp"
#include "ui/widgets/caption.hpp"

namespace kestrelan::decks {
namespace {

constexpr int most_failures = 3;
constexpr std::string_view host_is_silent = "The host does not send its deck.";
constexpr std::string_view deck_is_damaged = "The host's deck is damaged, or could not be stored.";

constexpr Rect plate = Rect::around({frame_size.x / 2, 631}, {500, 150});  // On the screen.

// Leaves the tag alone, which is set as soon as the host's is known.
void select(rules::DeckSelection& selection, const ListedDeck& deck) {
    selection.DBDeckID = deck.id;
    selection.DeckFilename = deck.filename;
}

}  // namespace

download_deck::download_deck(runtime::World& world, net::Engine& engine, zelt_rpc& rpc, rules::DeckSelection& selection)
    : Object(world, Kind::download_deck), engine_(engine), rpc_(rpc), selection_(selection) {
    depth = progress_depth;
}

void download_deck::create() {
    // The host already has the deck, so there is nothing to fetch.
    if (engine_.zelt_isServer()) destroy();
}

void download_deck::step() {
    switch (stage_) {
        case Stage::GetFilenameTag: return get_filename_tag();
        case Stage::GetDataTable: return get_data_table();
        case Stage::GetCardsTable: return get_cards_table();
        case Stage::GetCardImages: return get_card_image();
        case Stage::WaitForImage: return wait_for_image();
        case Stage::DownloadDone:
            // The lines move into an object of their own, because this one is gone after the step.
            if (!missing_.empty()) world().create<missing_pictures>({}, std::move(missing_));
            return destroy();
    }
}

void download_deck::get_filename_tag() {
    const auto* referee = world().first<rules::server_handler>();
    // The stage stays as it is, so the next step asks again.
    if (!referee || referee->serverDBFilenameTag.empty()) return;
    // The tag becomes part of file names.
    if (!rules::is_deck_tag(referee->serverDBFilenameTag)) return give_up(deck_is_damaged);
    selection_.DBFilenameTag = referee->serverDBFilenameTag;
    host_ = referee->zelt_mp_player();

    // Remembers whether the list has an entry. If the entry's file is missing or damaged, the
    // download is stored under that entry's file name and no second one is added.
    const auto listed = DeckList(world()).find_by_tag(selection_.DBFilenameTag);
    listed_ = listed.has_value();
    if (listed) select(selection_, *listed);
    const auto copy =
        listed ? rules::load_deck(deck_, world().files(), listed->filename) : tabledb::LoadResult::missing;
    if (copy == tabledb::LoadResult::loaded) {
        world().log("We got this deck. No download needed. But we check images.");
        return start_pictures();
    }
    // If the damaged file can't be renamed, nothing is written over it; the deck then serves this
    // game only.
    if (copy == tabledb::LoadResult::damaged) may_store_ = set_damaged_aside(world(), listed->filename);
    world().log("Tell server we need this deck.");
    rules::create_deck_tables(deck_);
    fetch_table(rules::data_table, Stage::GetDataTable);
}

void download_deck::fetch_table(std::string_view table, Stage stage) {
    // Replaces the previous table's fetch, so only one is held at a time.
    table_fetch_.emplace(rpc_, host_, table);
    stage_ = stage;
}

bool download_deck::table_arrived() {
    // Each call moves the fetch on by one step. False means either still running or given up, so
    // the callers just return.
    const TableFetch::Status status = table_fetch_->step(deck_);
    if (status == TableFetch::Status::running) return false;
    // Checked after each table. The tag inside the deck must be the one the host announced, or a
    // different deck would be filed under it.
    const bool sound = status == TableFetch::Status::done && rules::is_sound_deck(deck_) &&
                       rules::deck_data(deck_, rules::tag_row) == selection_.DBFilenameTag;
    if (!sound) give_up(status == TableFetch::Status::no_answer ? host_is_silent : deck_is_damaged);
    return sound;
}

void download_deck::get_data_table() {
    TotalDownloadCount_ = "Download deck data";
    if (!table_arrived()) return;
    // The entry comes before the deck's file, because it supplies the file name. If adding or
    // saving it fails, `listed_` stays false and the deck is not stored later.
    if (!listed_) {
        DeckList list(world());
        const auto added = list.add(selection_.DBFilenameTag);
        listed_ = added && list.save();
        if (listed_) select(selection_, *added);
    }
    fetch_table(rules::cards_table, Stage::GetCardsTable);
}

/// This game needs only the pictures, so it goes on when the deck can't be kept for the next.
void download_deck::get_cards_table() {
    TotalDownloadCount_ = "Download deck card info";
    if (!table_arrived()) return;
    // The leftover is moved only once it is certain that the deck is to be stored. The result of
    // saving is not needed here, as a failure has already been shown.
    if (listed_ && may_store_ && set_leftover_aside(world(), selection_.DeckFilename)) {
        save_database(world(), deck_, selection_.DeckFilename);
    }
    start_pictures();
}

void download_deck::start_pictures() {
    // The two lists run in parallel: one position gives a card's id and its name. They are copied
    // before the deck is freed, as the picture stages need nothing else from it.
    for (const rules::CardRecord& card : rules::deck_cards(deck_)) {
        new_cards_.push_back(card.id);
        card_names_.push_back(card.name);
    }
    deck_.db_free();
    stage_ = Stage::GetCardImages;
}

void download_deck::get_card_image() {
    // Also keeps `picture_name` from reading behind the list, and ends the stage at once for a
    // deck without cards.
    if (DownloadFromDB_ == new_cards_.size()) {
        stage_ = Stage::DownloadDone;
        return;
    }
    TotalDownloadCount_ = std::to_string(DownloadFromDB_ + 1) + '/' + std::to_string(new_cards_.size());

    const std::string name = picture_name();
    // A picture that loads is kept, which spares the download. One that does not load is removed
    // and, unless the tries are used up, requested in this same step.
    if (TestFilesBeforeDownload && world().files().exists(name)) {
        if (world().canvas().load_sprite(name, Origin::centre)) {
            world().log("File exists here: " + name + " .Get next.");
            return next_card();
        }
        world().files().remove(name);
    }
    // Failures 0, 1 and 2 still lead to a request, so a card gets at most three. The last failure
    // decides which reason the player reads.
    if (failures_ == most_failures) {
        world().log("Gave up on image: " + name);
        return do_without_picture(last_came_damaged_ ? "it came damaged" : "the host did not send it in time");
    }
    world().log("Request image: " + name);
    download_object_ = download_request_file(rpc_, name, host_, name);
    stage_ = Stage::WaitForImage;
}

void download_deck::wait_for_image() {
    switch (download_object_->DownloadStatus()) {
        // Only this case keeps the download. The others drop it below and return to the card
        // stage, which takes the next card or, after a failure, the same one again.
        case download_handler::Status::running: return;
        // Passed over without a line in the note, unlike a picture that is too large or keeps
        // failing.
        case download_handler::Status::no_such_file: next_card(); break;
        case download_handler::Status::too_large: do_without_picture("it is too large to download"); break;
        case download_handler::Status::done: take_picture(); break;
        case download_handler::Status::failed:
            world().log("Error when download. Try again!");
            ++failures_;
            last_came_damaged_ = false;
            break;
    }
    download_object_->destroy();
    stage_ = Stage::GetCardImages;
}

void download_deck::take_picture() {
    const std::string name = picture_name();
    if (const auto size = world().files().size(name))
        world().log("Check transfered filesize: " + std::to_string(*size));
    world().log("Load transfered file");
    // A finished transfer does not prove that the bytes are a picture; only loading them does. The
    // sprite doubles as the preview until another takes its place.
    JustDownloadedImage_ = world().canvas().load_sprite(name, Origin::centre);
    if (JustDownloadedImage_) return next_card();
    ++failures_;
    last_came_damaged_ = true;
}

void download_deck::next_card() {
    // The position and the failures change together, so that each card starts with all its tries.
    ++DownloadFromDB_;
    failures_ = 0;
    last_came_damaged_ = false;
}

void download_deck::do_without_picture(std::string_view why) {
    // The name must be read before the position moves on.
    missing_.push_back(card_names_[DownloadFromDB_] + ": " + std::string(why));
    next_card();
}

void download_deck::give_up(std::string_view reason) {
    world().show_message(std::string(reason) + "#Restarting game...");
    world().restart_game();
}

std::string download_deck::picture_name() const {
    // Valid only while the position is below the number of cards.
    return rules::card_picture_name(selection_.DBFilenameTag, new_cards_[DownloadFromDB_]);
}

void download_deck::draw(runtime::Canvas& canvas) {
    draw_preview(canvas);
    if (!TotalDownloadCount_.empty()) canvas.draw_on_screen([&] { draw_progress(canvas); });
}

/// At a card's size, which is a cut picture's own.
void download_deck::draw_preview(runtime::Canvas& canvas) const {
    const Object* place = world().first(Kind::card_place);
    // Nothing is drawn until a first picture has been downloaded; those found on the disk are not
    // previewed.
    if (!place || !JustDownloadedImage_) return;
    canvas.draw_in_box(JustDownloadedImage_, Rect::around(place->position(), canvas.sprite(SpriteId::card).size));
    // Drawn second, so the frame lies over the picture.
    canvas.draw_sprite(canvas.sprite(SpriteId::card_frame), {place->position()});
}

void download_deck::draw_progress(runtime::Canvas& canvas) const {
    const double of_picture = download_object_ ? download_object_->share() : 0;
    // The current picture counts by its share: one of four cards done and the next half loaded
    // gives (1 + 0.5) / 4 = 0.375. Until the cards are known the bar stays empty.
    const double of_deck = new_cards_.empty() ? 0 : (double(DownloadFromDB_) + of_picture) / double(new_cards_.size());
    const Rect inside = plate.inset({24, 14});

    draw_progress_plate(canvas, plate, 18);
    canvas.draw_text("Fetching the host's deck", {{inside.centre().x, inside.y}, {0.5, 0.5}},
                     {.font = FontId::heading, .color = ui::palette::gold, .halign = Align::centre});
    ui::Text_Fit_Box_Common(canvas, {inside.corner() + Vec2{0, 34}, {inside.width, 58}},
                            TotalDownloadCount_ + (download_object_ ? " # " + download_object_->DownloadProcent() : ""),
                            {.Text_Color = colors::white, .Text_Max_Scale = 0.8});
    draw_progress_bar(canvas, {inside.x, inside.bottom() - 20, inside.width, 18}, of_deck);
}

}  // namespace kestrelan::decks

namespace kestrelan::decks {

// Owns its lines, so it can outlast the download that made them.
missing_pictures::missing_pictures(runtime::World& world, std::vector<std::string> lines)
    : Object(world, Kind::label), lines_(std::move(lines)) {
    depth = progress_depth;
}

void missing_pictures::step() {
    // The note counts down its own steps and leaves without the player doing anything.
    if (--steps_left_ < 1) destroy();
}

void missing_pictures::draw(runtime::Canvas& canvas) {
    canvas.draw_on_screen([&] {
        // At most four cards are named, and the box grows with them: for six cards it is 70 + 34 *
        // 4 = 206 high, and the text ends with "and 2 more".
        const std::size_t shown = std::min<std::size_t>(lines_.size(), 4);
        const Rect box = Rect::around({frame_size.x / 2, 120}, {620, 70 + 34 * double(shown)});
        const Rect inside = box.inset({24, 14});
        draw_progress_plate(canvas, box, 18);
        std::string text = "No picture came for " + std::string(lines_.size() == 1 ? "this card" : "these cards");
        for (std::size_t line = 0; line < shown; ++line) text += "#" + lines_[line];
        if (lines_.size() > shown) text += "#and " + std::to_string(lines_.size() - shown) + " more";
        ui::Text_Fit_Box_Common(canvas, {inside.corner(), inside.size()}, text,
                                {.Text_Color = colors::white, .Text_Max_Scale = 0.8});
    });
}

}  // namespace kestrelan::decks
