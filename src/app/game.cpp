#include "app/game.hpp"

#include "app/game_state.hpp"

namespace kestrelan::app {

Game::Game(platform::Device& device, Settings settings) : device_(device), settings_(std::move(settings)) {
    start();
}

Game::~Game() = default;

bool Game::frame() {
    using Outcome = runtime::World::Outcome;
    const Outcome outcome = state_->world.frame();
    if (outcome == Outcome::restart) start();
    return outcome != Outcome::ended;
}

void Game::start() {
    state_.reset();  // Frees the old game's ports before the new one asks for them.
    state_ = std::make_unique<GameState>(device_, settings_);
    state_->world.start();
}

}  // namespace kestrelan::app
