/*
 * Chooses a bubble's text from lists of entries, one list for each kind of control. room_start
 * asks for an evaluation, and the next begin_step refreshes the condition digits and runs through
 * the slots; Text_text then picks the entry, draw shows the bubbles left visible, and presses can
 * hide them. Bubbles belong to single controls, while the record of what was shown belongs to the
 * entry and so is shared by controls of one kind.
 */
#include "frontend/tutorial/controller.hpp"

#include <algorithm>
#include <utility>

#include "runtime/world.hpp"
#include "ui/gates.hpp"

namespace kestrelan::frontend {
namespace {

constexpr const char* game_started = "GameStarted";
constexpr const char* first_run = "1";
/// Entries with this pattern show again in every room.
constexpr const char* always = "*";

}  // namespace

Text_add_controller::Text_add_controller(runtime::World& world, const runtime::Localisation& texts)
    : Object(world, Kind::Text_add_controller), conditions(world.files()), texts_(texts) {
    persistent = true;
}

void Text_add_controller::Text_add(Kind object, std::string key, std::string pattern, Script action) {
    Slot* slot = slot_of(object);
    if (!slot) slot = &slots_.emplace_back(Slot{object});
    slot->entries.push_back({std::move(key), std::move(pattern), std::move(action)});
}

Bubble& Text_add_controller::Text_init_step_1(Object& control) {
    return bubbles_[control.id()] = {.control = control, .popup_width = 0.8 * world().view().width};
}

std::string Text_add_controller::Text_text(Object& control, bool keep) {
    Bubble& bubble = own_bubble(control);
    std::string text;
    if (Slot* slot = slot_of(control.kind())) {
        // The first matching entry not yet shown wins, so the order of the Text_add calls counts.
        // Matching entries shown before are passed over, and an empty key ends the search with the
        // bubble hidden.
        for (Entry& entry : slot->entries) {
            if (!conditions.Text_condition(entry.pattern)) continue;
            if (entry.key.empty()) {
                bubble.popup_show_box = false;
                return text;
            }
            if (!std::exchange(entry.shown, true)) {
                // Runs while the slots are being walked, so an action must not call Text_add or
                // Text_add_init, which can move or destroy the entries.
                if (entry.action) entry.action(1);
                bubble.popup_show_box = true;
                return texts_.text(entry.key);
            }
            if (keep) text = bubble.popup_text;
        }
    }
    if (!std::exchange(bubble.popup_dynamic_init_text, false)) bubble.popup_show_box = false;
    return text;
}

void Text_add_controller::Text_Init_Dynamic(Object& control, double bubble_depth, bool keep) {
    if (world().in_first_room()) return;
    Bubble& bubble = Text_init_step_1(control);
    if (keep) {
        if (Slot* slot = slot_of(control.kind())) slot->set_up = true;
        // If Text_text finds a fresh entry, it returns before clearing this flag. The next
        // evaluation then finds that entry already shown, and the flag keeps the box up; set_up
        // makes that evaluation keep the bubble and its text instead of building a new one.
        bubble.popup_dynamic_init_text = true;
    }
    bubble.popup_text = Text_text(control, false);
    if (bubble.popup_show_box) depth = bubble_depth;
}

Bubble* Text_add_controller::bubble_of(const Object& control) {
    const auto found = bubbles_.find(control.id());
    return found == bubbles_.end() ? nullptr : &found->second;
}

void Text_add_controller::game_start() {
    conditions.Text_add_condition(game_started, /*saved=*/true);
    Text_add_init();
    Text_add(Kind::New_Server, "welcome", first_run);
    Text_add(Kind::new_deck, "new_deck", first_run);
    Text_add(Kind::deck_name, "new_deck_info", first_run);
    Text_add(Kind::select_image, "new_card_info", first_run);
    Text_add(Kind::take_photo, "take_image", first_run);
}

void Text_add_controller::room_start() {
    depth = 0;
    must_evaluate_ = true;
    std::erase_if(bubbles_, [](const auto& entry) { return !entry.second.control; });
    // The first start in the first room takes the count from 0 to 1, which matches first_run; the
    // next takes it to 2, and those entries stay away. Saving comes after the increase so that the
    // next run sees it.
    if (world().in_first_room()) conditions.Text_cond(game_started, 1);
    conditions.save();
}

void Text_add_controller::begin_step() {
    if (!std::exchange(must_evaluate_, false) && !conditions.changed()) return;
    // evaluate does more than feed the log: it refreshes the digits that Text_text matches, so it
    // has to run before the slots.
    world().log("Condition: " + conditions.evaluate());
    for (Slot& slot : slots_) evaluate(slot);
}

void Text_add_controller::global_pressed() {
    if (ui::override_popuptext(world())) return;
    const Vec2 press = world().input().pointer().position;
    for (auto& [id, bubble] : bubbles_) {
        const bool on_control = bubble.control && bubble.control->contains(press);
        if (on_control && bubble.popup_clear_when_click_on_sprite) bubble.popup_show_box = false;
    }
}

void Text_add_controller::draw(runtime::Canvas& canvas) {
    for (const auto& [id, bubble] : bubbles_) {
        if (bubble.popup_show_box) draw_messagebox(canvas, bubble);
    }
}

void Text_add_controller::room_end() {
    for (Slot& slot : slots_) {
        slot.set_up = false;
        for (Entry& entry : slot.entries) {
            if (entry.pattern == always) entry.shown = false;
        }
    }
}

Text_add_controller::Slot* Text_add_controller::slot_of(Kind object) {
    const auto found = std::ranges::find(slots_, object, &Slot::object);
    return found == slots_.end() ? nullptr : &*found;
}

Bubble& Text_add_controller::own_bubble(Object& control) {
    Bubble* bubble = bubble_of(control);
    return bubble ? *bubble : Text_init_step_1(control);
}

void Text_add_controller::evaluate(Slot& slot) {
    for (Object& control : world().all(slot.object)) {
        if (!slot.set_up) {
            Text_init_step_1(control);
            // Keeps the depth below that of the control: 0 becomes -1 for a control at 0 and stays
            // for one at 3.
            if (depth >= control.depth) depth = control.depth - 1;
        }
        Bubble& bubble = own_bubble(control);
        bubble.popup_text = Text_text(control, slot.set_up);
        world().log("Popup Text: " + bubble.popup_text + " (Show:" + (bubble.popup_show_box ? "1" : "0") + ")");
        // Set only once a control was found, so a slot without one is still set up at a later
        // evaluation.
        slot.set_up = true;
    }
}

void text_point::global_pressed() {
    auto* controller = world().first<Text_add_controller>();
    // The position is not tested, and neither the controller nor the bubble need exist.
    if (Bubble* bubble = controller ? controller->bubble_of(*this) : nullptr) bubble->popup_show_box = false;
}

}  // namespace kestrelan::frontend
