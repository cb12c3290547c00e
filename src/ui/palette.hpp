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

}  // namespace kestrelan::ui::palette
