/*
 * Collects the host's name, description, port and deck, and starts the server with them. The
 * buttons look up the fields and the deck list in the world through the(), and save the fields
 * before they leave. The chosen deck lives in the shared DeckSelection, which the arrows move and
 * start_server reads. A started server publishes the name, description and port text in the data
 * slots that the lobbies use.
 */
#include "frontend/menus/new_game.hpp"

#include <cassert>
#include <utility>

#include "decks/files/deck_check.hpp"
#include "decks/files/deck_chooser.hpp"
#include "ui/transition.hpp"

namespace kestrelan::frontend {
namespace {

constexpr const char* server_file = "NewServer.ini";
constexpr const char* section = "Info";
constexpr int joiner_seats = 1;

/// One of the objects that always stand on this screen.
template <class T>
T& the(const runtime::World& world) {
    // T must exist in the current room, as the pointer is dereferenced right after the assert.
    // back_to_menu checks the room first for this reason.
    T* object = world.first<T>();
    assert(object);
    return *object;
}

// Writes the three fields through one IniFile and saves once, so call it only where all three
// stand.
void save_fields(runtime::World& world) {
    runtime::IniFile file(world.files(), server_file);
    the<New_Server_desc>(world).write_to(file);
    the<New_Server_name>(world).write_to(file);
    the<New_Server_port>(world).write_to(file);
    file.save();
}

}  // namespace

New_Server_name::New_Server_name(runtime::World& world)
    : SavedField(world, server_file, {Kind::New_Server_name, "Server name", section, "Name", "Kestrelan"}) {}

New_Server_desc::New_Server_desc(runtime::World& world)
    : SavedField(world, server_file, {Kind::New_Server_desc, "Server description", section, "Desc", "Kestrelan"}) {}

New_Server_port::New_Server_port(runtime::World& world)
    : SavedField(world, server_file,
                 {Kind::New_Server_port, "Port (change for private games)", section, "Port", default_port}) {}

void selected_deck::draw(runtime::Canvas& canvas) {
    // Asked anew for each draw, so the label follows the arrows without being told.
    caption = "Selected Deck # " + the<decks::query_decks>(world()).selected_name().value_or("You must create one");
    Label::draw(canvas);
}

DeckArrow::DeckArrow(runtime::World& world, rules::DeckSelection& selection, Kind kind, std::string caption, int stride)
    : Button(world, kind, std::move(caption)), selection_(selection), stride_(stride) {}

void DeckArrow::pressed() {
    // Only shifts the offset; select_deck() must follow to make the deck at that offset the
    // selected one.
    selection_.SelectedDeckOffset += stride_;
    the<decks::query_decks>(world()).select_deck();
}

void new_deck::pressed() {
    save_fields(world());
    // When no deck could be added, the player stays on this screen, with the fields already saved.
    if (the<decks::query_decks>(world()).add_deck()) ui::zoom_to_room(world(), Room::rm_deck_creator);
}

void edit_deck::pressed() {
    save_fields(world());
    if (the<decks::query_decks>(world()).selected_name()) ui::zoom_to_room(world(), Room::rm_deck_creator);
}

start_server::start_server(runtime::World& world, net::Engine& engine, const rules::DeckSelection& selection)
    : Button(world, Kind::start_server, "Start Server", {.sprite = SpriteId::button_primary}),
      engine_(engine),
      selection_(selection) {}

void start_server::pressed() {
    save_fields(world());
    // Checked before anything touches the network, so a refused deck leaves no server running.
    if (!decks::confirm_deck_is_playable(world(), selection_.DeckFilename)) return;

    if (start_hosting()) {
        ui::zoom_to_room(world(), Room::zelt_rom_demo);
    } else {
        world().show_message("Could not start server! Make sure you are on Wifi", [this] { world().end_game(); });
    }
}

// The handler set here limits the game to the host and one joiner: with the host alone, 1 < 2
// admits a device, and with a joiner present, 2 < 2 refuses the next. It captures the engine and
// not this button, since it is still needed after the room has changed.
bool start_server::start_hosting() {
    const std::string port_text = the<New_Server_port>(world()).value();
    const auto port = port_in(port_text);
    // A text that is no port ends here, before the engine is asked to start.
    if (!port || !engine_.zelt_serverStart(*port, joiner_seats)) return false;

    // The sync layer itself admits everybody. Its list of players holds the host too.
    engine_.zelt_serverEventHandlerConnecting(
        [&engine = engine_](const Endpoint&) { return std::ssize(engine.zelt_getPlayers()) < 1 + joiner_seats; });
    // Slots 2 and 3 appear in a lobby button's caption; slot 4 matches the online lobby's fourth
    // filter.
    engine_.zelt_setData(2, the<New_Server_name>(world()).value());
    engine_.zelt_setData(3, the<New_Server_desc>(world()).value());
    engine_.zelt_setData(4, port_text);
    return true;
}

back_to_menu::back_to_menu(runtime::World& world, rules::DeckSelection& selection)
    : Button(world, Kind::back_to_menu, "Back"), selection_(selection) {}

void back_to_menu::pressed() {
    // The settings screen has none of the three fields, so saving there would look up objects that
    // do not exist.
    if (world().room() == Room::rm_new_server) {
        save_fields(world());
        selection_.DBDeckID = -1;  // Or the next visit would take it for a deck that the editor hands back.
        selection_.DBDeckNameText.clear();
    }
    ui::zoom_to_room(world(), Room::rm_main_menu);
}

}  // namespace kestrelan::frontend
