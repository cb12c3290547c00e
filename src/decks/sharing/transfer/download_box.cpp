/*
 * Hands out one file chunk by chunk, as the joiner asks for them, and shows how far it has come. A
 * call for a chunk renews the time-out, moves the read position on and updates the text; the box
 * destroys itself once a read gives nothing or the calls stop.
 */
#include "decks/sharing/transfer/download_box.hpp"

#include "decks/sharing/transfer/file_chunk.hpp"
#include "decks/sharing/transfer/progress.hpp"
#include "runtime/world.hpp"
#include "ui/widgets/caption.hpp"

namespace kestrelan::decks {
namespace {

constexpr int patience = 5 * steps_per_second;
constexpr Rect plate{378, 86, 524, 40};  // On the screen, where it covers no card.

}  // namespace

download_box::download_box(runtime::World& world, std::string id, std::string filename, std::uint64_t size,
                           std::string player)
    : Object(world, Kind::download_box),
      BoxID(std::move(id)),
      TransferFilename(std::move(filename)),
      player(std::move(player)),
      size_(size),
      download_timeout_(patience) {
    depth = progress_depth;
}

std::string download_box::next_chunk() {
    download_timeout_ = patience;
    // This is the share before the present chunk, while the bar is drawn with the position after
    // it. For 1500 bytes the text goes 0%, 40%, 80%, and 100% at the call that finds the end.
    if (size_ > 0) DownloadProgress_ = "Sent:" + percent_text(share_of(bin_last_end_read_pos_, size_));
    std::string chunk =
        bin_file_to_array(world().files(), TransferFilename, bin_last_end_read_pos_, chunk_size, ChunkForm::characters);
    // Moves on by a whole chunk even after a short one: 1500 bytes end at position 1800, where the
    // next read gives "". `share_of` caps the bar at full.
    bin_last_end_read_pos_ += chunk_size;
    if (chunk.empty()) destroy();
    return chunk;
}

void download_box::step() {
    if (download_timeout_-- < 1) destroy();
}

void download_box::draw(runtime::Canvas& canvas) {
    canvas.draw_on_screen([&] {
        const Rect bar = plate.inset({6, 6});
        draw_progress_plate(canvas, plate, plate.height / 2);
        draw_progress_bar(canvas, bar, share_of(bin_last_end_read_pos_, size_));
        ui::Text_Fit_Box_Common(canvas, {bar.corner(), bar.size()}, DownloadProgress_, {.Text_Color = colors::white});
    });
}

}  // namespace kestrelan::decks
