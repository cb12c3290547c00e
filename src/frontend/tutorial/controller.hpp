// The first run's tutorial: which control gets which bubble, and when.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frontend/tutorial/bubble.hpp"
#include "frontend/tutorial/conditions.hpp"
#include "runtime/localisation.hpp"
#include "runtime/object.hpp"

namespace kestrelan::frontend {

/// Lives across all rooms, and evaluates the bubbles whenever a room starts or a condition changes.
class Text_add_controller final : public runtime::Object {
public:
    /// Given 1 when its entry first shows.
    using Script = std::function<void(int)>;

    Text_add_controller(runtime::World& world, const runtime::Localisation& texts);

    void Text_add_init() { slots_.clear(); }
    /// An entry shows once, when its pattern matches. One whose key is "" hides the bubble instead.
    void Text_add(Kind object, std::string key, std::string pattern, Script action = {});

    /// Gives the control a bubble with the default looks.
    Bubble& Text_init_step_1(Object& control);
    /// Shows or hides the control's bubble and returns its text; `keep` keeps the text of an entry shown before.
    std::string Text_text(Object& control, bool keep);
    /// For a control that appears in the middle of a room. Its bubble is drawn at the given depth.
    void Text_Init_Dynamic(Object& control, double bubble_depth, bool keep);
    /// Null for a control that was given none.
    Bubble* bubble_of(const Object& control);

    void game_start() override;
    void room_start() override;
    void begin_step() override;
    void global_pressed() override;
    void draw(runtime::Canvas& canvas) override;
    void room_end() override;

    Conditions conditions;

private:
    struct Entry {
        std::string key;
        std::string pattern;
        Script action;
        bool shown = false;
    };

    struct Slot {
        Kind object;
        std::vector<Entry> entries{};
        bool set_up = false;  // In the current room.
    };

    Slot* slot_of(Kind object);
    Bubble& own_bubble(Object& control);
    void evaluate(Slot& slot);

    const runtime::Localisation& texts_;
    std::vector<Slot> slots_;
    std::map<int, Bubble> bubbles_;  // By the id of their control.
    bool must_evaluate_ = false;
};

/// A spot for a bubble that goes at a press anywhere.
class text_point final : public runtime::Object {
public:
    explicit text_point(runtime::World& world) : Object(world, Kind::text_point) {}

    void global_pressed() override;
};

}  // namespace kestrelan::frontend
