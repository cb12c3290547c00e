/*
 * Loads four language files into the shared text table and reveals the logo once the table has no
 * work pending. create() hooks the table's callback and starts the loads, and web_reply() hands
 * each download's answer back to the table. Either the callback or create() itself then calls
 * language_load_done(), which shows the marks and logos and starts the scale-in.
 */
#include "frontend/intro/language_controller.hpp"

#include "frontend/intro/logo.hpp"
#include "runtime/world.hpp"
#include "ui/palette.hpp"

namespace kestrelan::frontend {
namespace {

struct Language {
    const char* code;
    const char* file;
};

constexpr Language languages[] = {
    {"en", "english.lang"}, {"it", "italian.lang"}, {"es", "spanish.lang"}, {"fr", "french.lang"}};

constexpr int attempts_per_request = 3;

}  // namespace

language_controller::language_controller(runtime::World& world, runtime::Localisation& texts)
    : Object(world, Kind::language_controller), texts_(texts) {}

void language_controller::create() {
    // Set before the first load, and captures the world and the table instead of this object, so
    // the callback does not depend on the controller's lifetime.
    texts_.on_work_done = [&world = world(), &texts = texts_] { language_load_done(world, texts); };
    for (const Language& language : languages) {
        texts_.load(language.code, world().files(), language.file);
        if (world().system().language() == language.code) texts_.set_current(language.code);
    }
    if (!texts_.pending()) language_load_done(world(), texts_);
}

void language_controller::draw(runtime::Canvas& canvas) {
    if (!texts_.pending()) return;
    // The logo is still invisible here, but its position already tells where to put the notice.
    if (const auto* logo = world().first<ulv_logo>()) {
        canvas.draw_text("Downloading languages...#", {logo->position()},
                         {.color = ui::palette::cream, .halign = Align::centre});
    }
}

void language_controller::web_reply(const std::string& language, std::optional<std::string_view> file) {
    texts_.take_reply(language, file, attempts_per_request);
}

void language_load_done(runtime::World& world, const runtime::Localisation& texts) {
    if (texts.pending()) {
        world.log("Translate still working");
        return;
    }
    world.log("Translate done");
    for (ulv_green& mark : world.all<ulv_green>()) mark.visible = true;
    for (ulv_logo& logo : world.all<ulv_logo>()) {
        logo.visible = true;
        logo.scale_in();
    }
}

}  // namespace kestrelan::frontend
