// Has the router forward the hosted port to this device, on Windows and Android; elsewhere it does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/engine.hpp"
#include "online/mapping/process_dll.hpp"
#include "runtime/object.hpp"

namespace kestrelan::online {

/// Lives across rooms, and takes its mapping with it.
class upnp final : public runtime::Object {
public:
    upnp(runtime::World& world, const net::Engine& engine);

    /// On Android the mapping follows later, once the device has learned its own address.
    void add_mapping();
    void remove_mapping();

    void create() override;
    void begin_step() override;
    void network_event(const platform::NetworkEvent& event) override;
    void game_end() override { destroy(); }
    void destroyed() override;

    std::optional<std::uint16_t> port_to_set;
    bool auto_remove_port = true;

private:
    /// The probe is a broadcast: when it comes back, its sender is this device.
    void probe_own_address();
    void run_script(std::string_view script);

    const net::Engine& engine_;
    ProcessDLL library_;
    platform::PortMapper* extension_;  // Android's.
    std::string upnp_id;
    std::optional<std::string> mylocalip;
    bool upnp_running = false;
};

/// The sync layer's way to the `upnp` object, which is created when it is first needed.
class UpnpMapping final : public net::PortMapping {
public:
    UpnpMapping(runtime::World& world, const net::Engine& engine) : world_(world), engine_(engine) {}

    void forward(std::uint16_t port) override;

private:
    runtime::World& world_;
    const net::Engine& engine_;
};

}  // namespace kestrelan::online
