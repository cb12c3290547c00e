/*
 * Looks rasters up by name and then by size, makes missing ones within a budget for each frame,
 * and evicts by the frame of last use. Drawing calls get, and next_frame then closes the frame: it
 * evicts first, while the frame number still marks what was just shown, and only then counts on.
 * The pixel total must change with every raster that is added or dropped.
 */
#include "platform/desktop/drawing/raster_cache.hpp"

#include <algorithm>

namespace kestrelan::platform::desktop {
namespace {

// A zoom asks for everything anew in the same frame; past this much work the rest waits for the following frames.
constexpr std::size_t pixels_to_make_per_frame = 300'000;

// So that a flood of tiny or failed rasters is bounded too.
constexpr std::size_t least_cost = 1024;

// Also used to subtract when a raster goes, so a cached raster's size must not change. A failed
// one has no pixels but costs 1024, so about 293 of them use up a frame's budget.
std::size_t cost_of(const Raster& raster) {
    return std::max(raster.pixel_count(), least_cost);
}

}  // namespace

Raster& RasterCache::get(std::string_view name, int size, const Detail& detail, const std::function<Raster()>& make) {
    auto named = entries_.find(name);
    if (named == entries_.end()) named = entries_.emplace(name, Sizes{}).first;
    Sizes& sizes = named->second;

    // Finds the asked size or the next larger one. With 64, 128 and 256 in store, 100 finds 128,
    // while 300 finds the end and steps back to 256.
    auto found = sizes.lower_bound(size);
    if (found == sizes.end() || found->first != size) {
        // The budget holds back only fleeting requests that have another size to show meanwhile.
        // It is checked before the making, so the last raster may overshoot it.
        if (!detail.fleeting || sizes.empty() || pixels_made_this_frame_ < pixels_to_make_per_frame) {
            found = sizes.emplace(size, Entry{make()}).first;
            pixels_ += cost_of(found->second.raster);
            pixels_made_this_frame_ += cost_of(found->second.raster);
        } else if (found == sizes.end()) {
            --found;
        }
    }
    found->second.last_used = frame_;
    return found->second.raster;
}

void RasterCache::next_frame() {
    while (pixels_ > max_pixels_) {
        // Each pass drops everything last used in the oldest frame found. If that is the current
        // frame, the rest is in use and the total may stay above the limit.
        std::uint64_t oldest = frame_;
        for (const auto& [name, sizes] : entries_) {
            for (const auto& [size, entry] : sizes) oldest = std::min(oldest, entry.last_used);
        }
        if (oldest == frame_) break;
        drop_used_until(oldest);
    }
    ++frame_;
    pixels_made_this_frame_ = 0;
}

void RasterCache::forget(std::string_view name) {
    const auto named = entries_.find(name);
    if (named == entries_.end()) return;
    for (const auto& [size, entry] : named->second) pixels_ -= cost_of(entry.raster);
    entries_.erase(named);
}

void RasterCache::clear() {
    // No entry is newer than the current frame, so this drops them all.
    drop_used_until(frame_);
}

void RasterCache::drop_used_until(std::uint64_t frame) {
    for (auto& [name, sizes] : entries_) {
        std::erase_if(sizes, [&](const auto& sized) {
            const bool stale = sized.second.last_used <= frame;
            if (stale) pixels_ -= cost_of(sized.second.raster);
            return stale;
        });
    }
    std::erase_if(entries_, [](const auto& named) { return named.second.empty(); });
}

}  // namespace kestrelan::platform::desktop
