// Language files, which a player can replace: the input is read as one, and its welcome is laid out and drawn.
#include <cassert>

#include "frontend/tutorial/bubble.hpp"
#include "runtime/localisation.hpp"
#include "runtime/text.hpp"
#include "sim/stage.hpp"
#include "target.hpp"

namespace kestrelan::fuzz {

std::vector<std::string> seeds() {
    return {"\xEF\xBB\xBFwelcome=Benvenuto! Perché no?#Premi \"qui\" = gioca\r\n\nnew_deck=\nno entry"};
}

void run(std::string_view input) {
    sim::Stage stage;
    stage.device.files().contents["italian.lang"] = input;
    runtime::Localisation texts;
    texts.load("it", stage.device.files(), "italian.lang");
    texts.set_current("it");

    runtime::Canvas& canvas = stage.world.canvas();
    auto& control = stage.world.create<runtime::Object>({.at = frame_size / 2});
    canvas.begin_frame(stage.world.view());
    frontend::draw_messagebox(canvas, {.control = control, .popup_text = texts.text("welcome"), .popup_width = 1024});
    canvas.end_frame();
    for (const std::string& text : stage.device.screen().texts()) assert(runtime::valid_utf8(text));
}

}  // namespace kestrelan::fuzz
