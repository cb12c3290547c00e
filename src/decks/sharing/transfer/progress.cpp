#include "decks/sharing/transfer/progress.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/text.hpp"

namespace kestrelan::decks {
namespace {

constexpr Color shadow = Color::rgb(0x050d14);
constexpr Color ink = Color::rgb(0x0e1f2e);
constexpr Color night = Color::rgb(0x16324a);
constexpr Color rust = Color::rgb(0xc4572b);
constexpr Color gold = Color::rgb(0xf0b840);

}  // namespace

double share_of(std::uint64_t done, std::uint64_t total) {
    return total == 0 ? 0 : std::min(1.0, double(done) / double(total));
}

std::string percent_text(double share) {
    return runtime::number_text(std::round(share * 10000) / 100) + '%';
}

void draw_progress_plate(runtime::Canvas& canvas, const Rect& box, double radius) {
    canvas.fill_rounded_rect(box.moved({0, 4}), radius, {shadow, 0.3});
    canvas.fill_rounded_rect(box, radius, {gold});
    canvas.fill_rounded_rect(box.inset({2, 2}), radius - 2, {night});
}

void draw_progress_bar(runtime::Canvas& canvas, const Rect& box, double share) {
    const double radius = box.height / 2;
    canvas.fill_rounded_rect(box, radius, {ink});
    if (share <= 0) return;
    canvas.fill_rounded_rect({box.x, box.y, std::lerp(box.height, box.width, share), box.height}, radius, {rust});
}

}  // namespace kestrelan::decks
