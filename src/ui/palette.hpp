// The colours of docs/look.md that code draws with.
#pragma once

#include "platform/image.hpp"

namespace kestrelan::ui::palette {

inline constexpr Color ink = Color::rgb(0x0e1f2e);
inline constexpr Color night = Color::rgb(0x16324a);
inline constexpr Color cream = Color::rgb(0xfff8e6);
inline constexpr Color bark = Color::rgb(0x4a2c1a);
inline constexpr Color rust = Color::rgb(0xc4572b);
inline constexpr Color gold = Color::rgb(0xf0b840);
/// Multiplies a control that can't be pressed now.
inline constexpr Color dimmed = Color::rgb(0x8c9aa0);

/// Relative luminance, from 0 for black to 1 for white, as contrast ratios are reckoned on the screen.
double luminance(Color color);
/// How far apart two colours stand to the eye: from 1, the same, to 21, black on white.
double contrast(Color one, Color other);
/// Black or white, whichever stands further from the colour: never less than 4.5:1 from it.
Color contrasting(Color color);

}  // namespace kestrelan::ui::palette
