// Small objects that a room can hold to show and to watch a session.
#pragma once

#include <deque>
#include <string>

#include "net/chat_handler.hpp"
#include "net/synced.hpp"

namespace kestrelan::net {

/// Lists the players, each in the colour of its piece.
class zelt_obj_playerlist final : public runtime::Object {
public:
    zelt_obj_playerlist(runtime::World& world, Engine& engine)
        : Object(world, Kind::zelt_obj_playerlist), engine_(engine) {}

    void draw(runtime::Canvas& canvas) override;

private:
    Engine& engine_;
};

/// Carries its owner's name for the chat box.
class zelt_obj_player : public runtime::Object, public Synced {
public:
    zelt_obj_player(runtime::World& world, Engine& engine)
        : Object(world, Kind::zelt_obj_player), Synced(*this, engine) {}

    std::string name;
};

/// Shows the channel "Chat"; the key C asks for a line to send.
class zelt_obj_chat final : public runtime::Object, private ChatHandler {
public:
    zelt_obj_chat(runtime::World& world, Engine& engine)
        : Object(world, Kind::zelt_obj_chat), ChatHandler(engine), engine_(engine) {}

    void create() override { mp_syncAsChatHandler("Chat"); }
    void key_pressed(Key key) override;
    void step() override;
    void draw(runtime::Canvas& canvas) override;

private:
    std::string name_of_player(std::string_view hash) const;

    Engine& engine_;
    std::deque<std::string> output_;
    runtime::Handle<runtime::Object> prompt_;
};

/// Restarts the game when the session has ended; only for rooms in which one always runs.
class zelt_obj_network_control final : public runtime::Object {
public:
    zelt_obj_network_control(runtime::World& world, Engine& engine)
        : Object(world, Kind::zelt_obj_network_control), engine_(engine) {}

    void step() override;

private:
    Engine& engine_;
};

}  // namespace kestrelan::net
