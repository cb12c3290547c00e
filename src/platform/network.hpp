// UDP and TCP over IPv4. No call ever waits: what comes of it arrives as an event.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrelan {

struct Endpoint {
    std::string address;  // Dotted decimal.
    std::uint16_t port = 0;

    friend auto operator<=>(const Endpoint&, const Endpoint&) = default;
};

namespace platform {

/// Names a socket in events; never given twice on a device.
enum class SocketId : std::uint32_t {};

inline constexpr std::size_t max_datagram_size = 65507;
/// Addresses whose callers a listener can keep apart at once.
inline constexpr std::size_t max_kept_apart = 2048;

/// Closes when destroyed; must not outlive its network.
class Socket {
public:
    virtual ~Socket() = default;

    virtual SocketId id() const = 0;
};

/// A datagram that can't be sent is lost like any other.
class UdpSocket : public Socket {
public:
    virtual void send(const Endpoint& to, std::string_view datagram) = 0;
    /// To every device of the local network, this one included.
    virtual void broadcast(std::uint16_t port, std::string_view datagram) = 0;
    /// Asks for room for so many bytes of datagrams that have arrived and wait to be read, so that a burst is not lost
    /// between two polls. The system may grant less.
    virtual void reserve_receive_buffer(std::size_t bytes) { static_cast<void>(bytes); }
};

class TcpConnection : public Socket {
public:
    virtual const Endpoint& peer() const = 0;
    /// Queues the bytes, also while still connecting. False once the connection has failed or been closed by the peer,
    /// or when too much is waiting already.
    virtual bool send(std::string_view bytes) = 0;
    /// The same for bytes that many connections send alike, such as one encoded answer: a connection that can't pass
    /// them to the system at once keeps them by reference until they are written, rather than a copy of its own.
    virtual bool send(std::shared_ptr<const std::string> bytes) { return bytes && send(std::string_view(*bytes)); }
    /// Asks the system to take so many bytes at once, so that a large answer leaves without waiting for the next poll.
    /// The system may grant less.
    virtual void reserve_send_buffer(std::size_t bytes) { static_cast<void>(bytes); }
};

class TcpListener : public Socket {
public:
    /// The next connection that waits, or null.
    virtual std::unique_ptr<TcpConnection> accept() = 0;
    /// Callers from these addresses wait apart from everyone else's, so that however many of them call, they hold up
    /// nobody else; the last list stands, of which the first `max_kept_apart` in address order count. A listener that
    /// can't keep them apart lets all wait together.
    virtual void keep_apart(const std::vector<std::string>& addresses) { static_cast<void>(addresses); }
};

struct NetworkEvent {
    enum class Type {
        datagram,
        stream_data,  // Any piece of a TCP stream.
        connected,
        connect_failed,
        closed,  // By the peer, or broken.
    };

    Type type = Type::datagram;
    SocketId socket{};
    Endpoint from{};
    std::string data{};
};

class Network {
public:
    virtual ~Network() = default;

    /// Port 0 is any free one, an empty address all of the device's. Null when it can't be bound.
    virtual std::unique_ptr<UdpSocket> open_udp(const Endpoint& local) = 0;
    /// Null when no socket can be had; otherwise `connected` or `connect_failed` follows.
    virtual std::unique_ptr<TcpConnection> connect(const Endpoint& to) = 0;
    /// Null when it can't be bound.
    virtual std::unique_ptr<TcpListener> listen(const Endpoint& local) = 0;

    /// Appends what has happened on the open sockets; a flood is spread over several calls. A program that polls each
    /// frame into the same vector, cleared, allocates nothing for a flood once the vector has grown to it.
    virtual void poll(std::vector<NetworkEvent>& events) = 0;
    /// The same, into a vector of its own.
    std::vector<NetworkEvent> poll() {
        std::vector<NetworkEvent> events;
        poll(events);
        return events;
    }
    /// Waits until something has happened on the open sockets, or for so long at the most; for a program that has
    /// nothing else to do between polls. A network that can't wait returns at once.
    virtual void wait(std::chrono::milliseconds longest) { static_cast<void>(longest); }
};

}  // namespace platform
}  // namespace kestrelan
