#include "online/context.hpp"

#include <string>

namespace kestrelan::online {
namespace {

std::string name_of(Component component, int client_id) {
    switch (component) {
        case Component::server: return "SERVER";
        case Component::client: return "CLIENT " + std::to_string(client_id);
        case Component::main: break;
    }
    return "MAIN";
}

}  // namespace

void Context::nubra_handleerror(Severity severity, Component component, int client_id, std::string_view message) const {
    if (config.silent || (severity == Severity::detail && !config.debug)) return;

    const auto line = "-- NUBRA : " + name_of(component, client_id) + " - " + std::string(message);
    world.log(line);
    if (severity == Severity::failure || (severity == Severity::notice && config.debug)) world.show_message(line);
}

}  // namespace kestrelan::online
