// Measures lines of text, the same at every scale, and rasterises them for the scale at which they are drawn.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/drawing/raster_cache.hpp"
#include "platform/files.hpp"

namespace kestrelan::platform::desktop {

class Typeface;

/// A stretch of a line that is set in one typeface.
struct TextRun {
    Typeface* face = nullptr;
    std::string text;
    Rect box{};          // From the line's top left, for a font of size 1.
    std::string name{};  // In the raster cache.
};

class Typesetter {
public:
    Typesetter(Gpu& gpu, const Files& files);
    ~Typesetter();

    double width(const Font& font, std::string_view line);
    double line_height(const Font& font);

    /// Valid until the next frame.
    const std::vector<TextRun>& runs(const Font& font, std::string_view line);
    /// White letters; `detail` is that of the run's box.
    Raster& raster(const TextRun& run, const Detail& detail);

    void next_frame();
    void drop_rasters() { rasters_.clear(); }

private:
    Typeface& face(std::string_view file);
    std::vector<TextRun> lay_out(std::string_view file, std::string_view line);

    Gpu& gpu_;
    const Files& files_;
    std::map<std::string, std::unique_ptr<Typeface>, std::less<>> faces_;
    std::map<std::string, std::vector<TextRun>> lines_;
    RasterCache rasters_;
};

}  // namespace kestrelan::platform::desktop
