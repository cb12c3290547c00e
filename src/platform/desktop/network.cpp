#include "platform/desktop/network.hpp"

#include <algorithm>
#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <span>
#include <system_error>
#include <unordered_set>
#include <utility>

#include <linux/filter.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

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
// Callers whose connection the system has made wait to be accepted in a queue, behind all that came before them in it;
// a full queue drops the newcomer's first packet, which it sends again a second later. The callers of addresses that
// are kept apart wait in queues of their own, and everyone else's in the quiet queue, which is thus seldom long: a
// flood that comes faster than it can be accepted holds up only itself.
constexpr int quiet_backlog = 512;
// Deep, so that a flood is slowed by the time that its callers wait rather than by losing them; the system may cut
// them to its own limit.
constexpr int crowded_backlog = 4096;
constexpr std::uint32_t crowded_queues = 4;
// Crowded callers accepted between two looks at the quiet queue, so that an empty one costs little.
constexpr int crowded_between_quiet = 32;
// The program that picks the queue looks an address up in a sorted tree of them, and tests a few at its leaves one
// after the other: a caller costs a dozen comparisons however many are kept apart.
constexpr std::size_t addresses_per_leaf = 16;
static_assert((crowded_queues & (crowded_queues - 1)) == 0, "a caller's queue is the last bits of its address");
// Each address is a step, each leaf of at least half the most two more, and so each fork above them.
static_assert(max_kept_apart + 4 * max_kept_apart / (addresses_per_leaf / 2) + 8 <= BPF_MAXINSNS);
// Sockets that one look at the system reports ready; the rest are reported by the next.
constexpr int most_ready_at_once = 4096;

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

/// What the sockets of one network share. The system keeps the list of sockets that it watches for them, and reports
/// only those that are ready, so that a socket that waits for nothing costs nothing in a round.
struct Hub {
    Hub() : watcher(epoll_create1(EPOLL_CLOEXEC)) {
        if (watcher < 0) throw std::system_error(errno, std::system_category(), "epoll_create1");
    }
    ~Hub() { close(watcher); }
    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;

    asio::io_context context;
    int watcher;
    // Those that must be read although the system reports nothing of them: a connection refused before it began.
    std::unordered_set<Receiver*> due;
    std::array<epoll_event, most_ready_at_once> ready{};
    std::array<char, 1 << 16> buffer{};
    std::uint32_t sockets_made = 0;

    SocketId new_id() { return SocketId(++sockets_made); }
};

/// A socket that the network reads whenever the system reports it ready, for as long as it lives.
class Receiver {
public:
    explicit Receiver(Hub& hub) : hub_(hub) {}
    virtual ~Receiver() { hub_.due.erase(this); }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    virtual void poll(Events& events) = 0;
    virtual int handle() = 0;

protected:
    /// Has the system report the socket when something arrives, or it can also take bytes to send.
    void watch(bool for_sending) {
        epoll_event wanted{EPOLLIN | (for_sending ? EPOLLOUT : 0u), {.ptr = this}};
        if (!watched_) {
            watched_ = epoll_ctl(hub_.watcher, EPOLL_CTL_ADD, handle(), &wanted) == 0;
        } else if (for_sending != for_sending_) {
            epoll_ctl(hub_.watcher, EPOLL_CTL_MOD, handle(), &wanted);
        }
        for_sending_ = for_sending;
    }
    /// Once it is over: a socket that has reported its end is not reported again.
    void unwatch() {
        if (std::exchange(watched_, false)) epoll_ctl(hub_.watcher, EPOLL_CTL_DEL, handle(), nullptr);
    }

    Hub& hub_;

private:
    bool watched_ = false;
    bool for_sending_ = false;
};

