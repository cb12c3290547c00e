/*
 * Records drawing commands as a list that tests can search. Commands gather in `drawing_` from
 * begin_frame on, and show_frame swaps that list into `shown_`, so the searches see only finished
 * frames. While a surface is the target, textures drawn go into that surface's painting instead,
 * and pixels are worked out only when read_pixels asks for them. Text measures follow from the
 * font size alone, which makes layouts the same on every machine.
 */
#include "sim/screen.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/text.hpp"
#include "sim/painting.hpp"

namespace kestrelan::sim {
namespace {

// Blanks and line breaks count alike, and a run of them becomes one blank, with none at either
// end: " New \n game " becomes "New game". Both the recorded and the wanted text go through this,
// so line breaks do not affect a search.
std::string words_of(std::string_view text) {
    std::string words;
    words.reserve(text.size());
    for (const char character : text) {
        if (character != ' ' && character != '\n') {
            words += character;
        } else if (!words.empty() && words.back() != ' ') {
            words += ' ';
        }
    }
    if (words.ends_with(' ')) words.pop_back();
    return words;
}

// Searches from the back, as what was drawn last lies on top. The result points into the frame, so
// it must not be kept once further frames are drawn.
const Drawn* find_topmost(const std::vector<Drawn>& frame, const auto& matches) {
    const auto found = std::find_if(frame.rbegin(), frame.rend(), matches);
    return found == frame.rend() ? nullptr : &*found;
}

}  // namespace

// One class for all kinds of texture, told apart by `type`. Only a loaded image has a `picture`,
// and only a surface collects strokes in `painting`. `art` is a view, so the file name given to
// load_art must outlive the texture and the frames that show it.
class Screen::Texture final : public platform::Texture {
public:
    Texture(const Screen& screen, Drawn::Type type, Vec2 size)
        : type(type), screen_(screen), size_(size), display_resets_(screen.display_resets_) {}

    Vec2 size() const override { return size_; }
    // A surface remembers the number of resets at its making: one made at 0 is lost as soon as
    // reset_display counts 1, while one made afterwards is not. Art and pictures survive.
    bool lost() const override { return type == Drawn::Type::surface && display_resets_ != screen_.display_resets_; }

