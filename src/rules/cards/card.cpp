/*
 * Keeps a card's travelling fields in step with the network and shows its photo once the file is
 * there. Each step begins by staging the fields and looking for a missing photo, and ends with
 * `mp_map_syncOut`. Changes that can't wait for the interval go through `publish`. Until a photo
 * has loaded, the card draws its own sprite.
 */
#include "rules/cards/card.hpp"

#include <algorithm>
#include <utility>

#include "rules/deck/deck_file.hpp"
#include "rules/turn/groups.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

// `publish` sends the groups by the names under which `declare_groups` adds them, so both use
// these constants.
constexpr std::string_view strings_group = "card_network_strings";
constexpr std::string_view reals_group = "card_network_reals";

}  // namespace

card::card(runtime::World& world, ui::Windows& windows, net::Engine& engine, const DeckSelection& selection)
    : parent_Windows_move(world, windows, Kind::card, SpriteId::card), Synced(*this, engine), selection_(selection) {}

int card::function_number() const {
    int number = 0;
    for (const char digit : runtime::digits_of(CardFunction)) {
        // Capped at each digit, so that a long row of digits can't overflow. "a1b2" goes from 0 to
        // 1 to 12, if the cap allows it.
        number = std::min(number * 10 + (digit - '0'), max_card_number);
    }
    return number;
}

bool card::is_forbidden(std::string_view ForbiddenCards) const {
    // A card without a type is never forbidden, whatever the list holds.
    return !CardType.empty() && runtime::contains(ForbiddenCards, CardType);
}

bool card::marks(int player) const {
    return std::ranges::count(AffectPlayers, player) > 0;
}

void card::publish() {
    // Staged first, or the groups would go out with the values from the start of the step.
    mp_map_syncIn();
    engine().zelt_syncGroupNow(reals_group, strings_group);
}

void card::clear_play_flags() {
    // Only these five; `new_owner` and what belongs to a card on the table stay.
    SpecialCardUsed = ComboCard = ThisCardIsNew = InstantUse = DontRemoveThisCardAtEnd = false;
}

void card::create() {
    if (world().in_first_room()) return;
    // Set ahead of the base class's `create`, so that it already holds when that runs.
    windows().parameters.Windows_StartScale = 1;
    parent_Windows_move::create();
    if (const Object* opposite_place = world().first(Kind::card_place_2)) move_to(opposite_place->position());
    if (sync_host_only(*this)) declare_groups();
}

void card::begin_step() {
    parent_Windows_move::begin_step();
    mp_map_syncIn();
    // A `CardDBID` of -1 means no record, hence no photo. The search waits while a `download_deck`
    // exists, and otherwise repeats at each step until an image has loaded.
    if (CardDBID >= 0 && !MyImage && !world().exists(Kind::download_deck)) look_for_photo();
}

void card::end_step() {
    parent_Windows_move::end_step();
    mp_map_syncOut();
}

void card::draw(runtime::Canvas& canvas) {
    if (!MyImage) return draw_self(canvas);
    // Stretches the photo to the card's size: one 400 wide on a card 200 wide is drawn at half its
    // width.
    const runtime::Pose fitted{position(), size() / MyImage.size, image_angle};
    canvas.draw_sprite(MyImage, fitted, {.color = image_blend, .alpha = image_alpha});
}

void card::declare_groups() {
    add_smart_group(*this, strings_group,
                    {{"CardText", CardText},
                     {"CardDesc", CardDesc},
                     {"CardFunction", CardFunction},
                     {"CardType", CardType},
                     {"AffectPlayersInZoneData", AffectPlayersInZoneData}},
                    net::Datatype::string, steps_per_second);
    // These travel as 16-bit signed numbers, so each must stay within -32768 to 32767.
    add_smart_group(*this, reals_group,
                    {{"parent_player_number", parent_player_number},
                     {"CardSteps", CardSteps},
                     {"CardIdNumber", CardIdNumber},
                     {"buff_card", buff_card},
                     {"CardDBID", CardDBID}},
                    net::Datatype::s16, steps_per_second);
}

void card::look_for_photo() {
    const std::string file = card_picture_name(selection_.DBFilenameTag, CardDBID);
    const auto size = world().files().size(file);
    // Stores the new size and compares it with the last one tried. A file of 5000 bytes that fails
    // to load is left alone until its size changes, say to 8000; a missing file leaves the stored
    // size as it was.
    if (!size || std::exchange(tried_photo_size_, size) == size) return;
    // A picture can take hundreds of megabytes, and the host says how many copies of its card there are.
    const card* twin =
        world().all<card>().find([this](const card& other) { return other.CardDBID == CardDBID && other.MyImage; });
    MyImage = twin ? twin->MyImage : world().canvas().load_sprite(file, Origin::centre);
    if (MyImage) world().log("Created card image");
}

card* card_numbered(const runtime::World& world, int CardIdNumber) {
    // Cards start with number 0, so 0 also matches one that has no number yet.
    return world.all<card>().find([&](const card& in_play) { return in_play.CardIdNumber == CardIdNumber; });
}

card* board_weather(const runtime::World& world) {
    // Weather still in a hand doesn't count; null when none lies on the board.
    return world.all<card>().find(
        [](const card& in_play) { return in_play.on_board() && in_play.is(card_types::Weather); });
}

}  // namespace kestrelan::rules
