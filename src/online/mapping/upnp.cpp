#include "online/mapping/upnp.hpp"

#include "online/protocol.hpp"

namespace kestrelan::online {
namespace {

constexpr int steps_between_probes = 5 * steps_per_second;

}  // namespace

upnp::upnp(runtime::World& world, const net::Engine& engine)
    : Object(world, Kind::upnp),
      engine_(engine),
      library_(world.device()),
      extension_(world.device().extensions().port_mapper),
      upnp_id(net::zelt_hash(world.random())) {
    persistent = true;
    hears_network = true;
}

void upnp::create() {
    const bool windows = world().system().type() == platform::SystemType::windows;
    if (windows && !library_.processDLL_init("ProcessLauncher.dll")) return destroy();
    if (extension_) probe_own_address();
}

void upnp::add_mapping() {
    run_script("addport.vbs");
}

void upnp::remove_mapping() {
    run_script("removeport.vbs");
    if (port_to_set && upnp_running) extension_->Upnp_remove(*port_to_set);
}

void upnp::run_script(std::string_view script) {
    if (!port_to_set) return;
    library_.execute_shell_dir(script, world().files().working_directory(), std::to_string(*port_to_set));
}

void upnp::probe_own_address() {
    if (mylocalip) return;
    if (auto* socket = engine_.socketOrServer(); socket && engine_.port()) {
        socket->broadcast(*engine_.port(), message(Code::UPNP_LOCALIP_PROBE, upnp_id));
    }
    after(steps_between_probes, [this] { probe_own_address(); });
}

void upnp::network_event(const platform::NetworkEvent& event) {
    if (!extension_ || mylocalip || event.data != message(Code::UPNP_LOCALIP_PROBE, upnp_id)) return;
    mylocalip = event.from.address;
    if (port_to_set) extension_->Upnp_add(*port_to_set, *mylocalip);
}

void upnp::begin_step() {
    if (!extension_) return;
    while (auto report = extension_->take_event()) {
        if (report->type == "finished") upnp_running = report->values["alldone"] == 1;
    }
}

void upnp::destroyed() {
    if (auto_remove_port) remove_mapping();
    library_.processDLL_free();
}

void UpnpMapping::forward(std::uint16_t port) {
    auto* mapper = world_.first<upnp>();
    if (!mapper) mapper = &world_.create<upnp>({}, engine_);
    if (!mapper->alive()) return;
    mapper->port_to_set = port;
    mapper->add_mapping();
}

}  // namespace kestrelan::online
