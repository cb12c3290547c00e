// Loads the four languages, picks the player's, and then lets the logo show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/localisation.hpp"
#include "runtime/object.hpp"

namespace kestrelan::frontend {

class language_controller final : public runtime::Object {
public:
    language_controller(runtime::World& world, runtime::Localisation& texts);

    void create() override;
    void draw(runtime::Canvas& canvas) override;

    /// The answer to the download of a language; without a file it has failed.
    void web_reply(const std::string& language, std::optional<std::string_view> file);

private:
    runtime::Localisation& texts_;
};

/// Shows the logo, unless the table still has work pending.
void language_load_done(runtime::World& world, const runtime::Localisation& texts);

}  // namespace kestrelan::frontend
