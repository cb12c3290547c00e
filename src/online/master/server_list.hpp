// Downloads the list of the games that are registered at the master server.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "net/server_entry.hpp"
#include "online/context.hpp"
#include "online/master/connection.hpp"

namespace kestrelan::online {

/// Empty for a malformed list. An entry that lacks a text or a valid address is skipped.
std::optional<std::vector<net::ServerEntry>> decode_server_list(std::string_view json);

class ServerList {
public:
    explicit ServerList(const Context& context) : context_(context) {}

    /// Drops the last list, and the request that may still be pending.
    void forget();
    void request(const ListQuery& query);
    void receive(const platform::NetworkEvent& event);

    /// In the master's order; null until the answer has come.
    const std::vector<net::ServerEntry>* entries() const { return entries_ ? &*entries_ : nullptr; }

private:
    void log_failure() const;
    void take_list(std::string_view json);

    const Context& context_;
    Log log_{context_, Component::main};
    MasterConnection connection_;
    std::optional<std::vector<net::ServerEntry>> entries_;
};

}  // namespace kestrelan::online
