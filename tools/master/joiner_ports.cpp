#include "master/joiner_ports.hpp"

#include <algorithm>

namespace kestrelan::master {

void JoinerPorts::add(std::uint16_t port, bool after_request) {
    if (slots_.empty()) slots_.resize(slots);
    several_ = several_ || (newest_ && *newest_ != port);
    newest_ = port;
    // Neighbouring ports, which a router hands out in turn, fall on different slots.
    Slot& slot = slots_[(std::uint32_t(port) * 2654435761U >> 16) % slots];
    // A port that has sent again keeps its slot: one line from another can't take what two earned.
    if (slot.port != port && repeated(slot)) return;
    if (slot.order == 0 || slot.port != port) slot = {.order = ++lines_, .port = port};
    slot.lines = std::uint8_t(std::min(slot.lines + 1, 255));
    slot.after_request = slot.after_request || after_request;
    any_repeated_ = any_repeated_ || repeated(slot);
}

std::vector<std::uint16_t> JoinerPorts::repeaters(std::size_t most) const {
    std::vector<const Slot*> found;
    for (const Slot& slot : slots_) {
        if (repeated(slot)) found.push_back(&slot);
    }
    std::ranges::sort(found, [](const Slot* one, const Slot* other) { return one->order > other->order; });
    std::vector<std::uint16_t> ports;
    for (const Slot* slot : found) {
        if (ports.size() == most) break;
        ports.push_back(slot->port);
    }
    return ports;
}

std::optional<std::uint16_t> JoinerPorts::newest() const {
    return newest_;
}

}  // namespace kestrelan::master
