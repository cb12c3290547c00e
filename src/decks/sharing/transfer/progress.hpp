// How far a transfer has come, in words and as a bar.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/canvas.hpp"

namespace kestrelan::decks {

/// In front of the table and its cards, behind the buttons and every popup.
inline constexpr double progress_depth = -900;

/// From 0 to 1; 0 of nothing is 0.
double share_of(std::uint64_t done, std::uint64_t total);
/// With at most two decimals: "12.5%".
std::string percent_text(double share);

/// A dark plate with a gold rim, for white text.
void draw_progress_plate(runtime::Canvas& canvas, const Rect& box, double radius);
void draw_progress_bar(runtime::Canvas& canvas, const Rect& box, double share);

}  // namespace kestrelan::decks
