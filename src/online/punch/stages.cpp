#include "online/punch/stages.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <utility>

#include "online/protocol.hpp"

namespace kestrelan::online {
namespace {

constexpr std::size_t burst = 160;

}  // namespace

PunchStages::PunchStages(const Context& context, Log log, platform::UdpSocket& socket, const Endpoint& server)
    : context_(context), log_(log), socket_(socket), server_(server), provided_port_(server.port) {}

void PunchStages::aim_at(const Endpoint& reported, PredictedPorts predicted) {
    server_ = reported;
    external_port_ = reported.port;
    predicted_ = predicted;
    enter(Stage::known_port);
}

void PunchStages::nubra_punchstate() {
    const bool try_more = stage_time_ == 0;
    stage_time_ = try_more ? context_.config.stage_timeout : stage_time_ - 1;

    if (stage_ == Stage::predict) {
        if (try_more) send_burst();
        return;
    }
    if (stage_ == Stage::sequence && try_more) try_next_in_sequence();
    punch(server_.port);
}

void PunchStages::move_on(int steps_punched) {
    // In per cent of the timeout.
    constexpr std::array beginnings = {std::pair{25, Stage::sequence}, std::pair{40, Stage::provided_port},
                                       std::pair{45, Stage::master_port}, std::pair{50, Stage::predict}};
    for (const auto& [percent, stage] : beginnings) {
        if (steps_punched == context_.config.timeout * percent / 100) return enter(stage);
    }
}

void PunchStages::enter(Stage stage) {
    stage_ = stage;
    counter_ = 0;
    stage_time_ = 0;

    if (stage == Stage::provided_port && provided_port_ > 0) {
        server_.port = provided_port_;
        log_.notice(fmt::format("No response. Try connect using server port: {}", server_.port));
    } else if (stage == Stage::master_port) {
        server_.port = context_.config.master_port;
        log_.notice(fmt::format("No responce. Try connect using master server port: {}", server_.port));
    } else if (stage == Stage::predict) {
        candidates_ = candidate_ports(predicted_, context_.world.random());
    }
}

void PunchStages::try_next_in_sequence() {
    server_.port = std::uint16_t(external_port_ + ++counter_);
    log_.notice(fmt::format("No response. Try connect using sequence server port: {}", server_.port));
}

void PunchStages::send_burst() {
    for (const auto end = std::min(counter_ + burst, candidates_.size()); counter_ < end; ++counter_) {
        punch(candidates_[counter_]);
    }
    const double percent = candidates_.empty() ? 100 : 100.0 * double(counter_) / double(candidates_.size());
    log_.notice(fmt::format("No response. Try connect using predict server port: {:.2f}% tested", percent));
}

void PunchStages::punch(std::uint16_t port) {
    if (port != 0) socket_.send({server_.address, port}, message(Code::PUNCH_REQUEST));
}

}  // namespace kestrelan::online
