// The ports from which a joiner's address sends its UDP lines while its request waits, and which of them is its own.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrelan::master {

/// Anyone can forge a line from the joiner's address, from any port; a joiner sends one when it asks, and one every
/// tenth of a second until it has its answer. So its own port is one that sends again, and the ports of a flood that
/// each send once fall away. Each port has a slot by its number: a flood of new ports overwrites the joiner's slot only
/// when one of them falls on it, which a few hundred slots make rare within the time between two of the joiner's lines.
class JoinerPorts {
public:
    /// A line from the port: before the request came, or after it.
    void add(std::uint16_t port, bool after_request);

    /// The ports that have sent again since the request came, the last to come first, up to so many.
    std::vector<std::uint16_t> repeaters(std::size_t most) const;
    /// Where no port has sent again: the last to come.
    std::optional<std::uint16_t> newest() const;
    /// Whether some port has sent again since the request came.
    bool any_repeated() const { return any_repeated_; }
    /// Whether lines came from more than one port.
    bool several() const { return several_; }
    bool empty() const { return !newest_; }

private:
    static constexpr std::size_t slots = 512;

    struct Slot {
        std::uint32_t order = 0;  // Of the port's first line; zero for an empty slot.
        std::uint16_t port = 0;
        std::uint8_t lines = 0;
        bool after_request = false;
    };

    static bool repeated(const Slot& slot) { return slot.lines >= 2 && slot.after_request; }

    std::vector<Slot> slots_;  // Made with the first line.
    std::uint32_t lines_ = 0;
    std::optional<std::uint16_t> newest_;
    bool several_ = false;
    bool any_repeated_ = false;
};

}  // namespace kestrelan::master
