// A screen that shows nothing and remembers what was drawn where.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/sprites.hpp"
#include "platform/screen.hpp"

namespace kestrelan::sim {

/// One thing drawn into the frame.
struct Drawn {
    enum class Type { art, picture, surface, shape, text };

    Type type = Type::shape;
    std::string_view art{};  // The file of an `art`.
    std::string text{};      // Of a `text`: its words, one blank apart however the lines were broken.
    Rect box{};              // On the screen.
    Transform where{};
    Paint paint{};
};

/// Every character is half as wide as its font's size. A surface gets real pixels from the pictures drawn into it,
/// while art counts as a white box and text and shapes leave no trace.
class Screen final : public platform::Screen {
public:
    /// The last whole frame, in drawing order.
    const std::vector<Drawn>& drawn() const { return shown_; }
    /// Of what lies on the screen and is not transparent: the topmost text that is `text`, or else holds it.
    const Drawn* find_text(std::string_view text) const;
    const Drawn* find_art(SpriteId sprite) const;
    std::vector<std::string> texts() const;

    int frames_shown() const { return frames_shown_; }
    std::optional<Vec2> stretched_to() const { return stretched_to_; }
    int cache_flushes() const { return cache_flushes_; }
    /// Loses every surface.
    void reset_display() { ++display_resets_; }

    std::unique_ptr<platform::Texture> load_art(std::string_view file, Vec2 size) override;
    std::unique_ptr<platform::Texture> load_image(Image image) override;
    std::unique_ptr<platform::Texture> make_surface(int width, int height) override;
    std::unique_ptr<platform::Texture> capture_frame() override;
    Image read_pixels(const platform::Texture& texture) override;
    double text_width(const platform::Font& font, std::string_view line) override;
    double line_height(const platform::Font& font) override;
    void begin_frame(Vec2 size) override;
    void set_target(platform::Texture* surface) override;
    void clear(Color color, double alpha) override;
    void draw_texture(const platform::Texture& texture, const Rect& source, const Transform& where,
                      const Paint& paint) override;
    void draw_strip(const platform::Texture* texture, std::span<const Vertex> vertices, const Paint& paint) override;
    void draw_text(const platform::TextBlock& block, const Transform& where, const Paint& paint) override;
    void show_frame(std::optional<Vec2> stretched_to) override;
    void flush_texture_cache() override { ++cache_flushes_; }

private:
    class Texture;

    bool seen(const Drawn& drawn) const;

    Vec2 size_;
    Texture* target_ = nullptr;
    std::vector<Drawn> drawing_;
    std::vector<Drawn> shown_;
    int frames_shown_ = 0;
    std::optional<Vec2> stretched_to_;
    int cache_flushes_ = 0;
    int display_resets_ = 0;
};

}  // namespace kestrelan::sim
