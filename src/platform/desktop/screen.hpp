// The screen of a desktop window, which draws each frame in as many pixels as the window gives it.
#pragma once

#include "platform/desktop/drawing/textures.hpp"
#include "platform/desktop/drawing/typesetter.hpp"

namespace kestrelan::platform::desktop {

class Screen final : public platform::Screen {
public:
    /// Throws `DisplayError`.
    Screen(Window& window, const Files& files);

    /// Where a point of the window lies in the frame.
    Vec2 to_frame(Vec2 in_window) const;
    /// The graphics driver has dropped what it held.
    void display_was_reset();
    /// The last frame in the window's own pixels, without the bars around it.
    Image frame_pixels();

    std::unique_ptr<Texture> load_art(std::string_view file, Vec2 size) override;
    std::unique_ptr<Texture> load_image(Image image) override;
    std::unique_ptr<Texture> make_surface(int width, int height) override;
    std::unique_ptr<Texture> capture_frame() override;
    Image read_pixels(const Texture& texture) override;
    double text_width(const Font& font, std::string_view line) override { return typesetter_.width(font, line); }
    double line_height(const Font& font) override { return typesetter_.line_height(font); }
    void begin_frame(Vec2 size) override;
    void set_target(Texture* surface) override { surface_ = static_cast<Surface*>(surface); }
    void clear(Color color, double alpha) override;
    void draw_texture(const Texture& texture, const Rect& source, const Transform& where, const Paint& paint) override;
    void draw_strip(const Texture* texture, std::span<const Vertex> vertices, const Paint& paint) override;
    void draw_text(const TextBlock& block, const Transform& where, const Paint& paint) override;
    void show_frame(std::optional<Vec2> stretched_to) override;
    void flush_texture_cache() override;

private:
    /// Null before the first frame, and when the window is larger than the graphics card can draw.
    Surface* target() const { return surface_ ? surface_ : frame_.get(); }
    std::unique_ptr<Surface> new_surface(Vec2 pixels, Vec2 size);
    bool reaches_target(const Rect& box) const;
    Detail detail_of(double scale) const;
    void draw_line(const Font& font, std::string_view line, const Transform& where, const Paint& paint);
    void draw_quad(Raster& raster, const Rect& part, const Rect& box, const Transform& where, const Paint& paint);

    Window& window_;
    const Files& files_;
    Gpu gpu_;
    TextureStore store_;
    Typesetter typesetter_;
    std::unique_ptr<Surface> frame_;
    Surface* surface_ = nullptr;
    Rect shown_box_;  // Of the frame, in the window's pixels.
};

}  // namespace kestrelan::platform::desktop