class Udp final : public UdpSocket, Receiver {
public:
    Udp(Hub& hub, const udp::endpoint& local) : Receiver(hub), socket_(hub.context, local) {
        socket_.non_blocking(true);
        socket_.set_option(udp::socket::broadcast(true));
        watch(false);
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

/// A socket's file, closed with its owner.
class File {
public:
    explicit File(int handle) : handle_(handle) {}
    ~File() {
        if (handle_ >= 0) close(handle_);
    }
    File(File&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    File& operator=(File&&) = delete;

    int handle() const { return handle_; }

private:
    int handle_;
};

/// A plain socket rather than Asio's, which would cost two more calls to the system for each connection: a server
/// accepts and closes thousands a second.
class Tcp final : public TcpConnection, Receiver {
public:
    enum class State { connecting, open, closed };

    Tcp(Hub& hub, File socket, Endpoint peer, State state)
        : Receiver(hub), socket_(std::move(socket)), peer_(std::move(peer)), state_(state) {
        watch(state_ == State::connecting);
    }

    void connect() {
        const auto target = parse<tcp>(peer_);
        refused_ = !target || (::connect(handle(), target->data(), target->size()) != 0 && errno != EINPROGRESS);
        if (refused_) hub_.due.insert(this);
    }

    SocketId id() const override { return id_; }
    const Endpoint& peer() const override { return peer_; }

    bool send(std::string_view bytes) override {
        if (!may_queue(bytes.size())) return false;
        const std::size_t taken = send_now(bytes);
        if (taken == failed) return false;
        if (taken < bytes.size()) queue(std::make_shared<const std::string>(bytes.substr(taken)), 0);
        return true;
    }

    bool send(std::shared_ptr<const std::string> bytes) override {
        if (!bytes || !may_queue(bytes->size())) return false;
        const std::size_t taken = send_now(*bytes);
        if (taken == failed) return false;
        if (taken < bytes->size()) queue(std::move(bytes), taken);
        return true;
    }

    /// The system counts its own bookkeeping in what it grants, and so grants twice what it is asked.
    void reserve_send_buffer(std::size_t bytes) override {
        const int size = int((bytes + 1) / 2);
        if (setsockopt(handle(), SOL_SOCKET, SO_SNDBUFFORCE, &size, sizeof size) == 0) return;
        setsockopt(handle(), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    }

    int handle() override { return socket_.handle(); }

private:
    static constexpr std::size_t failed = std::size_t(-1);

    /// Bytes of a send, and how many of them are written already.
    struct Piece {
        std::shared_ptr<const std::string> bytes;
        std::size_t written;
    };

    bool may_queue(std::size_t size) const { return state_ != State::closed && unsent_ + size <= max_unsent_bytes; }

    /// What the system took of the bytes at once, or `failed`: none while connecting, or while others wait before them.
    std::size_t send_now(std::string_view bytes) {
        if (!without_delay_) {
            // Small messages leave at once. Most of a flood's connections never send, and need no setting.
            const int on = 1;
            setsockopt(handle(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            without_delay_ = true;
        }
        if (state_ == State::connecting || !pieces_.empty()) return 0;
        const ssize_t sent = ::send(handle(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0) return std::size_t(sent);
        return would_block() ? 0 : failed;
    }

    void queue(std::shared_ptr<const std::string> bytes, std::size_t written) {
        unsent_ += bytes->size() - written;
        pieces_.push_back({std::move(bytes), written});
        if (state_ == State::open) watch(true);
    }

    void poll(Events& events) override {
        if (state_ == State::connecting) {
            if (!refused_ && !finished_connecting()) return;
            const bool not_made = refused_ || pending_error() != 0;
            state_ = not_made ? State::closed : State::open;
            events.push_back(
                {not_made ? NetworkEvent::Type::connect_failed : NetworkEvent::Type::connected, id_, peer_});
            if (not_made) return end();
            watch(!pieces_.empty());
        }
        if (state_ != State::open) return;
        flush();  // What the peer sent before a failure is still to be read, and the reading then reports the end.
        receive(events);
    }

    bool finished_connecting() {
        pollfd connecting{handle(), POLLOUT, 0};
        return ::poll(&connecting, 1, 0) > 0;
    }

    int pending_error() {
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(handle(), SOL_SOCKET, SO_ERROR, &error, &size);
        return error;
    }

    /// Writes what waits, until the system takes no more; each piece is let go once written.
    void flush() {
        if (pieces_.empty()) return;
        auto piece = pieces_.begin();
        for (; piece != pieces_.end(); ++piece) {
            const std::size_t left = piece->bytes->size() - piece->written;
            const ssize_t sent = ::send(handle(), piece->bytes->data() + piece->written, left, MSG_NOSIGNAL);
            if (sent < 0) break;  // Full, or failed, which the reading then reports.
            unsent_ -= std::size_t(sent);
            piece->written += std::size_t(sent);
            if (std::size_t(sent) < left) break;
        }
        pieces_.erase(pieces_.begin(), piece);
        if (!pieces_.empty()) return;
        pieces_ = {};  // An emptied queue's room is returned, not kept for the connection's life.
        watch(false);
    }

    void receive(Events& events) {
        const ssize_t size = recv(handle(), hub_.buffer.data(), hub_.buffer.size(), 0);
        if (size > 0) {
            events.push_back({NetworkEvent::Type::stream_data, id_, peer_, {hub_.buffer.data(), std::size_t(size)}});
        } else if (size == 0 || !would_block()) {
            state_ = State::closed;
            events.push_back({NetworkEvent::Type::closed, id_, peer_});
            end();
        }
    }

    /// Nothing more is sent or reported.
    void end() {
        pieces_ = {};
        unsent_ = 0;
        hub_.due.erase(this);
        unwatch();
    }

    static bool would_block() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

    SocketId id_ = hub_.new_id();
    File socket_;
    Endpoint peer_;
    State state_;
    bool refused_ = false;  // Before connecting: the address is not one, or the system would not even try.
    bool without_delay_ = false;
    std::vector<Piece> pieces_;
    std::size_t unsent_ = 0;  // Bytes of `pieces_` not yet written.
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

/// One of a listener's queues: a receiver so that waiting wakes when a caller waits in it.
class ListenQueue final : Receiver {
public:
    ListenQueue(Hub& hub, const tcp::endpoint& local, int depth) : Receiver(hub), acceptor_(hub.context) {
        acceptor_.open(local.protocol());
        acceptor_.set_option(tcp::acceptor::reuse_address(true));
        acceptor_.set_option(asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>(true));
        acceptor_.bind(local);
        acceptor_.listen(depth);
        acceptor_.non_blocking(true);
        watch(false);
    }

    int handle() override { return acceptor_.native_handle(); }

    /// The caller that has waited longest in this queue, or null.
    std::unique_ptr<TcpConnection> accept() {
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        const int socket = accept4(handle(), reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) return nullptr;
        const tcp::endpoint from(address_v4(ntohl(peer.sin_addr.s_addr)), ntohs(peer.sin_port));
        return std::make_unique<Tcp>(hub_, File(socket), endpoint_of(from), Tcp::State::open);
    }

private:
    void poll(Events&) override {}

    tcp::acceptor acceptor_;
};

/// The quiet queue and the crowded ones share the port, and a program that the system runs on each caller's first
/// packet picks its queue by its address.
class Listener final : public TcpListener {
public:
    Listener(Hub& hub, const tcp::endpoint& local) : hub_(hub) {
        // Sharing a port lets another program of the same user share it too, so it must be free of all others first.
        tcp::acceptor alone(hub.context);
        alone.open(local.protocol());
        alone.set_option(tcp::acceptor::reuse_address(true));
        alone.bind(local);
        alone.close();
        queues_.push_back(std::make_unique<ListenQueue>(hub, local, quiet_backlog));
        for (std::uint32_t i = 0; i < crowded_queues; ++i) {
            queues_.push_back(std::make_unique<ListenQueue>(hub, local, crowded_backlog));
        }
        // Where the system can't pick by address, all wait in one queue, as in any listener.
        if (!pick_queues({})) queues_.resize(1);
    }

    SocketId id() const override { return id_; }

    /// From the quiet queue while it has callers; from the crowded queues in turn while it has none, looking at it
    /// again after some of them.
    std::unique_ptr<TcpConnection> accept() override {
        const bool look_at_quiet = crowded_since_quiet_ == 0;
        if (look_at_quiet) {
            if (auto caller = queues_.front()->accept()) return caller;
        }
        if (auto caller = next_crowded()) {
            crowded_since_quiet_ = (crowded_since_quiet_ + 1) % crowded_between_quiet;
            return caller;
        }
        crowded_since_quiet_ = 0;
        return look_at_quiet ? nullptr : queues_.front()->accept();
    }

    void keep_apart(const std::vector<std::string>& addresses) override {
        if (queues_.size() > 1) pick_queues(addresses);
    }

private:
    std::unique_ptr<TcpConnection> next_crowded() {
        for (std::size_t tried = 1; tried < queues_.size(); ++tried) {
            next_ = next_ % (queues_.size() - 1) + 1;
            if (auto caller = queues_[next_]->accept()) return caller;
        }
        return nullptr;
    }

    /// The queues are numbered in the order in which they began to listen, the quiet one first; a caller kept apart
    /// waits in the crowded queue that the last bits of its address name.
    bool pick_queues(const std::vector<std::string>& crowded) {
        std::vector<std::uint32_t> addresses;
        for (const auto& address : crowded) {
            error_code error;
            const auto parsed = asio::ip::make_address_v4(address, error);
            if (!error) addresses.push_back(parsed.to_uint());
        }
        std::sort(addresses.begin(), addresses.end());
        addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
        if (addresses.size() > max_kept_apart) addresses.resize(max_kept_apart);

        std::vector<sock_filter> program{
            {BPF_LD | BPF_W | BPF_ABS, 0, 0, std::uint32_t(SKF_NET_OFF + offsetof(iphdr, saddr))}};
        std::vector<std::size_t> found;
        look_up(program, addresses, found);
        for (const std::size_t jump : found) program[jump].k = std::uint32_t(program.size() - jump - 1);
        // Kept apart: the register still holds the address.
        program.push_back({BPF_ALU | BPF_AND | BPF_K, 0, 0, crowded_queues - 1});
        program.push_back({BPF_ALU | BPF_ADD | BPF_K, 0, 0, 1});
        program.push_back({BPF_RET | BPF_A, 0, 0, 0});
        const sock_fprog filter{std::uint16_t(program.size()), program.data()};
        return setsockopt(queues_.front()->handle(), SOL_SOCKET, SO_ATTACH_REUSEPORT_CBPF, &filter, sizeof filter) == 0;
    }

    /// Appends the steps that answer the quiet queue for an address not among these, and for one among them jump on
    /// to steps to come, noted in `found`: halves of the sorted addresses at each fork, the few of a leaf one after
    /// the other.
    static void look_up(std::vector<sock_filter>& program, std::span<const std::uint32_t> addresses,
                        std::vector<std::size_t>& found) {
        if (addresses.size() <= addresses_per_leaf) {
            // Each equal one skips the others and the answer, to a jump to the steps after all.
            for (std::size_t i = 0; i < addresses.size(); ++i) {
                program.push_back({BPF_JMP | BPF_JEQ | BPF_K, std::uint8_t(addresses.size() - i), 0, addresses[i]});
            }
            program.push_back({BPF_RET | BPF_K, 0, 0, 0});
            found.push_back(program.size());
            program.push_back({BPF_JMP | BPF_JA, 0, 0, 0});
            return;
        }
        const std::size_t half = addresses.size() / 2;
        // From or above the middle: on through the jump, to the upper half; else over it, to the lower half.
        program.push_back({BPF_JMP | BPF_JGE | BPF_K, 0, 1, addresses[half]});
        const std::size_t jump = program.size();
        program.push_back({BPF_JMP | BPF_JA, 0, 0, 0});
        look_up(program, addresses.first(half), found);
        program[jump].k = std::uint32_t(program.size() - jump - 1);
        look_up(program, addresses.subspan(half), found);
    }
    Hub& hub_;
    SocketId id_ = hub_.new_id();
    std::vector<std::unique_ptr<ListenQueue>> queues_;
    std::size_t next_ = 0;  // The crowded queue last taken from.
    int crowded_since_quiet_ = 0;
};

class AsioNetwork final : public Network {
public:
    std::unique_ptr<UdpSocket> open_udp(const Endpoint& local) override {
        const auto address = parse<udp>(local);
        return address ? or_null([&] { return std::make_unique<Udp>(hub_, *address); }) : nullptr;
    }

    std::unique_ptr<TcpConnection> connect(const Endpoint& to) override {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (socket < 0) return nullptr;
        auto connection = std::make_unique<Tcp>(hub_, File(socket), to, Tcp::State::connecting);
        connection->connect();
        return connection;
    }

    std::unique_ptr<TcpListener> listen(const Endpoint& local) override {
        const auto address = parse<tcp>(local);
        return address ? or_null([&] { return std::make_unique<Listener>(hub_, *address); }) : nullptr;
    }

    using Network::poll;
    /// Reads the sockets that the system reports ready, each once.
    void poll(Events& events) override {
        if (!hub_.due.empty()) {
            for (Receiver* const receiver : std::exchange(hub_.due, {})) receiver->poll(events);
        }
        const int ready = epoll_wait(hub_.watcher, hub_.ready.data(), int(hub_.ready.size()), 0);
        for (int i = 0; i < ready; ++i) static_cast<Receiver*>(hub_.ready[std::size_t(i)].data.ptr)->poll(events);
    }

    void wait(std::chrono::milliseconds longest) override {
        if (!hub_.due.empty()) return;
        epoll_event any{};  // Whatever is ready stays so until the next poll reads it.
        epoll_wait(hub_.watcher, &any, 1, int(longest.count()));
    }

private:
    Hub hub_;
};

}  // namespace

std::unique_ptr<Network> make_network() {
    return std::make_unique<AsioNetwork>();
}

}  // namespace kestrelan::platform::desktop
