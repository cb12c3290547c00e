/*
 * Passes each call on to the `Fabric`, turning durations into the frame in which a blackout ends.
 */
#include "sim/network.hpp"

#include "sim/network/fabric.hpp"
#include "sim/network/sockets.hpp"

namespace kestrelan::sim {

// The fabric keeps a reference to this object, so a change to `link` or `intercept` counts from
// the next datagram on.
Internet::Internet(std::uint64_t seed) : fabric_(std::make_unique<Fabric>(*this, seed)) {}

// Here because `unique_ptr` needs the complete `Fabric` to delete it.
Internet::~Internet() = default;

std::unique_ptr<platform::Network> Internet::join(const std::string& address) {
    return make_adapter(*fabric_, fabric_->machine(address));
}

void Internet::add_router(const RouterSetup& setup) {
    fabric_->add_router(setup);
}

void Internet::advance() {
    fabric_->advance();
}

long Internet::frame() const {
    return fabric_->now();
}

void Internet::black_out(const std::string& address, std::chrono::milliseconds duration) {
    fabric_->machine(address).dark_until = fabric_->frame_after(duration);
}

void Internet::black_out(std::chrono::milliseconds duration) {
    fabric_->black_out_until(fabric_->frame_after(duration));
}

Traffic Internet::sent_by(const std::string& address) const {
    return fabric_->machine(address).sent;
}

void Internet::forge(Datagram datagram) {
    fabric_->forge(std::move(datagram));
}

}  // namespace kestrelan::sim
