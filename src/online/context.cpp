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

void Context::nubra_handleerror(Severity severity, Component component, int client_id, std::string_view message,
                                const Cause* cause) const {
    if (config.silent || (severity == Severity::detail && !config.debug)) return;

    std::string* kept = cause ? repeats.admit(cause->peer.address, cause->kind, world.system().uptime()) : nullptr;
    if (cause && !kept) return;
    const auto line = "-- NUBRA : " + name_of(component, client_id) + " - " + std::string(message);
    if (kept) *kept = line;  // Before the line goes out, which might log again.
    world.log(line);
    if (severity == Severity::failure || (severity == Severity::notice && config.debug)) world.show_message(line);
}

void Context::step_log() const {
    repeats.flush(world.system().uptime(), [this](std::string_view sample, long count) {
        if (sample.empty()) {
            world.log("-- NUBRA : MAIN - Left out " + std::to_string(count) +
                      " lines caused by other peers in the last second.");
        } else {
            world.log(std::string(sample) + " (and " + std::to_string(count) + " more like it in the last second)");
        }
    });
}

}  // namespace kestrelan::online
