/*
 * Turns one 64-bit word of state into whole numbers and fractions; each draw advances it, so the
 * order of calls decides the results.
 */
#include "runtime/random.hpp"

#include <cassert>
#include <random>

namespace kestrelan::runtime {

int Random::whole(int low, int high) {
    assert(low <= high);
    return std::uniform_int_distribution<int>(low, high)(*this);
}

double Random::real(double low, double high) {
    // The top 53 bits are as many as a double holds exactly, so the share stays below 1.
    const double share = double((*this)() >> 11) * 0x1p-53;
    return low + share * (high - low);
}

// SplitMix64: one word of state, and neighbouring seeds give unrelated games.
Random::result_type Random::operator()() {
    std::uint64_t mixed = state_ += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
}

}  // namespace kestrelan::runtime
