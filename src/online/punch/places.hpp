// The few endpoints that the host's punch layer serves at a time, with a share for each address.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/network.hpp"

namespace kestrelan::online {

/// Endpoints in the order in which they came. When the places are full, or an address holds its share, a newcomer
/// takes its own address's oldest place; one whose address holds none takes the oldest place of the address that
/// holds the most. So a flood from a few addresses displaces only itself, and an address of its own gets in.
class Places {
public:
    struct Place {
        Endpoint endpoint;
        int age = 0;       // Steps since it came.
        long served = -1;  // The step in which it was last sent something.
    };

    /// Whether the place of an endpoint may be given to another.
    using MayYield = std::function<bool(const Endpoint&)>;

    struct Taken {
        bool placed = false;
        std::optional<Endpoint> displaced{};
    };

    Places(std::size_t size, std::size_t share) : size_(size), share_(share) {}

    /// An endpoint that has a place keeps it as it is.
    Taken take(const Endpoint& endpoint, const MayYield& may_yield = {});
    bool contains(const Endpoint& endpoint) const;
    bool holds_address(std::string_view address) const;

    std::vector<Place>& all() { return places_; }
    const std::vector<Place>& all() const { return places_; }

private:
    std::vector<Place>::iterator victim_for(std::string_view address, const MayYield& may_yield);

    std::size_t size_;
    std::size_t share_;
    std::vector<Place> places_;
};

/// Sends to as many places as one step allows: those of `first` before those of `second`, in each the one that has
/// waited longest first, and to no address twice.
void serve_in_turn(std::vector<Places::Place*> first, std::vector<Places::Place*> second, long step, std::size_t budget,
                   const std::function<void(const Endpoint&)>& send);

}  // namespace kestrelan::online
