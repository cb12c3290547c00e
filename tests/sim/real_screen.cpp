/*
 * Sends each drawing command to two screens: the desktop renderer, which makes pixels, and the
 * wrapped device's screen, which records. Every texture handed out is a pair with one half for
 * each screen, and the matching half is picked out again whenever the texture is used. Text
 * measures and pixels come from the renderer, so the layout in the record follows the real fonts.
 * Painting can be switched off, which spares the renderer the drawing while the record goes on.
 */
#include "sim/real_screen.hpp"

#include "platform/desktop/files.hpp"
#include "platform/desktop/screen.hpp"

namespace {
bool opengl_was_loaded = false;  // Of the process, not of a device.
}

/// Asked by the leak checker at exit: the OpenGL driver leaks, and being unloaded can crash the check itself.
extern "C" int __lsan_is_turned_off() {
    // The leak checker finds this hook by its name, hence the C linkage. A result other than zero
    // turns the check off, so test programs that never open a real screen keep it.
    return opengl_was_loaded;
}

namespace kestrelan::sim {
namespace {

namespace desktop = platform::desktop;
using platform::Font;
using platform::Texture;

// The real half tells the size, but the recorded half tells whether the texture is lost, so that a
// display reset simulated by the test is noticed by the code that draws.
struct BothTextures final : Texture {
    Vec2 size() const override { return real->size(); }
    bool lost() const override { return recorded->lost(); }

    std::unique_ptr<Texture> real;
    std::unique_ptr<Texture> recorded;
};

std::unique_ptr<Texture> both(std::unique_ptr<Texture> real, std::unique_ptr<Texture> recorded) {
    // A pair needs both halves. When one could not be made the other is freed here, and the caller
    // sees the same null as from a single screen.
    if (!real || !recorded) return nullptr;
    auto textures = std::make_unique<BothTextures>();
    textures->real = std::move(real);
    textures->recorded = std::move(recorded);
    return textures;
}

Texture* real_of(const Texture* texture) {
    // The cast is unchecked: only textures made by `both` may be passed to this screen. Null stays
    // null, as it has a meaning of its own: no surface as the target, or a strip without a
    // texture.
    return texture ? static_cast<const BothTextures*>(texture)->real.get() : nullptr;
}

Texture* recorded_of(const Texture* texture) {
    return texture ? static_cast<const BothTextures*>(texture)->recorded.get() : nullptr;
}

}  // namespace

/// Both screens get every command, and the real one answers the questions.
class RealScreen::BothScreens final : public platform::Screen {
public:
    BothScreens(platform::Screen& record, Vec2 window_size, Place place)
        : window_(window_size, place), record_(record) {}

    // Holds back clearing, drawing and showing on the real screen only. Textures are still made
    // and frames begun there, since each pair needs its real half.
    bool painting = true;

    Image frame() { return real_.frame_pixels(); }

    std::unique_ptr<Texture> load_art(std::string_view file, Vec2 size) override {
        return both(real_.load_art(file, size), record_.load_art(file, size));
    }
    std::unique_ptr<Texture> load_image(Image image) override {
        return both(real_.load_image(image), record_.load_image(image));
    }
    std::unique_ptr<Texture> make_surface(int width, int height) override {
        return both(real_.make_surface(width, height), record_.make_surface(width, height));
    }
    std::unique_ptr<Texture> capture_frame() override { return both(real_.capture_frame(), record_.capture_frame()); }

    Image read_pixels(const Texture& texture) override { return real_.read_pixels(*real_of(&texture)); }
    double text_width(const Font& font, std::string_view line) override { return real_.text_width(font, line); }
    double line_height(const Font& font) override { return real_.line_height(font); }

    void begin_frame(Vec2 size) override {
        real_.begin_frame(size);
        record_.begin_frame(size);
    }
    void set_target(Texture* surface) override {
        // Passed on even while painting is off, so that both screens have the same target when it
        // is switched on again.
        real_.set_target(real_of(surface));
        record_.set_target(recorded_of(surface));
    }
    void clear(Color color, double alpha) override {
        // This holds for surfaces too: what is drawn into one while painting is off will be
        // missing from its real pixels, though the record has it.
        if (painting) real_.clear(color, alpha);
        record_.clear(color, alpha);
    }
    void draw_texture(const Texture& texture, const Rect& source, const Transform& where, const Paint& paint) override {
        if (painting) real_.draw_texture(*real_of(&texture), source, where, paint);
        record_.draw_texture(*recorded_of(&texture), source, where, paint);
    }
    void draw_strip(const Texture* texture, std::span<const Vertex> vertices, const Paint& paint) override {
        if (painting) real_.draw_strip(real_of(texture), vertices, paint);
        record_.draw_strip(recorded_of(texture), vertices, paint);
    }
    void draw_text(const platform::TextBlock& block, const Transform& where, const Paint& paint) override {
        if (painting) real_.draw_text(block, where, paint);
        record_.draw_text(block, where, paint);
    }
    void show_frame(std::optional<Vec2> stretched_to) override {
        if (painting) real_.show_frame(stretched_to);
        record_.show_frame(stretched_to);
    }
    void flush_texture_cache() override {
        real_.flush_texture_cache();
        record_.flush_texture_cache();
    }

private:
    // The order of these members matters: the renderer is built from the window and the files, so
    // it must come after them, and it is destroyed before them.
    std::unique_ptr<platform::Files> disk_ = desktop::make_files(".");
    desktop::Window window_;
    desktop::Screen real_{window_, *disk_};
    platform::Screen& record_;
};

RealScreen::RealScreen(sim::Device& device, Vec2 window_size, Place place)
    : device_(device), screens_(std::make_unique<BothScreens>(device.screen(), window_size, place)) {
    // Set once the renderer has been built and never cleared, because destroying this object does
    // not undo the driver's effect on the process.
    opengl_was_loaded = true;
}

RealScreen::~RealScreen() = default;

void RealScreen::set_painting(bool on) {
    screens_->painting = on;
}

Image RealScreen::frame() {
    return screens_->frame();
}

platform::Screen& RealScreen::screen() {
    return *screens_;
}

}  // namespace kestrelan::sim