    Drawn::Type type;
    std::string_view art;
    std::shared_ptr<const Image> picture;
    Painting painting;

private:
    const Screen& screen_;
    Vec2 size_;
    int display_resets_;
};

const Drawn* Screen::find_text(std::string_view text) const {
    const std::string words = words_of(text);
    const auto is_text = [&](const Drawn& drawn) { return drawn.type == Drawn::Type::text && seen(drawn); };
    // A whole match goes first, even when it lies lower: a search for "Play" finds that button and
    // not a "Play again" drawn later.
    const Drawn* exact =
        find_topmost(shown_, [&](const Drawn& drawn) { return is_text(drawn) && drawn.text == words; });
    if (exact) return exact;
    return find_topmost(shown_,
                        [&](const Drawn& drawn) { return is_text(drawn) && runtime::contains(drawn.text, words); });
}

const Drawn* Screen::find_art(SpriteId sprite) const {
    return find_topmost(shown_, [&](const Drawn& drawn) { return drawn.art == info_of(sprite).file && seen(drawn); });
}

std::vector<std::string> Screen::texts() const {
    std::vector<std::string> texts;
    for (const Drawn& drawn : shown_) {
        if (!drawn.text.empty() && seen(drawn)) texts.push_back(drawn.text);
    }
    return texts;
}

bool Screen::seen(const Drawn& drawn) const {
    return drawn.paint.alpha > 0 && drawn.box.overlaps(Rect::at({}, size_));
}

std::unique_ptr<platform::Texture> Screen::load_art(std::string_view file, Vec2 size) {
    auto texture = std::make_unique<Texture>(*this, Drawn::Type::art, size);
    texture->art = file;
    return texture;
}

std::unique_ptr<platform::Texture> Screen::load_image(Image image) {
    auto texture =
        std::make_unique<Texture>(*this, Drawn::Type::picture, Vec2{double(image.width), double(image.height)});
    texture->picture = std::make_shared<const Image>(std::move(image));
    return texture;
}

std::unique_ptr<platform::Texture> Screen::make_surface(int width, int height) {
    return std::make_unique<Texture>(*this, Drawn::Type::surface, Vec2{double(width), double(height)});
}

std::unique_ptr<platform::Texture> Screen::capture_frame() {
    // The copy has the frame's size but nothing of its content.
    return make_surface(int(size_.x), int(size_.y));
}

Image Screen::read_pixels(const platform::Texture& texture) {
    const auto& own = static_cast<const Texture&>(texture);
    return own.picture ? *own.picture : own.painting.render(int(own.size().x), int(own.size().y));
}

double Screen::text_width(const platform::Font& font, std::string_view line) {
    // Counts characters of UTF-8, whose continuation bytes all have the form 10xxxxxx. "né" has
    // three bytes but two characters, so at font size 20 it is 20 wide.
    const auto starts_character = [](unsigned char byte) { return (byte & 0xc0) != 0x80; };
    return double(std::count_if(line.begin(), line.end(), starts_character)) * font.size / 2;
}

double Screen::line_height(const platform::Font& font) {
    return font.size * 1.25;
}

void Screen::begin_frame(Vec2 size) {
    size_ = size;
    drawing_.clear();
}

void Screen::set_target(platform::Texture* surface) {
    target_ = static_cast<Texture*>(surface);
}

void Screen::clear(Color color, double alpha) {
    // Whatever the frame held is covered by a clear, so its record is dropped. For a surface a new
    // painting takes the place of the old one, strokes included.
    if (!target_) return drawing_.clear();
    target_->painting = Painting({color, std::uint8_t(std::lround(alpha * 255))});
}

void Screen::draw_texture(const platform::Texture& texture, const Rect& source, const Transform& where,
                          const Paint& paint) {
    const auto& own = static_cast<const Texture&>(texture);
    // The stroke shares the picture, so the texture may be freed before the surface is read. Art
    // and other surfaces have no picture, and so add a white box.
    if (target_) return target_->painting.add({own.picture, source, where, paint});
    // Only the size of the source counts here: `where` places its corner, wherever in the texture
    // it was cut from.
    const Rect box = where.bounds(Rect::at({}, source.size()));
    drawing_.push_back({.type = own.type, .art = own.art, .box = box, .where = where, .paint = paint});
}

void Screen::draw_strip(const platform::Texture* texture, std::span<const Vertex> vertices, const Paint& paint) {
    if (target_ || vertices.empty()) return;
    // Starts from a real vertex, because starting from zero would stretch every box to the
    // screen's corner.
    Vec2 least = vertices.front().position;
    Vec2 most = least;
    for (const auto& [position, uv] : vertices) {
        least = {std::min(least.x, position.x), std::min(least.y, position.y)};
        most = {std::max(most.x, position.x), std::max(most.y, position.y)};
    }
    const std::string_view art = texture ? static_cast<const Texture*>(texture)->art : "";
    drawing_.push_back({.type = Drawn::Type::shape, .art = art, .box = Rect::at(least, most - least), .paint = paint});
}

void Screen::draw_text(const platform::TextBlock& block, const Transform& where, const Paint& paint) {
    if (target_) return;
    const Rect box = where.bounds(Rect::at({}, block.size));
    drawing_.push_back(
        {.type = Drawn::Type::text, .text = words_of(block.text), .box = box, .where = where, .paint = paint});
}

void Screen::show_frame(std::optional<Vec2> stretched_to) {
    // The old frame is now in `drawing_`, and stays there until begin_frame clears it.
    shown_.swap(drawing_);
    stretched_to_ = stretched_to;
    ++frames_shown_;
}

}  // namespace kestrelan::sim
