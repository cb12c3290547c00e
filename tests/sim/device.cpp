/*
 * Puts the simulated parts together into one device, whose type of system decides about its
 * on-screen keyboard and its extensions. Tests press captions found on the screen, and the click
 * then goes through the same queue as other scripted input.
 */
#include "sim/device.hpp"

#include <stdexcept>

#include "platform/desktop/picture_codec.hpp"

namespace kestrelan::sim {
namespace {

// Used when no network is given: opening answers null and polling adds no events.
class NoNetwork final : public platform::Network {
public:
    std::unique_ptr<platform::UdpSocket> open_udp(const Endpoint&) override { return nullptr; }
    std::unique_ptr<platform::TcpConnection> connect(const Endpoint&) override { return nullptr; }
    std::unique_ptr<platform::TcpListener> listen(const Endpoint&) override { return nullptr; }
    void poll(std::vector<platform::NetworkEvent>&) override {}
};

}  // namespace

// The system is given the controls, so they must stay declared before it in the class.
Device::Device(const DeviceSetup& setup, std::unique_ptr<platform::Network> network)
    : network_(network ? std::move(network) : std::make_unique<NoNetwork>()),
      pictures_(platform::desktop::make_picture_codec()),
      system_(setup, controls_) {
    controls_.has_on_screen_keyboard = is_mobile(setup.system);
}

void Device::press(std::string_view caption) {
    // Only queues the click; the game sees it when it next polls.
    if (const Drawn* text = screen_.find_text(caption)) return controls_.click(text->box.centre());

    std::string complaint = "No \"" + std::string(caption) + "\" to press. The screen shows:";
    for (const std::string& text : screen_.texts()) complaint += "\n  " + text;
    throw std::runtime_error(complaint);
}

platform::Extensions Device::extensions() {
    using enum platform::SystemType;
    // Null marks what this type lacks. Whatever it has leads to the same record.
    const platform::SystemType type = system_.type();
    return {.camera = is_mobile(type) ? &extensions_ : nullptr,
            .ads = is_mobile(type) ? &extensions_ : nullptr,
            .port_mapper = type == android ? &extensions_ : nullptr,
            .launcher = type == windows ? &extensions_ : nullptr};
}

}  // namespace kestrelan::sim
