// The dialog that asks the player for one line of text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/text_field.hpp"

namespace kestrelan::runtime {

/// Asks for a line of text while the game goes on. Enter answers with the text; Escape or a press elsewhere with none.
class TextPrompt final : public TextField {
public:
    using Answer = std::function<void(std::optional<std::string>)>;

    TextPrompt(World& world, std::string question, std::string_view suggestion, Answer answer);

    void create() override;
    void key_pressed(Key key) override;
    void global_pressed() override;
    void end_step() override;
    void draw(Canvas& canvas) override;

private:
    void submitted() override;
    void close(std::optional<std::string> text);

    std::string question_;
    Answer answer_;
};

}  // namespace kestrelan::runtime
