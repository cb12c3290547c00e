// What the benchmarks of the real master share: calls to it from this machine's addresses, and the largest game.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "net/tables.hpp"
#include "online/protocol.hpp"
#include "runtime/json.hpp"

namespace kestrelan::bench {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

inline constexpr const char* master_address = "127.0.0.1";
inline constexpr std::uint16_t master_port = 6510;

inline sockaddr_in socket_address(const std::string& address, std::uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &result.sin_addr) != 1) throw std::runtime_error("bad address " + address);
    return result;
}

/// Starts a call from `local` to `to` without waiting for it, to be hung up on with a reset, so that no port waits
/// before it can be used again; the socket is the caller's to close.
inline int start_call(const sockaddr_in& local, const sockaddr_in& to) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const linger at_once{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &at_once, sizeof at_once);
    bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return socket;
}

/// A process that does its work until its owner ends it, or ends.
class Worker {
public:
    explicit Worker(const std::function<void()>& work) : process_(fork()) {
        if (process_ != 0) return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        work();
        _exit(0);
    }
    ~Worker() {
        if (process_ > 0 && kill(process_, SIGKILL) == 0) waitpid(process_, nullptr, 0);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    pid_t process() const { return process_; }

private:
    pid_t process_;
};

/// A count that the workers share with the benchmark.
class SharedCount {
public:
    SharedCount()
        : count_(static_cast<std::atomic<long>*>(
              mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        if (count_ == MAP_FAILED) throw std::runtime_error("no shared memory");
        new (count_) std::atomic<long>(0);
    }
    ~SharedCount() { munmap(count_, sizeof(std::atomic<long>)); }
    SharedCount(const SharedCount&) = delete;
    SharedCount& operator=(const SharedCount&) = delete;

    void add() const { count_->fetch_add(1, std::memory_order_relaxed); }
    long value() const { return count_->load(); }

private:
    std::atomic<long>* count_;
};

/// A TCP connection to the master from the given address of this machine; it may still be connecting.
class Call {
public:
    /// With a receive buffer of so many bytes, or the system's.
    Call(const std::string& from, bool waiting, int receive_buffer = 0)
        : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        if (socket_ < 0) throw std::runtime_error("out of sockets");
        if (receive_buffer > 0) setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
        const auto local = socket_address(from, 0);
        const auto master = socket_address(master_address, master_port);
        if (!waiting) fcntl(socket_, F_SETFL, O_NONBLOCK);
        if (bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
            throw std::runtime_error("can't bind to " + from);
        }
        connect(socket_, reinterpret_cast<const sockaddr*>(&master), sizeof master);
    }
    ~Call() {
        if (socket_ >= 0) close(socket_);
    }
    Call(Call&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}
    Call& operator=(Call&& other) noexcept {
        std::swap(socket_, other.socket_);
        return *this;
    }

    /// Whether the master has hung up or refused; reads and drops what it sent.
    bool ended() const {
        char bytes[256];
        const auto size = recv(socket_, bytes, sizeof bytes, MSG_DONTWAIT);
        return size == 0 || (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINPROGRESS);
    }

    void send_all(std::string_view bytes) const {
        if (send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) != ssize_t(bytes.size())) {
            throw std::runtime_error("the request could not be sent");
        }
    }

    /// What arrives until the text that ends the answer, or until the master hangs up or the time is up.
    std::string answer(Clock::time_point deadline) const {
        std::string heard;
        while (heard.size() < 2 || heard.back() != '\0') {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd waiting{socket_, POLLIN, 0};
            if (left <= 0ms || poll(&waiting, 1, int(left.count())) <= 0) break;
            char bytes[4096];
            const auto size = recv(socket_, bytes, sizeof bytes, 0);
            if (size <= 0) break;
            heard.append(bytes, std::size_t(size));
        }
        return heard;
    }

    int handle() const { return socket_; }

private:
    int socket_;
};

/// The master answers a call once it listens.
inline void wait_until_listening() {
    for (int tries = 0; tries < 200; ++tries, std::this_thread::sleep_for(10ms)) {
        Call probe("127.0.0.2", true);
        if (!probe.ended()) return;
    }
    throw std::runtime_error("the master did not start");
}

/// The texts of a game whose entry in the list is as large as the master takes, made of what costs most to encode.
inline online::ServerData largest_data(int number) {
    online::ServerData data{"kestrelan_100", "", "", "7000", "", "", "", "7000"};
    const auto entry_size = [&] {
        runtime::Json entry = {{"ip", "127.255.255.255"}};  // The longest address.
        for (std::size_t i = 0; i < data.size(); ++i) entry[online::data_key(i)] = data[i];
        return runtime::json_encode(entry).size();
    };
    // Each escaped byte costs as much as any other, so the padding that fills one entry fills every entry whose number
    // has as many digits.
    static std::map<std::size_t, std::size_t> padding;  // By digits.
    data[2] = std::to_string(number);
    const std::size_t digits = data[2].size();
    if (!padding.contains(digits)) {
        while (entry_size() + 6 <= net::tables::master::max_entry_bytes) data[2] += '\1';
        padding[digits] = data[2].size() - digits;
    }
    data[2].append(padding[digits], '\1');
    return data;
}

}  // namespace kestrelan::bench
