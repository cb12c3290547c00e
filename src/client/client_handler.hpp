// The turn client of the game room, on the host's device as on the joiner's.
#pragma once

#include "client/table/card_layout.hpp"
#include "client/table/presentation.hpp"
#include "client/table/stat_choice.hpp"
#include "client/turn/turn_client.hpp"
#include "ui/windows/windows.hpp"

namespace kestrelan::client {

// Fills in the hooks of TurnClient and passes most of them on to its members. The layout and the
// presentation are built on the same flights, so both work with one set of moving cards.
class client_handler final : public TurnClient {
public:
    client_handler(runtime::World& world, ui::Windows& windows, const rules::Globals& rules, Globals& globals)
        : TurnClient(world, Kind::client_handler, rules, globals), windows_(windows) {}

private:
    void tend_table(const Turn& turn) override;
    // A download counts as running for as long as a download_deck object exists.
    bool deck_is_downloading() const override { return world().exists(Kind::download_deck); }
    void lay_out_cards(const Turn& turn) override { layout_.lay_out_all(turn); }
    // By reference, so that the base class and show_own_play work on the same choice.
    Choice& choice() override { return choice_; }
    void show_other_play(const Turn& turn) override { presentation_.show_other_play(turn); }
    void show_own_play(const Turn& turn) override;
    void after_own_play(const Turn& turn) override { presentation_.show_counts(turn); }
    void open_result(Kind window) override;

    ui::Windows& windows_;
    // Must stay above the layout and the presentation: members are initialised in order of
    // declaration, and both are built from it.
    Flights flights_;
    CardLayout layout_{flights_};
    Presentation presentation_{flights_};
    StatChoice choice_;
};

}  // namespace kestrelan::client
