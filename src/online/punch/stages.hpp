// A joiner's guesses at the port through which the host's router lets it in, stage by stage.
#pragma once

#include <cstdint>
#include <vector>

#include "online/context.hpp"
#include "online/punch/port_prediction.hpp"

namespace kestrelan::online {

class PunchStages {
public:
    /// `server` is what the joiner knows of itself; its port may be 0.
    PunchStages(const Context& context, Log log, platform::UdpSocket& socket, const Endpoint& server);

    /// Starts over from the endpoint at which the master saw the server.
    void aim_at(const Endpoint& reported, PredictedPorts predicted);
    /// Sends this step's punches.
    void nubra_punchstate();
    /// Enters the stage that begins after this many steps of punching, if one does.
    void move_on(int steps_punched);

    /// Where single punches go now.
    const Endpoint& server() const { return server_; }

private:
    enum class Stage {
        known_port,
        sequence,       // "Try sequence external server port": the ports after the reported one.
        provided_port,  // "Try server port or provided server port": the one that the host serves on.
        master_port,    // "Try master server port": the port that most games are hosted on.
        predict,        // "Try predict external server port": bursts over the remembered range.
    };

    void enter(Stage stage);
    void try_next_in_sequence();
    void send_burst();
    void punch(std::uint16_t port);

    const Context& context_;
    Log log_;
    platform::UdpSocket& socket_;
    Endpoint server_;
    std::uint16_t provided_port_;
    std::uint16_t external_port_ = 0;
    PredictedPorts predicted_;
    std::vector<std::uint16_t> candidates_;

    Stage stage_ = Stage::known_port;
    std::size_t counter_ = 0;  // Ports tried in this stage.
    int stage_time_ = 0;       // Steps to wait before trying more.
};

}  // namespace kestrelan::online
