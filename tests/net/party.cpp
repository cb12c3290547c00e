/*
 * Builds the devices that the tests drive and the raw packets that they compare with. A Party adds
 * Nodes, each a stage with its own engine, to one simulated internet; host and join start their
 * sessions, and run and run_until move time on. A RawPeer sits on the same internet but outside
 * the Party's nodes, so it reads and sends only when a test calls it, and its two counters must
 * stay in step with the engine that it talks to.
 */
#include "party.hpp"

#include <stdexcept>

#include "net/zelt.hpp"
#include "runtime/bytes.hpp"

namespace kestrelan::net {

void Token::create() {
    mp_sync();
    mp_add("numbers", {{"score", score}, {"lives", lives}}, Datatype::s16, 10);
    mp_setType("numbers", SyncType::SMART);
    mp_add("words", {{"word", word}}, Datatype::string, 10);
    mp_setType("words", SyncType::SMART);
    mp_addPosition("place", 20);
}

// The object is synced first and then withdrawn where the engine isn't the server. mp_unsync has
// to come before destroy, since an object destroyed while still synced is reported as missing.
void Referee::create() {
    Token::create();
    if (engine().zelt_isServer()) return;
    mp_unsync();
    destroy();
}

void Pet::create() {
    Token::create();
    mp_stayAlive();
    persistent = true;
}

// The engine is built after the Stage base because it needs its world. Objects are given the
// engine by reference, so ~Node clears the world while the engine still exists.
Node::Node(std::unique_ptr<platform::Network> network, std::uint64_t seed, const Config& config,
           const std::function<void(Engine&)>& set_up)
    : Stage({.seed = seed}, std::move(network)), engine(world, config) {
    engine.define<Token>(Kind::player_piece, Owners::any_player, std::ref(engine));
    engine.define<Referee>(Kind::server_handler, Owners::host_only, std::ref(engine));
    engine.define<Pet>(Kind::card, Owners::any_player, std::ref(engine));
    world.define<Blank>(Kind::server_handler_old, std::ref(engine));
    // Runs before the zelt object is created, so whatever it attaches is already there by then.
    // The default is an empty function, which would throw if called.
    if (set_up) set_up(engine);
    world.create<zelt>({}, engine);
    world.start(hall);
}

Token* Node::copy_of(const Token& original) const {
    return world.all<Token>().find([&](const Token& token) { return token.zelt_mp_id() == original.zelt_mp_id(); });
}

std::vector<std::string> Node::read_chat(const std::string& channel) {
    ChatHandler handler(engine);
    handler.mp_syncAsChatHandler(channel);
    std::vector<std::string> read;
    while (const auto message = handler.take_message()) read.emplace_back(zelt_chatGetMessage(*message));
    return read;
}

RawPeer::RawPeer(sim::Internet& internet, const Endpoint& at)
    : port_(std::make_unique<Port>(Port{internet.join(at.address)})) {
    port_->socket = port_->network->open_udp({"", at.port});
}

// Polls until a batch comes back empty. With several senders the last one becomes the partner;
// with no datagram the partner stays as it was.
std::vector<std::string> RawPeer::received() {
    std::vector<std::string> datagrams;
    for (auto events = port_->network->poll(); !events.empty(); events = port_->network->poll()) {
        for (const platform::NetworkEvent& event : events) datagrams.push_back(event.data);
        partner = events.back().from;
    }
    return datagrams;
}

std::vector<std::string> RawPeer::received_signed() {
    std::vector<std::string> messages;
    for (const std::string& datagram : received()) {
        // Compares the five header bytes, so unsigned datagrams, repeats and numbers ahead of the
        // expected one are dropped. Numbers 0, 0, 1 give two messages and leave expected_ at 2.
        if (!datagram.starts_with(envelope(expected_, ""))) continue;
        messages.push_back(datagram.substr(5));
        ++expected_;
    }
    return messages;
}

std::string RawPeer::envelope(std::uint32_t number, std::string_view message) {
    return runtime::ByteWriter().u8(0x7d).u32(number).raw(message).take();
}

Node& Party::add(const Config& config, const std::function<void(Engine&)>& set_up) {
    const std::size_t number = nodes.size() + 1;
    auto network = internet.join("10.0.0." + std::to_string(number));
    // The unique_ptr keeps returned references valid while the vector grows. With party seed 1,
    // the second node gets seed 102.
    return *nodes.emplace_back(std::make_unique<Node>(std::move(network), seed_ * 100 + number, config, set_up));
}

Node& Party::host(const Config& config) {
    Node& node = add(config);
    EXPECT_TRUE(node.engine.zelt_serverStart(host_endpoint.port, 1));
    return node;
}

Node& Party::join() {
    Node& node = add();
    join(node);
    return node;
}

void Party::join(Node& node) {
    EXPECT_TRUE(node.engine.zelt_clientStart(host_endpoint.address, host_endpoint.port));
    run_until([&] { return node.engine.zelt_clientIsConnected(); });
    run(2);
}

RawPeer Party::join_raw(std::uint16_t port) {
    RawPeer peer(internet, {"10.0.0.99", port});
    peer.send("\x74\x15\x05" + texts({"kestrelan_100"}));
    // Without the s suffix the text would end at its zero byte, and only two bytes would be sent.
    peer.send_signed("\x6c\x0a\x00"s);
    run();
    const std::string greeting = peer.received_signed().at(0);
    // Cuts off the type byte and the closing zero: a 12-byte greeting for "CLIENT00-2" leaves its
    // 10 characters.
    peer.hash = greeting.substr(1, greeting.size() - 2);
    return peer;
}

Node& Party::join_raw_host(RawPeer& host) {
    Node& client = add();
    client.engine.zelt_clientStart("10.0.0.99", 6510);
    run();
    // Read for its side effect: it makes the new client the partner, to whom the next two sends
    // go.
    host.received();
    host.send("\x66");
    host.send_signed("\x67" + texts({"CLIENT00-2"}));
    run();
    host.received_signed();
    return client;
}

void Party::run(int steps) {
    for (; steps > 0; --steps) {
        for (const auto& node : nodes) node->run();
        internet.advance();
    }
}

int Party::run_until(const std::function<bool()>& done, int limit) {
    // The condition is asked before each step, so one that already holds returns 0 and moves
    // nothing.
    for (int steps = 0; steps <= limit; ++steps) {
        if (done()) return steps;
        run();
    }
    throw std::runtime_error("Waited in vain, with seed " + std::to_string(seed_));
}

std::string texts(std::initializer_list<std::string_view> texts) {
    std::string bytes;
    for (const std::string_view text : texts) bytes.append(text) += '\0';
    return bytes;
}

std::string group_header(std::string_view instance, std::string_view owner, std::string_view group,
                         std::string_view numbers, char room) {
    // The leading text makes this a string from the start, so room and the zero are appended as
    // bytes and not added up as integers.
    return '\x69' + texts({instance, owner}) + room + '\0' + texts({group}).append(numbers);
}

}  // namespace kestrelan::net
