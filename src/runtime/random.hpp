// The game's random numbers: the same seed gives the same game.
#pragma once

#include <cstdint>
#include <limits>

namespace kestrelan::runtime {

/// Also a generator for `std::shuffle`.
class Random {
public:
    using result_type = std::uint64_t;

    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// Both ends included.
    int whole(int low, int high);
    /// From `low` up to `high`; the two may come in either order.
    double real(double low, double high);
    bool chance(double probability) { return real(0, 1) < probability; }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()();

private:
    std::uint64_t state_;
};

}  // namespace kestrelan::runtime
