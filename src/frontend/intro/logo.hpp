// The opening animation: the logo scales in, nine letters fly out of it, and the last one opens the main menu.
#pragma once

#include "runtime/object.hpp"

namespace kestrelan::frontend {

/// Hidden until the languages are ready.
class ulv_logo final : public runtime::Object {
public:
    explicit ulv_logo(runtime::World& world);

    void create() override { scale_in(); }
    void scale_in();
};

/// The logo's green mark, from which the closing zoom opens. Hidden until the languages are ready.
class ulv_green final : public runtime::Object {
public:
    explicit ulv_green(runtime::World& world);
};

/// One of `ulv_letter_1` to `ulv_letter_9`. It is placed where it will land, and is unseen until it sets off.
class ulv_letters final : public runtime::Object {
public:
    static constexpr int count = 9;

    /// `number` counts from 1.
    ulv_letters(runtime::World& world, int number);
    static SpriteId sprite_of(int number);

    void step() override;

    bool StartTween = false;

private:
    void fly_out();
    runtime::Action way_to_next_room() const;

    int number_;
    bool TweenRun = false;
};

/// Asks every letter to set off.
void Ulv_intro_Logo_Done(runtime::World& world);

}  // namespace kestrelan::frontend
