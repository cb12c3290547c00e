/*
 * Draws frames into an off-screen surface, frame_, and shows it in the window, centered with its
 * proportions kept. A frame runs from begin_frame, which fits and clears the surface, through the
 * drawing calls to show_frame. Callers work in the frame's own units; positions are turned into
 * pixels of the target just before they go to the GPU. Each draw also tells the texture or
 * typesetter at what scale it will appear, so that a fitting raster can be picked. Without a
 * target, drawing does nothing.
 */
#include "platform/desktop/screen.hpp"

#include <algorithm>
#include <array>

namespace kestrelan::platform::desktop {
namespace {

constexpr std::size_t max_pixels_kept = 8'000'000;
constexpr double max_surface_pixels = 8192 * 8192;

/// The largest box of whole pixels with the picture's proportions, in the middle of the room.
Rect fitted(Vec2 picture, Vec2 room) {
    // A 1600 by 900 picture in a room of 1920 by 1200 is scaled by min(1.2, 1.33), giving 1920 by
    // 1080 at (0, 60).
    const Vec2 exact = picture * std::min(room.x / picture.x, room.y / picture.y);
    const Vec2 size{std::round(exact.x), std::round(exact.y)};
    return Rect::at({std::floor((room.x - size.x) / 2), std::floor((room.y - size.y) / 2)}, size);
}

/// The height decides: widths are stretched between a button's ends and squeezed when a card is turned over.
double scale_of(const Transform& where) {
    return length(where.y_axis);
}

/// Drawing units to one unit of the texture, on average along the strip.
double scale_of(std::span<const Vertex> strip, Vec2 texture_size) {
    double drawn = 0;
    double read = 0;
    for (std::size_t i = 1; i < strip.size(); ++i) {
        drawn += length(strip[i].position - strip[i - 1].position);
        read += length((strip[i].uv - strip[i - 1].uv) * texture_size);
    }
    // A strip whose texture coordinates never change reads nothing and would divide by zero; it
    // counts as scale 1.
    return read > 0 && std::isfinite(drawn / read) ? drawn / read : 1;
}

// The boxes must overlap, or the size comes out negative; draw_quad checks that first.
Rect common_part(const Rect& a, const Rect& b) {
    const Vec2 corner{std::max(a.x, b.x), std::max(a.y, b.y)};
    return Rect::at(corner, Vec2{std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())} - corner);
}

// The cast is unchecked, so a texture passed to this screen must be a GpuTexture.
const GpuTexture& own(const Texture& texture) {
    return static_cast<const GpuTexture&>(texture);
}

}  // namespace

// The store and the typesetter are built from gpu_, so it must stay declared before them.
Screen::Screen(Window& window, const Files& files)
    : window_(window),
      files_(files),
      gpu_(window),
      store_{gpu_, RasterCache(max_pixels_kept)},
      typesetter_(gpu_, files) {}

// From window units to window pixels, then past the bar, then to frame units. With 1600 by 900
// shown at (0, 60) as 1920 by 1080 in a window of 960 by 600 units and 1920 by 1200 pixels, (480,
// 300) becomes (800, 450). A point in the upper bar gets a negative y.
Vec2 Screen::to_frame(Vec2 in_window) const {
    if (!frame_) return in_window;
    const Vec2 in_pixels = in_window * window_.size_in_pixels() / window_.size();
    return (in_pixels - shown_box_.corner()) * frame_->size() / shown_box_.size();
}

void Screen::display_was_reset() {
    ++store_.display_resets;
    flush_texture_cache();
}

Image Screen::frame_pixels() {
    return frame_ ? unmultiplied(gpu_.read(frame_->raster())) : Image{};
}

std::unique_ptr<Texture> Screen::load_art(std::string_view file, Vec2 size) {
    return std::make_unique<Art>(store_, file, files_.read_asset(file).value_or(""), size);
}

std::unique_ptr<Texture> Screen::load_image(Image image) {
    if (image.pixels.empty()) return nullptr;
    return std::make_unique<Photo>(store_, std::move(image));
}

std::unique_ptr<Texture> Screen::make_surface(int width, int height) {
    const Vec2 size{double(width), double(height)};
    return new_surface(size, size);
}

std::unique_ptr<Texture> Screen::capture_frame() {
    if (!frame_) return nullptr;
    // The copy has the frame's pixels but also its size in units, so it can be drawn back at the
    // same scale.
    auto copy = new_surface(frame_->raster().size(), frame_->size());
    if (copy) gpu_.copy(copy->raster(), frame_->raster());
    return copy;
}

Image Screen::read_pixels(const Texture& texture) {
    return own(texture).pixels();
}

void Screen::begin_frame(Vec2 size) {
    store_.cache.next_frame();
    typesetter_.next_frame();
    shown_box_ = fitted(size, window_.size_in_pixels());
    // The surface is kept from frame to frame and made anew when it was lost or either size
    // changed. If that fails, frame_ is null and the next frame tries again.
    if (!frame_ || frame_->lost() || frame_->size() != size || frame_->raster().size() != shown_box_.size()) {
        frame_ = new_surface(shown_box_.size(), size);
    }
    // Must come before the clearing, which would otherwise hit a surface still set as target from
    // the last frame.
    surface_ = nullptr;
    clear(colors::black, 1);
}

void Screen::clear(Color color, double alpha) {
    if (target()) gpu_.clear(target()->raster(), color, alpha);
}

