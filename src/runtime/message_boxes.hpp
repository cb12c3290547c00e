// Modal messages, drawn in the game's own window and dismissed by a click or Enter.
#pragma once

#include <deque>
#include <string>

#include "platform/system.hpp"
#include "runtime/tweens.hpp"

namespace kestrelan::runtime {

class Canvas;
class Input;

class MessageBoxes {
public:
    explicit MessageBoxes(platform::Dialogs& dialogs) : dialogs_(dialogs) {}

    /// Queues a box, unless the same one is waiting already; `then` runs when it is dismissed.
    void show(std::string text, Action then);
    bool open() const { return !queue_.empty(); }
    /// Drops every box, and what was to follow it.
    void clear() { queue_.clear(); }

    /// Whether the player dismissed the foremost box.
    bool take_input(const Input& input);
    void draw(Canvas& canvas) const;

private:
    struct Box {
        std::string text;
        Action then;
    };

    platform::Dialogs& dialogs_;
    std::deque<Box> queue_;
};

}  // namespace kestrelan::runtime
