// The object through which the sync layer takes part in every frame.
#pragma once

#include "net/engine.hpp"

namespace kestrelan::net {

class Overlay;

/// Lives across rooms. Create it before all others: what it receives in its step is then there for theirs.
class zelt final : public runtime::Object {
public:
    zelt(runtime::World& world, Engine& engine);
    ~zelt() override;

    void create() override;
    void room_start() override;
    void network_event(const platform::NetworkEvent& event) override;
    void step() override;
    void draw(runtime::Canvas& canvas) override;
    void room_end() override;
    void game_end() override;
    void destroyed() override;

private:
    Core& core_;
    std::unique_ptr<Overlay> overlay_;
};

}  // namespace kestrelan::net
