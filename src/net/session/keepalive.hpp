// The two counters by which each side of a connection pings the other and notices its silence.
#pragma once

namespace kestrelan::net {

/// Pings go out in bursts, a quarter of the timeout on and a quarter off. Only a ping counts as a sign of life.
class Keepalive {
public:
    struct Step {
        bool ping = false;
        bool timed_out = false;
    };

    explicit Keepalive(double timeout = 0) : timeout_(timeout), send_(timeout / 2), receive_(timeout) {}

    Step step() {
        const Step due{.ping = send_ < 0, .timed_out = receive_ < 0};
        if (send_ < -timeout_ / 4) send_ = timeout_ / 4;
        --send_;
        --receive_;
        return due;
    }

    void ping_received() { receive_ = timeout_; }

private:
    double timeout_;
    double send_;
    double receive_;
};

}  // namespace kestrelan::net
