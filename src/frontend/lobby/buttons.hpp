// The buttons of both lobbies.
#pragma once

#include <optional>
#include <string>

#include "ui/widgets/button.hpp"

namespace kestrelan::frontend {

/// One of `Lobby_button_1` to `Lobby_button_4`: a place on the page, which the lobby fills.
class Lobby_button_parent final : public ui::Button {
public:
    /// `slot` counts from 0.
    Lobby_button_parent(runtime::World& world, int slot);

    int slot() const { return slot_; }
    /// `server` is the list entry that a press joins.
    void show(std::string text, std::optional<int> server);

private:
    void pressed() override;

    int slot_;
    std::optional<int> MyServerNumber;
};

class next_servers final : public ui::Button {
public:
    explicit next_servers(runtime::World& world) : Button(world, Kind::next_servers, "Next") {}

private:
    void pressed() override;
};

class prev_servers final : public ui::Button {
public:
    explicit prev_servers(runtime::World& world) : Button(world, Kind::prev_servers, "Prev") {}

private:
    void pressed() override;
};

class back_to_main final : public ui::Button {
public:
    explicit back_to_main(runtime::World& world) : Button(world, Kind::back_to_main, "Back") {}

private:
    void pressed() override;
};

}  // namespace kestrelan::frontend
