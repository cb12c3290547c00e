// One player's place in a scene. A scene is played twice: on simulated devices, which shows where each caption stands
// and what it looks like, and then in real windows, where the test waits for just those pixels and clicks on them.
#pragma once

#include <deque>
#include <string>

#include "platform/controls.hpp"
#include "platform/geometry.hpp"
#include "platform/image.hpp"

namespace kestrelan::windowed {

/// What does not come to pass in good time throws.
class Seat {
public:
    /// In characters, of what a field holds when it is filled in.
    static constexpr int longest_entry = 12;

    virtual ~Seat() = default;

    /// Waits until the caption has come to rest on the screen.
    virtual void see(const std::string& caption) = 0;
    /// The same after work that takes the game up to so many seconds of its own time, such as a long download.
    virtual void see_after(const std::string& caption, int seconds) = 0;
    /// Waits for it and clicks on it. The click must make it go.
    virtual void press(const std::string& caption) = 0;
    /// The same for a caption that stays, or that the next screen has too: the click must bring up `outcome`.
    virtual void press_for(const std::string& caption, const std::string& outcome) = 0;
    /// Clicks into the field that shows `shown`, and types `text` in place of what it holds.
    virtual void fill_in(const std::string& shown, const std::string& text) = 0;
    /// Escape or Enter.
    virtual void tap(Key key) = 0;
    /// The next file dialog answers with this file of the program's folder.
    virtual void pick_in_file_dialog(const std::string& name) = 0;
    /// Ends the program without giving it a chance to say goodbye.
    virtual void kill() = 0;
    /// Waits until the program has ended well.
    virtual void see_it_exit() = 0;
    /// Leaves a screenshot, once nothing moves any more.
    virtual void photograph(const std::string& name) = 0;
    /// The intro never rests, so this keeps the last picture taken before the main menu is entered.
    virtual void photograph_intro() = 0;
};

/// A caption at rest.
struct Sight {
    Rect box;
    Image frame;

    /// Whether another frame has the same within the box, give or take the drifting background.
    bool appears_in(const Image& other) const;
};

/// What one player is to see, in order.
using Sights = std::deque<Sight>;

}  // namespace kestrelan::windowed
