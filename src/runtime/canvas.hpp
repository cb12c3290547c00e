// Drawing in room coordinates, and making the sprites and surfaces to draw with.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalog/fonts.hpp"
#include "catalog/sprites.hpp"
#include "platform/device.hpp"
#include "runtime/sprite.hpp"
#include "runtime/tweens.hpp"
#include "runtime/view.hpp"

namespace kestrelan::runtime {

struct TextStyle {
    FontId font = FontId::text;
    Color color = colors::black;
    double alpha = 1;
    Align halign = Align::start;  // Which part of the text stands on the given position.
    Align valign = Align::start;
    std::optional<double> wrap_width{};   // Before scaling.
    std::optional<double> line_height{};  // The font's own unless given.
    bool hash_breaks_line = true;         // False for text that is being typed.
};

class Canvas {
public:
    explicit Canvas(platform::Device& device) : device_(device), screen_(device.screen()) {}

    const Sprite& sprite(SpriteId id);
    /// From a PNG, JPG or GIF file; none when it is missing or damaged.
    Sprite load_sprite(std::string_view file, Origin origin);
    /// The same, shrunk in proportion until neither side is longer than `longest_side`.
    Sprite load_sprite(std::string_view file, Origin origin, int longest_side);
    Sprite make_sprite(Image image, Vec2 origin = {});
    /// Transparent at first. Sizes are rounded up to whole pixels.
    Surface make_surface(Vec2 size);
    /// What has been drawn of this frame so far.
    Surface capture_frame();
    /// Of a surface's sprite or of one made at run time.
    Image pixels(const Sprite& sprite);
    /// Empty for a sprite without pixels.
    std::optional<std::string> png_of(const Sprite& sprite);
    /// Replaces the file atomically.
    [[nodiscard]] bool save_png(const Sprite& sprite, std::string_view file);

    void draw_sprite(const Sprite& sprite, const Pose& pose, const Paint& paint = {}, int frame = 0);
    /// `where` sees the sprite's origin as its own. Ends are not kept in proportion.
    void draw_transformed(const Sprite& sprite, const Transform& where, const Paint& paint = {}, int frame = 0);
    /// Fills the box, wherever the sprite's origin is.
    void draw_in_box(const Sprite& sprite, const Rect& box, const Paint& paint = {});
    void draw_part(const Sprite& sprite, const Rect& source, const Rect& box, const Paint& paint = {});
    /// A triangle strip textured with the sprite's first frame, or plain with none.
    void draw_strip(const Sprite& sprite, std::span<const Vertex> vertices, const Paint& paint = {});

    void fill_rect(const Rect& box, const Paint& paint);
    void fill_rounded_rect(const Rect& box, double radius, const Paint& paint);
    void fill_triangle(Vec2 a, Vec2 b, Vec2 c, const Paint& paint);
    void draw_line(Vec2 from, Vec2 to, const Paint& paint, double width = 1);
    void clear(Color color = colors::black, double alpha = 0);

    /// "#" and a line feed break the line; what is not UTF-8 is drawn as the replacement character.
    void draw_text(std::string_view text, const Pose& pose, const TextStyle& style = {});
    /// The size of the text before scaling.
    Vec2 measure(std::string_view text, const TextStyle& style = {});
    /// The text with a line feed wherever `draw_text` breaks it.
    std::string wrapped(std::string_view text, const TextStyle& style) {
        return std::string(lay_out(text, style).text);
    }
    /// How many layouts are kept for texts drawn again: those of this frame and of the one before.
    std::size_t layouts_kept() const { return layouts_.size() + earlier_layouts_.size(); }

    /// Runs `draw` with the surface as the target, in the surface's own coordinates; nothing when the surface is gone.
    void draw_into(const Surface& surface, const Action& draw);
    /// Runs `draw` in the frame's coordinates, whatever the view.
    void draw_on_screen(const Action& draw);
    /// Runs `draw` with every sprite turned into a silhouette of this colour.
    void draw_flat(Color color, const Action& draw);

    // The application surface is the picture that a frame is drawn into.
    Vec2 application_surface_size = frame_size;
    /// While false, a frame reaches the display only through `show_stretched`.
    bool show_automatically = true;
    /// For `post_draw`: covers this much of the display, in its pixels, with the application surface.
    void show_stretched(Vec2 size) { stretched_to_ = size; }

    void begin_frame(const View& view);
    void end_frame();

private:
    void draw_capped(const Sprite& sprite, const Pose& pose, const Paint& paint);
    void draw_source(const Sprite& sprite, const Rect& source, const Transform& where, Paint paint);
    bool leaves_a_trace(const Rect& box, const Transform& where, const Paint& paint) const;
    platform::TextBlock lay_out(std::string_view text, const TextStyle& style);

    /// What shapes a layout. The table owns its texts, and is asked with a view of the text to be drawn.
    template <class Text>
    struct LayoutKeyOf {
        Text text;
        FontId font;
        std::optional<double> wrap_width;
        std::optional<double> line_height;
        bool hash_breaks_line;
    };
    using LayoutKey = LayoutKeyOf<std::string>;
    struct LayoutKeyHash {
        using is_transparent = void;
        std::size_t operator()(const LayoutKeyOf<std::string_view>& key) const;
        std::size_t operator()(const LayoutKey& key) const { return (*this)(view_of(key)); }
    };
    struct LayoutKeyEqual {
        using is_transparent = void;
        template <class One, class Other>
        bool operator()(const LayoutKeyOf<One>& one, const LayoutKeyOf<Other>& other) const {
            return std::string_view(one.text) == std::string_view(other.text) && one.font == other.font &&
                   one.wrap_width == other.wrap_width && one.line_height == other.line_height &&
                   one.hash_breaks_line == other.hash_breaks_line;
        }
    };
    static LayoutKeyOf<std::string_view> view_of(const LayoutKey& key) {
        return {key.text, key.font, key.wrap_width, key.line_height, key.hash_breaks_line};
    }
    struct Layout {
        std::string lines;
        Vec2 size;
        double line_height;
    };
    Layout lay_out_anew(std::string_view text, const platform::Font& font, const TextStyle& style);

    platform::Device& device_;
    platform::Screen& screen_;
    std::array<Sprite, sprite_count> catalog_;
    platform::Texture* target_ = nullptr;
    Transform to_target_;
    std::optional<Color> flat_color_;
    std::optional<Vec2> stretched_to_;
    // What was laid out in this frame and in the one before, behind the blocks that `lay_out` returned: most texts are
    // drawn again and again, and measured before they are drawn.
    std::unordered_map<LayoutKey, Layout, LayoutKeyHash, LayoutKeyEqual> layouts_;
    std::unordered_map<LayoutKey, Layout, LayoutKeyHash, LayoutKeyEqual> earlier_layouts_;
};

}  // namespace kestrelan::runtime
