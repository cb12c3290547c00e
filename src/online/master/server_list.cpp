/*
 * Fetches the games known to the master over TCP and turns its JSON answer into entries. A request
 * drops the last list and connection, then opens a new connection that carries the query. Network
 * events then go through `receive` until a lobby message arrives, which closes the connection and
 * is decoded into `entries_`.
 */
#include "online/master/server_list.hpp"

#include "runtime/json.hpp"

namespace kestrelan::online {
namespace {

std::optional<net::ServerEntry> decode_entry(const runtime::Json& object) {
    net::ServerEntry entry;
    entry.ip = runtime::json_text(object, "ip").value_or("");
    if (!valid_address(entry.ip)) return std::nullopt;

    for (std::size_t i = 0; i < entry.texts.size(); ++i) {
        auto text = runtime::json_text(object, data_key(i));
        if (!text) return std::nullopt;
        entry.texts[i] = std::move(*text);
    }
    return entry;
}

}  // namespace

std::optional<std::vector<net::ServerEntry>> decode_server_list(std::string_view json) {
    const auto answer = runtime::json_decode(json);
    if (!answer) return std::nullopt;
    const auto games = answer->find("default");
    // An empty array passes and yields an empty list, which is a valid answer. Without an array
    // under this key the whole answer counts as malformed.
    if (games == answer->end() || !games->is_array()) return std::nullopt;

    std::vector<net::ServerEntry> entries;
    for (const auto& game : *games) {
        if (auto entry = decode_entry(game)) entries.push_back(std::move(*entry));
    }
    return entries;
}

void ServerList::forget() {
    entries_.reset();
    connection_.close();
}

void ServerList::request(const ListQuery& query) {
    forget();
    if (!connection_.open(context_.network(), context_.master(), list_request(query))) log_failure();
    log_.detail("Requested server list.");
}

void ServerList::receive(const platform::NetworkEvent& event) {
    if (!connection_.concerns(event)) return;
    if (event.type == platform::NetworkEvent::Type::connect_failed) return log_failure();

    for (const auto& message : connection_.receive(event.data)) {
        log_.detail("Downloader: Got message from master server");
        // The first list ends the loop, so messages that came behind it in the same event are not
        // looked at.
        if (message.code == Code::MASTER_LOBBYDATA) return take_list(message.texts.front());
        log_.detail("Downloader: " + message.as_unknown());
    }
}

void ServerList::log_failure() const {
    log_.notice("nubra_downloadServerList - TCP Connection failed.");
}

void ServerList::take_list(std::string_view json) {
    connection_.close();
    log_.detail(json);
    // A malformed answer leaves this empty, which looks to the caller just as if no answer had
    // come.
    entries_ = decode_server_list(json);
    log_.detail("Downloader: Got lobby data.");
}

}  // namespace kestrelan::online