void Screen::draw_texture(const Texture& texture, const Rect& source, const Transform& where, const Paint& paint) {
    const Rect box = Rect::at({}, source.size());
    // Also makes sure there is a target, which detail_of and draw_quad use without asking.
    if (!reaches_target(where.bounds(box))) return;
    // In fractions of the texture: a source of 64 by 64 at (64, 0) in a texture of 256 by 128
    // becomes (0.25, 0) with size (0.25, 0.5).
    const Rect part = Rect::at(source.corner() / texture.size(), source.size() / texture.size());
    draw_quad(own(texture).raster(detail_of(scale_of(where))), part, box, where, paint);
}

void Screen::draw_strip(const Texture* texture, std::span<const Vertex> vertices, const Paint& paint) {
    if (!target()) return;
    std::vector<Vertex> strip(vertices.begin(), vertices.end());
    for (Vertex& vertex : strip) vertex.position = vertex.position * target()->pixels_per_unit();
    // Measured on the vertices as given, not on the strip in pixels: detail_of multiplies by the
    // target's pixels per unit itself.
    Raster* raster = texture ? &own(*texture).raster(detail_of(scale_of(vertices, texture->size()))) : nullptr;
    gpu_.draw(target()->raster(), raster, strip, paint);
}

void Screen::draw_text(const TextBlock& block, const Transform& where, const Paint& paint) {
    double y = 0;
    for (std::size_t start = 0; start < block.text.size(); y += block.line_height) {
        // On the last line find gives npos, and substr clips the huge count to the end of the
        // text. Empty lines still move y down, but a newline at the very end adds no line.
        const std::string_view line = block.text.substr(start, block.text.find('\n', start) - start);
        const double x = (block.size.x - text_width(block.font, line)) * share_before(block.align);
        draw_line(block.font, line, Transform::translation({x, y}).then(where), paint);
        start += line.size() + 1;
    }
}

void Screen::show_frame(std::optional<Vec2> stretched_to) {
    // The box stays changed until the next begin_frame, so to_frame follows the stretched picture
    // meanwhile.
    if (stretched_to) shown_box_ = Rect::at({}, *stretched_to);
    if (frame_ && !window_.hidden()) gpu_.show(frame_->raster(), shown_box_);
}

void Screen::flush_texture_cache() {
    store_.cache.clear();
    typesetter_.drop_rasters();
}

std::unique_ptr<Surface> Screen::new_surface(Vec2 pixels, Vec2 size) {
    // Written as a negation so that NaN is refused too, which fitted yields for a frame of size 0
    // by 0.
    if (!(pixels.x * pixels.y <= max_surface_pixels)) return nullptr;
    Raster raster = gpu_.make_target(int(pixels.x), int(pixels.y));
    return raster ? std::make_unique<Surface>(store_, std::move(raster), size) : nullptr;
}

/// False also for a box that is flat or not finite.
bool Screen::reaches_target(const Rect& box) const {
    return target() && box.width > 0 && box.height > 0 && box.overlaps(Rect::at({}, target()->size()));
}

// Needs a target. At 1.2 pixels to a unit, something drawn at scale 2 wants 2.4 pixels for each of
// its own units. The last value tells whether drawing goes to the frame itself.
Detail Screen::detail_of(double scale) const {
    const double target_scale = target()->pixels_per_unit().x;
    return {scale * target_scale, target_scale, surface_ == nullptr};
}

void Screen::draw_line(const Font& font, std::string_view line, const Transform& where, const Paint& paint) {
    // Runs are measured in ems: at font size 20, a box 3 wide covers 60 units before `where`
    // applies.
    const Transform from_ems = Transform::scaling(Vec2{1, 1} * font.size).then(where);
    for (const TextRun& run : typesetter_.runs(font, line)) {
        if (!reaches_target(from_ems.bounds(run.box))) continue;
        draw_quad(typesetter_.raster(run, detail_of(scale_of(from_ems))), {0, 0, 1, 1}, run.box, from_ems, paint);
    }
}

/// `part` is in fractions of the raster. Where OpenGL runs in software every pixel counts, so it goes patch by patch.
void Screen::draw_quad(Raster& raster, const Rect& part, const Rect& box, const Transform& where, const Paint& paint) {
    const auto draw_piece = [&](const Rect& piece, const Paint& piece_paint) {
        const auto corner = [&](Vec2 at) {
            const Vec2 uv = piece.corner() + piece.size() * at;
            // Places a piece where the whole quad would have put it: with the full raster in a box
            // 200 wide, a piece from 0.25 to 0.5 runs from 50 to 100.
            const Vec2 in_box = box.corner() + box.size() * (uv - part.corner()) / part.size();
            return Vertex{where(in_box) * target()->pixels_per_unit(), uv};
        };
        const std::array strip{corner({0, 0}), corner({1, 0}), corner({0, 1}), corner({1, 1})};
        gpu_.draw(target()->raster(), &raster, strip, piece_paint);
    };
    // Turned patches could leave cracks between them.
    const bool upright = where.x_axis.y == 0 && where.y_axis.x == 0;
    // Opaque patches may have their blend replaced below, which would lose any mode but normal.
    if (raster.patches.empty() || !upright || paint.blend != Blend::normal) return draw_piece(part, paint);

    Paint covering = paint;
    // An opaque patch at full alpha hides what is beneath, so blending can be left out with the
    // same result.
    if (paint.alpha >= 1) covering.blend = Blend::none;
    for (const Patch& patch : raster.patches) {
        // Patch boxes are in raster pixels. One of 128 by 64 at (128, 0) in a raster of 256 by 128
        // becomes (0.5, 0) with size (0.5, 0.5); a part from 0.25 to 0.75 across then keeps only
        // its left half.
        const Rect whole = Rect::at(patch.box.corner() / raster.size(), patch.box.size() / raster.size());
        if (whole.overlaps(part)) draw_piece(common_part(whole, part), patch.opaque ? covering : paint);
    }
}

}  // namespace kestrelan::platform::desktop
