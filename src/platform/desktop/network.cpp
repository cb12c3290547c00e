#include "platform/desktop/network.hpp"

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <map>
#include <optional>

#include <poll.h>
#include <sys/socket.h>

#include "platform/desktop/interfaces.hpp"

namespace kestrelan::platform::desktop {
namespace {

using asio::error_code;
using asio::ip::address_v4;
using asio::ip::tcp;
using asio::ip::udp;
using Events = std::vector<NetworkEvent>;

constexpr int max_datagrams_per_poll = 512;
constexpr std::size_t max_unsent_bytes = 1 << 20;
// Callers whose connection the system has made, waiting to be accepted. A caller queues behind all of them, so their
// number bounds its wait; a full queue drops the newcomer's first packet, which it sends again a second later.
constexpr int backlog = 512;

template <typename Protocol>
std::optional<typename Protocol::endpoint> parse(const Endpoint& endpoint) {
    error_code error;
    const auto address =
        endpoint.address.empty() ? address_v4::any() : asio::ip::make_address_v4(endpoint.address, error);
    if (error) return {};
    return typename Protocol::endpoint(address, endpoint.port);
}

Endpoint endpoint_of(const auto& native) {
    return {native.address().to_string(), native.port()};
}

class Receiver;

/// What the sockets of one network share.
struct Hub {
    asio::io_context context;
    std::map<std::uint64_t, Receiver*> receivers;  // In the order of their making, which a server makes by thousands.
    std::uint64_t receivers_made = 0;
    bool waited = false;  // Since the last poll: only the sockets that were found ready need to be read.
    std::array<char, 1 << 16> buffer{};
    std::uint32_t sockets_made = 0;

    SocketId new_id() { return SocketId(++sockets_made); }
};

/// A socket that the network polls for as long as it lives.
class Receiver {
public:
    explicit Receiver(Hub& hub) : hub_(hub), place_(++hub.receivers_made) { hub_.receivers.emplace(place_, this); }
    virtual ~Receiver() { hub_.receivers.erase(place_); }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    virtual void poll(Events& events) = 0;
    virtual int handle() = 0;
    /// Whether it must be polled although nothing has arrived: it connects, or has bytes to send.
    virtual bool busy() const { return false; }

    /// Found ready by the last wait, or not waited for.
    bool ready = true;

protected:
    Hub& hub_;

private:
    std::uint64_t place_;
};

class Udp final : public UdpSocket, Receiver {
public:
    Udp(Hub& hub, const udp::endpoint& local) : Receiver(hub), socket_(hub.context, local) {
        socket_.non_blocking(true);
        socket_.set_option(udp::socket::broadcast(true));
    }

    SocketId id() const override { return id_; }

    void send(const Endpoint& to, std::string_view datagram) override {
        if (const auto target = parse<udp>(to)) send_to(*target, datagram);
    }

    void broadcast(std::uint16_t port, std::string_view datagram) override {
        for (const Ipv4 address : broadcast_addresses()) send_to({address_v4(address), port}, datagram);
    }

    void reserve_receive_buffer(std::size_t bytes) override {
        // Beyond the system's limit only a privileged program may go.
        const int size = int(bytes);
        if (setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size) == 0) return;
        setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }

    int handle() override { return socket_.native_handle(); }

private:
    void send_to(const udp::endpoint& target, std::string_view datagram) {
        error_code lost;
        socket_.send_to(asio::buffer(datagram), target, 0, lost);
    }

    void poll(Events& events) override {
        for (int i = 0; i < max_datagrams_per_poll; ++i) {
            udp::endpoint from;
            error_code error;
            const std::size_t size = socket_.receive_from(asio::buffer(hub_.buffer), from, 0, error);
            if (error == asio::error::would_block) return;
            // Any other error is an ICMP report on an earlier send, behind which datagrams may wait.
            const std::string_view datagram(hub_.buffer.data(), size);
            if (error || is_echo(from, datagram)) continue;
            last_sender_ = from;
            last_datagram_ = datagram;
            events.push_back({NetworkEvent::Type::datagram, id_, endpoint_of(from), last_datagram_});
        }
    }

    /// A machine on several networks hears its own broadcast from each of them, which would look like several games.
    bool is_echo(const udp::endpoint& from, std::string_view datagram) const {
        const auto is_own = [](const udp::endpoint& end) { return is_own_address(end.address().to_v4().to_uint()); };
        return from != last_sender_ && from.port() == last_sender_.port() && datagram == last_datagram_ &&
               is_own(from) && is_own(last_sender_);
    }

    SocketId id_ = hub_.new_id();
    udp::socket socket_;
    udp::endpoint last_sender_;
    std::string last_datagram_;
};

class Tcp final : public TcpConnection, Receiver {
public:
    Tcp(Hub& hub, tcp::socket socket, Endpoint peer)
        : Receiver(hub), socket_(std::move(socket)), peer_(std::move(peer)) {
        socket_.non_blocking(true);
        socket_.set_option(tcp::no_delay(true));
    }

    void connect() {
        state_ = State::connecting;
        if (const auto target = parse<tcp>(peer_)) {
            socket_.async_connect(*target, [outcome = outcome_](error_code error) { *outcome = error; });
        } else {
            *outcome_ = asio::error::invalid_argument;
        }
    }

    SocketId id() const override { return id_; }
    const Endpoint& peer() const override { return peer_; }

    bool send(std::string_view bytes) override {
        if (state_ == State::closed || unsent_.size() + bytes.size() > max_unsent_bytes) return false;
        unsent_ += bytes;
        return state_ == State::connecting || flush();
    }

