/*
 * Splits lines into runs of letters that share a typeface, places them for a font of size 1, and
 * rasterises a run when it is drawn. Layout depends on the font file and the text alone, so one
 * kept result serves every font size. Typefaces are never dropped, because the kept runs point to
 * them.
 */
#include "platform/desktop/drawing/typesetter.hpp"

#include <utf8.h>

#include <algorithm>

#include "platform/desktop/drawing/typeface.hpp"

namespace kestrelan::platform::desktop {
namespace {

constexpr std::string_view fallback_font = "fonts/fallback.ttf";
constexpr std::size_t max_lines_kept = 4096;
constexpr std::size_t max_pixels_kept = 3'000'000;
constexpr double max_raster_width = 4096;

// Half an octave apart.
constexpr int font_sizes[] = {4, 8, 12, 16, 23, 32, 45, 64, 90, 128, 180, 256};

/// Letters that are shrunk to between a half and 0.7 of their raster are crisp wherever they fall between pixels.
int font_size_for(double shown, double largest) {
    // For 20 pixels shown and ample room the limit is 40, which picks 32: the letters shrink to
    // 0.625 of their raster. Limits below 4 still give 4.
    int chosen = font_sizes[0];
    for (const int size : font_sizes) {
        if (size <= std::min(shown * 2, largest)) chosen = size;
    }
    return chosen;
}

// The newline keeps file "a" with text "bc" apart from file "ab" with text "c".
std::string joined(std::string_view file, std::string_view text) {
    return std::string(file).append("\n").append(text);
}

}  // namespace

Typesetter::Typesetter(Gpu& gpu, const Files& files) : gpu_(gpu), files_(files), rasters_(max_pixels_kept) {}

Typesetter::~Typesetter() = default;

double Typesetter::width(const Font& font, std::string_view line) {
    const auto& parts = runs(font, line);
    return parts.empty() ? 0 : parts.back().box.right() * font.size;
}

double Typesetter::line_height(const Font& font) {
    return face(font.file).height() * font.size;
}

const std::vector<TextRun>& Typesetter::runs(const Font& font, std::string_view line) {
    const auto [entry, is_new] = lines_.try_emplace(joined(font.file, line));
    if (is_new) entry->second = lay_out(font.file, line);
    return entry->second;
}

Raster& Typesetter::raster(const TextRun& run, const Detail& detail) {
    const double widest = std::min(max_raster_width, gpu_.max_side() * 0.9);
    // The box is measured in ems, so the quotient is the largest size whose raster still fits: 20
    // ems in 4096 pixels allow 204.8, hence 180 at most.
    const int size = font_size_for(detail.scale, widest / run.box.width);
    return rasters_.get(run.name, size, detail, [&] {
        auto image = run.face->render(run.text, size);
        return image ? gpu_.upload(premultiplied(std::move(*image))) : Raster{};
    });
}

void Typesetter::next_frame() {
    rasters_.next_frame();
    // Cleared only between frames, since callers hold references into the map; within a frame it
    // may outgrow the limit.
    if (lines_.size() > max_lines_kept) lines_.clear();
}

Typeface& Typesetter::face(std::string_view file) {
    auto found = faces_.find(file);
    if (found == faces_.end()) {
        // A missing font becomes a typeface with empty content, so callers needn't check for null.
        found = faces_.emplace(file, std::make_unique<Typeface>(files_.read_asset(file).value_or(""))).first;
    }
    return *found->second;
}

std::vector<TextRun> Typesetter::lay_out(std::string_view file, std::string_view line) {
    Typeface& first_choice = face(file);
    std::vector<TextRun> parts;
    // Broken UTF-8 is replaced first, because the conversion throws on it.
    for (const char32_t character : utf8::utf8to32(utf8::replace_invalid(line))) {
        Typeface* chosen = first_choice.has(character) ? &first_choice : &face(fallback_font);
        if (parts.empty() || parts.back().face != chosen) parts.push_back({chosen, ""});
        utf8::append(character, parts.back().text);
    }
    double x = 0;
    for (TextRun& run : parts) {
        // Lowers or raises a fallback run onto the first choice's baseline: ascents of 0.9 and 1.1
        // put its top at -0.2.
        run.box = {x, first_choice.ascent() - run.face->ascent(), run.face->width(run.text), run.face->height()};
        run.name = joined(file, run.text);
        x = run.box.right();
    }
    return parts;
}

}  // namespace kestrelan::platform::desktop
