/*
 * Takes a joiner from the first question to the master up to a confirmed connection with the host.
 * `start` asks the master, and `step` then waits for its answer or punches, depending on
 * `direct_connect_`. An answer, a refusal or the master's silence turns that flag on, and only
 * another `start` could turn it off. `receive` sorts events by where they come from, and once
 * `confirmed_by_` is set, steps do nothing more and datagrams count only as server data.
 */
#include "online/punch/client.hpp"

#include <utility>

#include "net/identifiers.hpp"

namespace kestrelan::online {
namespace {

constexpr int patience_with_master = 2 * steps_per_second;
constexpr int steps_between_lines = 6;
// A master answers once. Each answer rewrites the prediction file, and one forged datagram can hold thousands.
constexpr int max_answers = 8;

}  // namespace

PunchClient::PunchClient(const Context& context, int id, platform::UdpSocket& socket, const Endpoint& server)
    : context_(context),
      log_(context, Component::client, id),
      socket_(socket),
      stages_(context, log_, socket, server) {}

bool PunchClient::start(bool direct_connect) {
    direct_connect_ = direct_connect;
    if (direct_connect) {
        log_.detail("We are not holepunching on request.");
        return true;
    }
    log_.detail("Setting up hole punch.");
    // Goes out from the game's own socket, because the public endpoint the master sees on it is
    // where the host must punch.
    socket_.send(context_.master(), line(word::connect));
    log_.detail("Requesting connection Data - Sent UDP Packet");
    // The TCP request names the host that is wanted; the UDP line above carries no address.
    return master_.open(context_.network(), context_.master(), connect_request_block(server().address));
}

bool PunchClient::step() {
    if (connected()) return true;
    if (!direct_connect_) {
        wait_for_master();
        return true;
    }

    log_.detail("Connecting with server " + net::peer_key(server()));
    stages_.nubra_punchstate();
    stages_.move_on(++steps_punched_);
    // Only punching steps count, not those spent waiting for the master. With a timeout of 300 the
    // 301st such step gives up.
    if (steps_punched_ <= context_.config.timeout) return true;
    log_.failure("Could not connect to server!");
    return false;
}

void PunchClient::wait_for_master() {
    // Here only the flag changes; punching itself begins with the next step.
    if (++steps_waited_ >= patience_with_master) return do_without_master();
    // Without this line the host is never told where to punch, so one lost datagram must not decide the join.
    if (steps_waited_ % steps_between_lines == 0) socket_.send(context_.master(), line(word::connect));
}

/// The connection stays open: a late answer is still the best guess there is.
void PunchClient::do_without_master() {
    // A connection can also fail after punching has begun, and then there is nothing left to
    // switch or to report.
    if (std::exchange(direct_connect_, true)) return;
    log_.notice("Requesting connection Data - Master Server Connection failed. Fallback to direct connect.");
}

void PunchClient::receive(const platform::NetworkEvent& event) {
    if (master_.concerns(event)) return receive_stream(event);
    if (event.socket != socket_.id()) return;

    if (connected()) {
        take_server_data(event);
    } else if (is_from_master(event)) {
        // A datagram is complete in itself, so each gets a fresh reader and no remainder is
        // carried into the next one.
        for (const auto& message : MasterStream().read(event.data)) follow_master(message);
    } else {
        await_confirmation(event);
    }
}

void PunchClient::receive_stream(const platform::NetworkEvent& event) {
    using enum platform::NetworkEvent::Type;
    if (event.type == connected) {
        log_.detail("Requesting connection Data - Connected via TCP");
        log_.detail("Requesting connection Data - Sent TCP Packet");
    } else if (event.type == stream_data) {
        for (const auto& message : master_.receive(event.data)) follow_master(message);
    } else {
        // Every other event is taken as the loss of the master; once punching is under way this
        // changes nothing.
        do_without_master();
    }
}

/// Whoever runs a master may well host a game on the same machine, so the address alone does not tell.
bool PunchClient::is_from_master(const platform::NetworkEvent& datagram) const {
    return datagram.from.address == context_.config.master_ip && code_of(datagram.data) != Code::PUNCH_CONNECTED;
}

void PunchClient::follow_master(const MasterMessage& message) {
    log_.detail("Got message from master server");
    if (message.code == Code::MASTER_SERVERNOTCONNECTED) {
        log_.detail("Remote server not connected to master server, try a direct connect.");
        // The aim stays at the endpoint known so far, as this message brings no better one.
        direct_connect_ = true;
    } else if (message.code != Code::MASTER_CONNECTINFO) {
        log_.detail(message.as_unknown());
    } else if (const auto reported = message.endpoint(); reported && answers_ < max_answers) {
        ++answers_;
        log_.detail("Server found!");
        // This can run again during punching, since answers may come by TCP and by UDP. The stages
        // then get a new aim, but `steps_punched_` runs on, so a late answer doesn't extend the
        // timeout.
        stages_.aim_at(*reported, remember_port(context_.world.files(), *reported));
        direct_connect_ = true;
    }
}

void PunchClient::await_confirmation(const platform::NetworkEvent& datagram) {
    log_.detail("Got message from server");
    // Only the address must match: the host's router may send from another port than the one
    // guessed, and finding that port is the purpose of punching.
    if (code_of(datagram.data) != Code::PUNCH_CONNECTED || datagram.from.address != server().address) return;
    log_.detail("CONNECTED TO SERVER!");
    master_.close();
    // From now on `server()` answers this endpoint, with the port that really got through, in
    // place of the guess.
    confirmed_by_ = datagram.from;
}

void PunchClient::ask_for_data() {
    if (!connected()) return log_.notice("ClientReadData failed: Client was not connected!");
    // Sent once and never repeated, so if the datagram is lost, the caller has to ask again.
    socket_.send(server(), message(Code::CLIENT_DATAREQUEST));
    log_.detail("ClientReadData. Asking for Server data");
}

void PunchClient::take_server_data(const platform::NetworkEvent& datagram) {
    auto data = decode_server_data(datagram.data);
    // The port is known by now, so the whole endpoint must match, unlike in the confirmation.
    if (!data || datagram.from != server()) return;
    server_data_ = std::move(*data);
    log_.detail("Got data from server. Check (data1): " + server_data_.front());
}

}  // namespace kestrelan::online
