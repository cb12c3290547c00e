// Drawing: textures, triangles and text, into the frame or into an off-screen surface.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/geometry.hpp"
#include "platform/image.hpp"

namespace kestrelan {

enum class Blend {
    normal,
    subtract,  // Clears the target's colour and alpha, by as much as the source is opaque.
    add,
    none,  // Replaces the target's pixels, alpha included.
};

struct Paint {
    Color color = colors::white;  // Multiplies the source.
    double alpha = 1;
    Blend blend = Blend::normal;
    bool silhouette = false;  // The source gives only its shape, which is filled with `color`.
};

struct Vertex {
    Vec2 position{};
    Vec2 uv{};  // 0 to 1 across the texture.
};

enum class Align { start, centre, end };

/// How much of an extent lies before the point by which it is aligned.
constexpr double share_before(Align align) {
    return align == Align::start ? 0 : align == Align::centre ? 0.5 : 1;
}

namespace platform {

/// Pixels held by the screen; must not outlive it.
class Texture {
public:
    virtual ~Texture() = default;

    /// In drawing units. The screen may hold more or fewer pixels than that, except for a surface.
    virtual Vec2 size() const = 0;
    /// A surface loses what was drawn on it when the display is reset.
    virtual bool lost() const = 0;
};

struct Font {
    std::string_view file;  // An asset.
    int size = 0;           // In drawing units.
};

/// Lines of text in a box whose top left is the origin.
struct TextBlock {
    Font font;
    std::string_view text;  // Valid UTF-8; '\n' separates the lines.
    Vec2 size;
    double line_height = 0;
    Align align = Align::start;  // Of each line within the box's width.
};

/// Coordinates are those of the target: a surface's pixels, or the frame's size whatever the window's is.
class Screen {
public:
    virtual ~Screen() = default;

    /// Vector art from the assets, kept sharp at whatever size it is drawn.
    virtual std::unique_ptr<Texture> load_art(std::string_view file, Vec2 size) = 0;
    /// Null when the screen can't hold it.
    virtual std::unique_ptr<Texture> load_image(Image image) = 0;
    /// A transparent texture to draw into, or null when the screen can't hold it.
    virtual std::unique_ptr<Texture> make_surface(int width, int height) = 0;
    /// What has been drawn of this frame so far, in the frame's size; null when the screen can't hold it.
    virtual std::unique_ptr<Texture> capture_frame() = 0;
    /// Of a surface or a loaded image.
    virtual Image read_pixels(const Texture& texture) = 0;

    virtual double text_width(const Font& font, std::string_view line) = 0;
    virtual double line_height(const Font& font) = 0;

    virtual void begin_frame(Vec2 size) = 0;
    /// Null for the frame. Surfaces can be drawn into at any time, the frame only after `begin_frame`.
    virtual void set_target(Texture* surface) = 0;
    virtual void clear(Color color, double alpha) = 0;
    /// `where` places the part `source` of the texture, whose top left it sees as the origin.
    virtual void draw_texture(const Texture& texture, const Rect& source, const Transform& where,
                              const Paint& paint) = 0;
    /// A triangle strip; plain colour without a texture.
    virtual void draw_strip(const Texture* texture, std::span<const Vertex> vertices, const Paint& paint) = 0;
    virtual void draw_text(const TextBlock& block, const Transform& where, const Paint& paint) = 0;
    /// Shows the frame, as large as fits in its own proportions or else stretched to the given size in display pixels.
    virtual void show_frame(std::optional<Vec2> stretched_to) = 0;

    /// Drops whatever can be made again from the assets.
    virtual void flush_texture_cache() = 0;
};

}  // namespace platform
}  // namespace kestrelan
