/*
 * Shows who is in the session and what they say, and restarts the game once the session is gone.
 * The player list is looked up afresh at each draw, while the chat turns arrived messages into
 * finished lines in `step` and only paints them in `draw`. Names and colours come from the synced
 * objects that the engine finds for a player hash, so a player without one gets a substitute text.
 */
#include "net/hud/hud.hpp"

#include "runtime/text_prompt.hpp"

namespace kestrelan::net {
namespace {

constexpr double line_height = 20;
constexpr std::size_t kept_lines = 200;  // More than any room shows.

void draw_line(runtime::Canvas& canvas, std::string_view text, Vec2 at, Color color = colors::white) {
    canvas.draw_text(text, {at}, {.font = FontId::small, .color = color});
}

}  // namespace

void zelt_obj_playerlist::draw(runtime::Canvas& canvas) {
    draw_line(canvas, "Players:", {140, 135});
    Vec2 down;
    for (const std::string& hash : engine_.zelt_getPlayers()) {
        const Object* piece = engine_.zelt_findPlayerInstance(Kind::player_piece, hash);
        const Color color = piece ? piece->image_blend : colors::grey;
        std::string name = piece ? "Player " + std::to_string(zelt_getPlayerNumber(hash)) : "(Other room)";
        if (engine_.zelt_debugOverlayEnabled()) name += " - " + hash;

        canvas.draw_sprite(canvas.sprite(SpriteId::zelt_spr_player), {Vec2{150, 170} + down, {0.5, 0.5}}, {color});
        draw_line(canvas, name, Vec2{170, 162} + down, color);
        down.y += line_height;
    }
}

void zelt_obj_chat::key_pressed(Key key) {
    if (key != key_of('C') || prompt_) return;
    // The answer may come after the box is gone, so it goes through a handle. A missing or empty
    // text sends nothing.
    const auto send = [box = runtime::Handle(*this)](const std::optional<std::string>& text) {
        if (box && text && !text->empty()) box->mp_chatSend(*text);
    };
    prompt_ = world().create<runtime::TextPrompt>({}, "Send a chat message:", "", send);
}

void zelt_obj_chat::step() {
    while (const auto message = take_message()) {
        // The name is resolved on arrival, so a line keeps it even after its sender has left.
        output_.push_back(
            name_of_player(zelt_chatGetSender(*message)).append(": ").append(zelt_chatGetMessage(*message)));
        if (output_.size() > kept_lines) output_.pop_front();
    }
}

std::string zelt_obj_chat::name_of_player(std::string_view hash) const {
    const auto* player = dynamic_cast<zelt_obj_player*>(engine_.zelt_findPlayerInstance(Kind::zelt_obj_player, hash));
    return player ? player->name : "(Someboy in another room)";
}

void zelt_obj_chat::draw(runtime::Canvas& canvas) {
    // The block grows upwards from 50 above the room's bottom: 3 lines in a room 480 high start at
    // 480 - 50 - 60 = 370.
    Vec2 at{50, world().room_size().y - 50 - line_height * double(output_.size())};
    for (const std::string& line : output_) {
        draw_line(canvas, line, at);
        at.y += line_height;
    }
}

void zelt_obj_network_control::step() {
    if (engine_.zelt_isStarted()) return;
    world().show_message("Game Server or Client died! Restarting game...",
                         [&world = world()] { world.restart_game(); });
}

}  // namespace kestrelan::net