    void reserve_send_buffer(std::size_t bytes) override {
        const int size = int(bytes);
        if (setsockopt(socket_.native_handle(), SOL_SOCKET, SO_SNDBUFFORCE, &size, sizeof size) == 0) return;
        setsockopt(socket_.native_handle(), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    }

    int handle() override { return socket_.native_handle(); }
    bool busy() const override { return state_ == State::connecting || !unsent_.empty(); }

private:
    enum class State { connecting, open, closed };

    void poll(Events& events) override {
        if (state_ == State::connecting && outcome_->has_value()) {
            const bool failed = bool(**outcome_);
            state_ = failed ? State::closed : State::open;
            events.push_back({failed ? NetworkEvent::Type::connect_failed : NetworkEvent::Type::connected, id_, peer_});
        }
        if (state_ != State::open) return;
        flush();  // What the peer sent before a failure is still to be read, and the reading then reports the end.
        receive(events);
    }

    bool flush() {
        error_code error;
        unsent_.erase(0, socket_.write_some(asio::buffer(unsent_), error));
        return !error || error == asio::error::would_block;
    }

    void receive(Events& events) {
        error_code error;
        const std::size_t size = socket_.read_some(asio::buffer(hub_.buffer), error);
        if (!error) {
            events.push_back({NetworkEvent::Type::stream_data, id_, peer_, {hub_.buffer.data(), size}});
        } else if (error != asio::error::would_block) {
            state_ = State::closed;
            events.push_back({NetworkEvent::Type::closed, id_, peer_});
        }
    }

    SocketId id_ = hub_.new_id();
    tcp::socket socket_;
    Endpoint peer_;
    State state_ = State::open;
    std::string unsent_;
    // Of connecting. Shared with the handler, which may run after this connection is gone.
    std::shared_ptr<std::optional<error_code>> outcome_ = std::make_shared<std::optional<error_code>>();
};

/// Asio reports a socket that can't be had, bound or set up by throwing.
template <typename Make>
auto or_null(Make make) -> decltype(make()) {
    try {
        return make();
    } catch (const asio::system_error&) {
        return nullptr;
    }
}

/// A receiver only so that waiting wakes when a caller waits to be accepted.
class Listener final : public TcpListener, Receiver {
public:
    Listener(Hub& hub, const tcp::endpoint& local) : Receiver(hub), acceptor_(hub.context) {
        acceptor_.open(local.protocol());
        acceptor_.set_option(tcp::acceptor::reuse_address(true));
        acceptor_.bind(local);
        acceptor_.listen(backlog);
        acceptor_.non_blocking(true);
    }

    SocketId id() const override { return id_; }
    void poll(Events&) override {}
    int handle() override { return acceptor_.native_handle(); }

    std::unique_ptr<TcpConnection> accept() override {
        tcp::socket socket(hub_.context);
        tcp::endpoint peer;
        error_code error;
        acceptor_.accept(socket, peer, error);
        if (error) return nullptr;
        return or_null([&] { return std::make_unique<Tcp>(hub_, std::move(socket), endpoint_of(peer)); });
    }

private:
    SocketId id_ = hub_.new_id();
    tcp::acceptor acceptor_;
};

class AsioNetwork final : public Network {
public:
    std::unique_ptr<UdpSocket> open_udp(const Endpoint& local) override {
        const auto address = parse<udp>(local);
        return address ? or_null([&] { return std::make_unique<Udp>(hub_, *address); }) : nullptr;
    }

    std::unique_ptr<TcpConnection> connect(const Endpoint& to) override {
        auto connection =
            or_null([&] { return std::make_unique<Tcp>(hub_, tcp::socket(hub_.context, tcp::v4()), to); });
        if (connection) connection->connect();
        return connection;
    }

    std::unique_ptr<TcpListener> listen(const Endpoint& local) override {
        const auto address = parse<tcp>(local);
        return address ? or_null([&] { return std::make_unique<Listener>(hub_, *address); }) : nullptr;
    }

    using Network::poll;
    void poll(Events& events) override {
        hub_.context.restart();
        hub_.context.poll();
        for (const auto& [place, receiver] : hub_.receivers) {
            if (!hub_.waited || receiver->ready || receiver->busy()) receiver->poll(events);
        }
        hub_.waited = false;
    }

    void wait(std::chrono::milliseconds longest) override {
        std::vector<pollfd> sockets;
        std::vector<Receiver*> receivers;
        sockets.reserve(hub_.receivers.size());
        receivers.reserve(hub_.receivers.size());
        bool busy = false;
        for (const auto& [place, receiver] : hub_.receivers) {
            busy = busy || receiver->busy();
            sockets.push_back({receiver->handle(), short(POLLIN | (receiver->busy() ? POLLOUT : 0)), 0});
            receivers.push_back(receiver);
        }
        // A connection that connects learns of it from the context, which does not wake this wait.
        constexpr std::chrono::milliseconds while_busy{1};
        const auto timeout = busy ? std::min(longest, while_busy) : longest;
        if (::poll(sockets.data(), nfds_t(sockets.size()), int(timeout.count())) < 0) {
            return;  // Interrupted: everything is read on the next poll.
        }
        for (std::size_t i = 0; i < sockets.size(); ++i) receivers[i]->ready = sockets[i].revents != 0;
        hub_.waited = true;
    }

private:
    Hub hub_;
};

}  // namespace

std::unique_ptr<Network> make_network() {
    return std::make_unique<AsioNetwork>();
}

}  // namespace kestrelan::platform::desktop
