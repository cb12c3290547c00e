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

    // The same kind may be named by more than one component.
    net::Repeats::Verdict verdict{.write = true};
    if (cause) {
        verdict = repeats.admit(cause->peer.address, name_of(component, client_id) + '\x1f' + std::string(cause->kind),
                                world.system().uptime());
        if (!verdict.keep) return;
    }
    const auto line = "-- NUBRA : " + name_of(component, client_id) + " - " + std::string(message);
    if (verdict.keep) *verdict.keep = line;  // Before the line goes out, which might log again.
    if (!verdict.write) return;
    world.log(line);
    if (severity == Severity::failure || (severity == Severity::notice && config.debug)) world.show_message(line);
}

void Context::step_log() const {
    repeats.flush(
        world.system().uptime(),
        [this](std::string_view sample, long count, std::size_t peers) {
            if (sample.empty()) {
                world.log("-- NUBRA : MAIN - Left out " + std::to_string(count) + " lines caused by " +
                          std::to_string(peers) + " peers in the last second.");
            } else {
                world.log(std::string(sample) + " (and " + std::to_string(count) + " more like it in the last second)");
            }
        },
        [this](std::string_view line) { world.log(line); });
}

}  // namespace kestrelan::online
