/*
 * Works out how much of a transfer is done and shows it as a percentage and as a rounded bar on a
 * plate. Both ends of a transfer use the same share, so their numbers and bars follow one rule.
 */
#include "decks/sharing/transfer/progress.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/text.hpp"
#include "ui/palette.hpp"

namespace kestrelan::decks {

namespace palette = ui::palette;

double share_of(std::uint64_t done, std::uint64_t total) {
    // The cap matters for a sender that counts whole chunks: 1800 of 1500 is still 1.
    return total == 0 ? 0 : std::min(1.0, double(done) / double(total));
}

std::string percent_text(double share) {
    // Rounds in hundredths of a percent: a third becomes 3333 and then "33.33%".
    return runtime::number_text(std::round(share * 10000) / 100) + '%';
}

void draw_progress_plate(runtime::Canvas& canvas, const Rect& box, double radius) {
    canvas.fill_rounded_rect(box.moved({0, 4}), radius, {palette::ink, 0.3});
    canvas.fill_rounded_rect(box, radius, {palette::gold});
    canvas.fill_rounded_rect(box.inset({2, 2}), radius - 2, {palette::night});
}

void draw_progress_bar(runtime::Canvas& canvas, const Rect& box, double share) {
    const double radius = box.height / 2;
    canvas.fill_rounded_rect(box, radius, {palette::ink});
    if (share <= 0) return;
    // The filled part starts as wide as it is high, so its round ends fit even at a tiny share. In
    // a bar 500 wide and 20 high, a half is drawn 260 wide.
    canvas.fill_rounded_rect({box.x, box.y, std::lerp(box.height, box.width, share), box.height}, radius,
                             {palette::rust});
}

}  // namespace kestrelan::decks
