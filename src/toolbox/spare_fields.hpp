// Ready-made text fields for forms.
#pragma once

#include <string>

#include "runtime/text_field.hpp"

namespace kestrelan::toolbox {

// Gives form fields a common size, hint and keyboard setup, so that each derived class only picks
// its kind, hint and options. Which constructor it calls decides between several lines and one.
// The constructors are protected, so a field is made through a derived class, and the aliases
// shorten the options there.
class SpareField : public runtime::TextField {
protected:
    /// An input field, which takes several lines.
    SpareField(runtime::World& world, Kind kind, std::string hint);
    /// A text box of one line, with a keyboard to suit it.
    SpareField(runtime::World& world, Kind kind, std::string hint, const platform::KeyboardOptions& options);

    using Type = platform::KeyboardOptions::Type;
    using ReturnKey = platform::KeyboardOptions::ReturnKey;
    using Capitals = platform::KeyboardOptions::Capitals;
};

// Passes no keyboard options and so takes several lines, even though it asks for a name.
class input_name_box0 final : public SpareField {
public:
    explicit input_name_box0(runtime::World& world) : SpareField(world, Kind::input_name_box0, "Your Name") {}
};

class input_desc_box0 final : public SpareField {
public:
    explicit input_desc_box0(runtime::World& world) : SpareField(world, Kind::input_desc_box0, "Describe work") {}
};

// Options are named here because the return key is skipped and keeps its default.
class textbox_name_box0 final : public SpareField {
public:
    explicit textbox_name_box0(runtime::World& world)
        : SpareField(
              world, Kind::textbox_name_box0, "Full Name",
              {.type = Type::name, .capitals = Capitals::sentences, .return_needs_text = true, .predictive = true}) {}
};

// Options go by position, type and then return key; the rest keep their defaults.
class textbox_number_box0 final : public SpareField {
public:
    explicit textbox_number_box0(runtime::World& world)
        : SpareField(world, Kind::textbox_number_box0, "Number", {Type::number, ReturnKey::done}) {}
};

// The third position sets the capitals, here for words.
class textbox_email_box0 final : public SpareField {
public:
    explicit textbox_email_box0(runtime::World& world)
        : SpareField(world, Kind::textbox_email_box0, "Email Address",
                     {Type::email, ReturnKey::join, Capitals::words}) {}
};

// Differs from the email box in its keyboard type and in a return key that leads to the next
// field.
class textbox_url_box0 final : public SpareField {
public:
    explicit textbox_url_box0(runtime::World& world)
        : SpareField(world, Kind::textbox_url_box0, "URL", {Type::url, ReturnKey::next, Capitals::words}) {}
};

}  // namespace kestrelan::toolbox
