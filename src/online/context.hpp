// What every piece of the punch layer works with: the world, the configuration and the log.
#pragma once

#include <string_view>

#include "net/punch_layer.hpp"
#include "net/repeats.hpp"
#include "runtime/world.hpp"

namespace kestrelan::online {

enum class Severity {
    detail,   // Written only in debug mode.
    notice,   // Always written; in debug mode also shown in a message box.
    failure,  // Always written and shown.
};

enum class Component { main, server, client };

/// The peer that caused a line, and the kind of line: repeats of a kind within a second are summarised.
struct Cause {
    const Endpoint& peer;
    std::string_view kind;
};

struct Context {
    runtime::World& world;
    net::PunchConfig config{};

    platform::Network& network() const { return world.device().network(); }
    Endpoint master() const { return {config.master_ip, config.master_port}; }

    void nubra_handleerror(Severity severity, Component component, int client_id, std::string_view message,
                           const Cause* cause = nullptr) const;
    /// Writes the summaries of repeated lines that are due; once a step.
    void step_log() const;

    mutable net::Repeats repeats{};
};

/// Writes to the log in the name of one component.
class Log {
public:
    Log(const Context& context, Component component, int client_id = 0)
        : context_(context), component_(component), client_id_(client_id) {}

    void detail(std::string_view message) const { write(Severity::detail, message); }
    void notice(std::string_view message) const { write(Severity::notice, message); }
    void failure(std::string_view message) const { write(Severity::failure, message); }
    void detail(const Cause& cause, std::string_view message) const { write(Severity::detail, message, &cause); }

private:
    void write(Severity severity, std::string_view message, const Cause* cause = nullptr) const {
        context_.nubra_handleerror(severity, component_, client_id_, message, cause);
    }

    const Context& context_;
    Component component_;
    int client_id_;
};

}  // namespace kestrelan::online
