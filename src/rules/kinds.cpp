/*
 * Ties kind numbers to the C++ types behind them and to the shared objects that some of those
 * types work with. Kinds defined through the engine also carry an owner rule, while those defined
 * through the world have none. The shared objects are handed over with std::ref, so a definition
 * refers to the caller's own object, owns nothing, and needs that object to outlive it.
 */
#include "rules/kinds.hpp"

#include "rules/board/board.hpp"
#include "rules/cards/card_parts.hpp"
#include "rules/deck/game_deck.hpp"
#include "rules/referee/server_handler_old.hpp"
#include "rules/turn/player_piece.hpp"

namespace kestrelan::rules {

void define_kinds(runtime::World& world, net::Engine& engine, ui::Windows& windows, DeckSelection& selection,
                  Globals& globals) {
    using net::Owners;
    using std::ref;

    // The only kind here with one_each; the other three that go through the engine are host_only.
    engine.define<player_piece>(Kind::player_piece, Owners::one_each, ref(engine), ref(globals));
    engine.define<server_handler>(Kind::server_handler, Owners::host_only, ref(engine), ref(selection));
    engine.define<server_handler_old>(Kind::server_handler_old, Owners::host_only, ref(engine));
    engine.define<card>(Kind::card, Owners::host_only, ref(windows), ref(engine), ref(selection));

    world.define<card_name>(Kind::card_name);
    world.define<card_type>(Kind::card_type);
    world.define<card_steps>(Kind::card_steps);
    world.define<card_value>(Kind::card_value);
    world.define<card_desc>(Kind::card_desc);

    world.define<DB>(Kind::DB, ref(engine), ref(selection));
    world.define<query_cards>(Kind::query_cards, ref(engine), ref(selection));

    world.define<board_creator>(Kind::board_creator, ref(windows));
    world.define<map_01>(Kind::map_01, ref(windows));
    world.define<board_piece>(Kind::board_piece);
    world.define<board_piece_zone>(Kind::board_piece_zone, ref(globals));
    world.define<board_start>(Kind::board_start);
    world.define<board_stop>(Kind::board_stop);
    world.define<board_ancor>(Kind::board_ancor);
}

}  // namespace kestrelan::rules
