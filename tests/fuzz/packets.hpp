// Several packets in one input, for the targets that play a peer.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kestrelan::fuzz {

/// A marker, unlike a length, still holds after the fuzzer has inserted or removed bytes.
inline constexpr std::string_view packet_end = "\x1E\x1E";

inline std::vector<std::string_view> packets_in(std::string_view input) {
    constexpr std::size_t max_packets = 64;
    std::vector<std::string_view> packets;
    while (!input.empty() && packets.size() < max_packets) {
        packets.push_back(input.substr(0, input.find(packet_end)));
        input.remove_prefix(std::min(packets.back().size() + packet_end.size(), input.size()));
    }
    return packets;
}

inline std::string input_of(std::initializer_list<std::string> packets) {
    std::string input;
    for (const auto& packet : packets) input.append(packet).append(packet_end);
    return input;
}

}  // namespace kestrelan::fuzz
