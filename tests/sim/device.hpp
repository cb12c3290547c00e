// A whole simulated device, on which the seed decides everything.
#pragma once

#include <memory>
#include <string_view>

#include "platform/device.hpp"
#include "sim/controls.hpp"
#include "sim/files.hpp"
#include "sim/screen.hpp"
#include "sim/speakers.hpp"
#include "sim/system.hpp"

namespace kestrelan::sim {

class Device final : public platform::Device {
public:
    /// Without a network no socket can be opened.
    explicit Device(const DeviceSetup& setup = {}, std::unique_ptr<platform::Network> network = nullptr);

    /// Whether the last frame showed these words.
    bool shows(std::string_view text) const { return screen_.find_text(text) != nullptr; }
    /// Clicks on the middle of these words; throws, with what the screen does show, when they are not there.
    void press(std::string_view caption);

    Screen& screen() override { return screen_; }
    Controls& controls() override { return controls_; }
    Speakers& speakers() override { return speakers_; }
    platform::Network& network() override { return *network_; }
    Files& files() override { return files_; }
    /// The real one.
    const platform::PictureCodec& pictures() override { return *pictures_; }
    System& system() override { return system_; }
    Dialogs& dialogs() override { return dialogs_; }
    /// Those that its type of system has.
    platform::Extensions extensions() override;
    Extensions& extension_record() { return extensions_; }

private:
    Screen screen_;
    Controls controls_;
    Speakers speakers_;
    std::unique_ptr<platform::Network> network_;
    Files files_;
    std::unique_ptr<platform::PictureCodec> pictures_;
    System system_;
    Dialogs dialogs_;
    Extensions extensions_;
};

}  // namespace kestrelan::sim
