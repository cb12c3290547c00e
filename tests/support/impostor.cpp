/*
 * Lets a test talk to one whole game through a bare socket. The constructor installs the files,
 * launches the victim, goes through the greeting for its role and throws unless the victim is in
 * the game room with a player listed. After that the send methods write packets, and `run` moves
 * the victim and the network on and reads what came back. Reading keeps two things for later
 * sends: the victim's address and the id of its newest remote call.
 */
#include "support/impostor.hpp"

#include <stdexcept>

#include "decks/sharing/remote_call.hpp"
#include "net/chat_handler.hpp"
#include "online/protocol.hpp"
#include "sim/device.hpp"
#include "support/match.hpp"

namespace kestrelan::support {
namespace {

constexpr std::uint16_t port = 6510;
constexpr const char* victim_address = "192.168.1.2";
constexpr const char* own_address = "192.168.1.3";
constexpr auto game_room = net::RoomNumber(Room::zelt_rom_demo);

// Opens one layer at a time, an envelope, the chat packet in it and the call in its text; whatever
// fails to match at some layer gives nullopt.
std::optional<decks::RemoteCall> call_in(std::string_view datagram) {
    const auto outer = net::decode(datagram);
    const auto* envelope = outer ? std::get_if<net::Envelope>(&*outer) : nullptr;
    const auto inner = envelope ? net::decode(envelope->inner) : std::nullopt;
    const auto* chat = inner ? std::get_if<net::ChatPacket>(&*inner) : nullptr;
    return chat ? decks::decode_call(net::zelt_chatGetMessage(chat->message)) : std::nullopt;
}

}  // namespace

DeckFiles::DeckFiles(const DeckPlan& plan) {
    // Lives only as long as this constructor; the files are copied out of it.
    sim::Device device;
    deck_file = install_deck(device, plan);
    contents = device.files().contents;
}

Impostor::Impostor(Role role, const std::optional<DeckPlan>& victims_deck)
    : Impostor(role, victims_deck ? std::optional<DeckFiles>(std::in_place, *victims_deck) : std::nullopt) {}

// Members are initialised in the order of the header, and that order matters: `internet_` comes
// before the victim and the network that join it, and `network_` before the socket opened on it.
Impostor::Impostor(Role role, const std::optional<DeckFiles>& victims_deck)
    : role_(role),
      victim_(1, internet_.join(victim_address)),
      network_(internet_.join(own_address)),
      socket_(network_->open_udp({"", port})) {
    if (victims_deck) {
        auto& files = victim_.device.files().contents;
        // The assignment below replaces all files, so anything already there would be lost without
        // notice.
        if (!files.empty()) throw std::logic_error("The victim's device has files before its deck.");
        files = victims_deck->contents;
    }
    victim_.launch(match_settings());
    // Comes after the launch, which creates the state, and takes the place of choosing a deck in
    // the menus.
    victim_.state().deck_selection.DeckFilename = victims_deck ? victims_deck->deck_file : "";
    role == Role::joiner ? join_victim() : admit_victim();
    victim_.world().go_to(Room::zelt_rom_demo);
    run();
    if (role == Role::joiner) send_signed(net::encode(net::RoomChange{game_room}));
    if (!victim_.in_game_room() || victim_.state().zelt_object.zelt_getPlayers().empty()) {
        throw std::runtime_error("The impostor was not let in.");
    }
}

void Impostor::join_victim() {
    net::Engine& engine = victim_.state().zelt_object;
    engine.zelt_serverStart(port, 1);
    // Set by hand, because the impostor speaks first here and has heard no datagram to take the
    // address from.
    victim_endpoint_ = {victim_address, port};
    send_plain(online::message(online::Code::PUNCH_REQUEST));
    run();  // The host lets through only one who greets after its notice.
    send_plain(net::encode(net::ClientGreetings{net::version, engine.zelt_getGamename()}));
    run();
    // Read straight from the host's list of players, so its reply needn't be parsed. `at` throws
    // if there is no such entry.
    hash_ = engine.zelt_getPlayers().at(1);
}

void Impostor::admit_victim() {
    victim_.state().zelt_object.zelt_clientStart(own_address, port);
    // The punch also tells `listen` the victim's address, without which the next send would have
    // no destination.
    run(2);  // It punches once the master has refused it.
    send_plain(online::message(online::Code::PUNCH_CONNECTED));
    run();
    hash_ = "IMPOSTOR-1";
    send_signed(net::encode(net::ServerGreetings{"INNOCENT-2"}));
}

void Impostor::send_plain(std::string_view datagram) {
    socket_->send(victim_endpoint_, datagram);
}

void Impostor::send_signed(std::string_view message) {
    // An empty message uses up no number, so the envelopes count 0, 1, 2 without a gap.
    if (!message.empty()) send_plain(net::encode(net::Envelope{next_number_++, message}));
}

void Impostor::send_values(Kind kind, const std::string& instance, net::Datatype datatype,
                           std::vector<net::NamedValue> values) {
    send_signed(net::encode(net::VarGroupPacket{.instancehash = instance,
                                                .owner = hash_,
                                                .room = game_room,
                                                .kind = std::uint16_t(kind),
                                                .datatype = datatype,
                                                .values = std::move(values)}));
}

void Impostor::set(Kind kind, const std::string& instance, const std::string& name, const net::Value& value) {
    // Any value that is not text goes out as f64.
    send_values(kind, instance, net::is_text(value) ? net::Datatype::string : net::Datatype::f64, {{name, value}});
}

void Impostor::remove(const std::string& instance) {
    send_signed(role_ == Role::host ? net::encode(net::ServerInstanceRemoved{instance})
                                    : net::encode(net::ClientInstanceRemoved{instance}));
}

void Impostor::say(std::string_view text) {
    send_signed(net::encode(net::ChatPacket{"RPC", "", (hash_ + net::chat_separator).append(text)}));
}

void Impostor::answer(const std::string& result) {
    // The id of the call comes first, then the result. Needs a call that `run` has already heard.
    say(decks::encode({.arguments = {newest_call_, result}}));
}

void Impostor::run(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // Once a second, in its last frame: at 60 steps, frames 59, 119 and so on. The network's
        // own count keeps the rhythm across separate calls of `run`.
        if (internet_.frame() % steps_per_second == steps_per_second - 1) send_plain(net::encode(net::Ping{}));
        if (victim_.in_game_room()) victim_.act();
        victim_.frame();
        // Between the victim's frame and `listen`, so that what the victim has just sent can be
        // heard in the same round.
        internet_.advance();
        listen();
    }
}

void Impostor::listen() {
    for (const platform::NetworkEvent& event : network_->poll()) {
        // Any event updates the address, whatever its data holds.
        victim_endpoint_ = event.from;
        if (const auto call = call_in(event.data)) newest_call_ = call->id;
    }
}

}  // namespace kestrelan::support
