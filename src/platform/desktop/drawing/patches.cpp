/*
 * Sorts a picture's cells by their alpha, joins like cells along each row into boxes, then joins
 * boxes of successive rows that line up. Cells where nothing shows yield no box, which is how the
 * empty parts drop out.
 */
#include "platform/desktop/drawing/patches.hpp"

#include <algorithm>

namespace kestrelan::platform::desktop {
namespace {

constexpr int cell_side = 16;
constexpr std::size_t fewest_pixels = 128 * 128;

enum class Cover { none, partial, full };

Cover cover_of_cell(const Image& image, int left, int top) {
    // The bitwise and stays 255 only if every alpha is 255, and the bitwise or stays 0 only if
    // every alpha is 0. The margin of one pixel makes a clear cell beside a visible one partial.
    std::uint8_t in_all = 255;
    std::uint8_t in_any = 0;
    for (int y = std::max(top - 1, 0); y < std::min(top + cell_side + 1, image.height); ++y) {
        for (int x = std::max(left - 1, 0); x < std::min(left + cell_side + 1, image.width); ++x) {
            in_all &= image.at(x, y).alpha;
            in_any |= image.at(x, y).alpha;
        }
    }
    return in_all == 255 ? Cover::full : in_any == 0 ? Cover::none : Cover::partial;
}

/// Neighbours that are alike are joined.
std::vector<Patch> row_of_cells(const Image& image, int top) {
    std::vector<Patch> row;
    Cover before = Cover::none;
    for (int left = 0; left < image.width; left += cell_side) {
        const Cover cover = cover_of_cell(image, left, top);
        const double width = std::min(cell_side, image.width - left);
        const double height = std::min(cell_side, image.height - top);
        if (cover != Cover::none) {
            // A box starts at each change of cover, and since the row begins with none, the first
            // visible cell always opens one for the next line to widen. In a row 40 pixels wide,
            // cells that are full, full and partial give boxes of 32 and 8.
            if (cover != before) row.push_back({{double(left), double(top), 0, height}, cover == Cover::full});
            row.back().box.width += width;
        }
        before = cover;
    }
    return row;
}

bool continues(const Patch& upper, const Patch& lower) {
    return upper.opaque == lower.opaque && upper.box.bottom() == lower.box.y && upper.box.x == lower.box.x &&
           upper.box.width == lower.box.width;
}

}  // namespace

std::vector<Patch> patches_of(const Image& image) {
    std::vector<Patch> patches;
    if (image.pixels.size() < fewest_pixels) return patches;
    for (int top = 0; top < image.height; top += cell_side) {
        for (const Patch& patch : row_of_cells(image, top)) {
            // Only a box of the same kind, left edge and width that ends where this one begins may
            // grow, so the union is still a rectangle. The exact comparison works because all
            // edges are whole numbers.
            const auto upper =
                std::ranges::find_if(patches, [&](const Patch& other) { return continues(other, patch); });
            if (upper == patches.end()) {
                patches.push_back(patch);
            } else {
                upper->box.height += patch.box.height;
            }
        }
    }
    // Stable, so that each kind keeps its order from top to bottom.
    std::stable_partition(patches.begin(), patches.end(), [](const Patch& patch) { return patch.opaque; });
    return patches;
}

}  // namespace kestrelan::platform::desktop
