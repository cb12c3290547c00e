/*
 * Builds the parts of the desktop device in one object and hands them out by reference, so they
 * live exactly as long as the device. The parts borrow one another: the window and the files come
 * first, and the screen, controls, system and dialogs are built on them. The allocator is tuned
 * before any of this is made.
 */
#include "platform/desktop/device.hpp"

#include <malloc.h>

#include "platform/desktop/controls.hpp"
#include "platform/desktop/files.hpp"
#include "platform/desktop/network.hpp"
#include "platform/desktop/picture_codec.hpp"
#include "platform/desktop/screen.hpp"
#include "platform/desktop/speakers.hpp"
#include "platform/desktop/system.hpp"

namespace kestrelan::platform::desktop {
namespace {

constexpr int icon_side = 128;

/// Gives the memory of a large picture back at once, but keeps what a software renderer takes and frees in each frame.
void tune_allocator() {
    // Blocks from 1 MiB up get a mapping of their own, which goes back to the system when freed;
    // smaller ones stay in the heap, which is trimmed only when over 32 MiB lie free at its top.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
}

class Desktop final : public Device {
public:
    // Runs when all members exist, so a throw here still closes the window. Missing assets end the
    // start, while an icon that can't be drawn is merely left out.
    Desktop() {
        const auto svg = files_->read_asset("art/icon.svg");
        if (!svg) throw std::runtime_error("its assets are missing from " + find_assets());
        if (auto icon = rasterise_svg(*svg, icon_side, icon_side)) window_.set_icon(std::move(*icon));
    }

    Screen& screen() override { return screen_; }
    Controls& controls() override { return *controls_; }
    Speakers& speakers() override { return *speakers_; }
    Network& network() override { return *network_; }
    Files& files() override { return *files_; }
    const PictureCodec& pictures() override { return *pictures_; }
    System& system() override { return *system_; }
    Dialogs& dialogs() override { return *dialogs_; }
    Extensions extensions() override { return {}; }

private:
    // Members are built in this order and destroyed in reverse. Each may use only those above it,
    // so moving a line can hand out a reference to something not yet built.
    std::unique_ptr<Files> files_ = make_files(".");
    Window window_{frame_size, Window::Place::desktop};
    Screen screen_{window_, *files_};
    std::unique_ptr<Controls> controls_ = make_controls(window_, screen_);
    std::unique_ptr<Speakers> speakers_ = make_speakers(*files_);
    std::unique_ptr<Network> network_ = make_network();
    std::unique_ptr<PictureCodec> pictures_ = make_picture_codec();
    std::unique_ptr<System> system_ = make_system(window_);
    std::unique_ptr<Dialogs> dialogs_ = make_dialogs(window_, *system_);
};

}  // namespace

std::unique_ptr<Device> make_device() {
    tune_allocator();
    return std::make_unique<Desktop>();
}

}  // namespace kestrelan::platform::desktop
