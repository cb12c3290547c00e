// The game's screens. Their numbers travel between devices, so their order is fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace kestrelan {

enum class Room : std::uint16_t {
    rm_Ulv_Intro,
    rm_main_menu,
    rm_volume,
    rm_new_server,
    rm_deck_creator,
    rm_edit_card,
    rm_take_photo,
    rm_online_lobby,
    rm_lan_lobby,
    zelt_rom_connecting,
    zelt_rom_demo,
};

inline constexpr std::string_view room_names[] = {
    "rm_Ulv_Intro",  "rm_main_menu",    "rm_volume",    "rm_new_server",       "rm_deck_creator", "rm_edit_card",
    "rm_take_photo", "rm_online_lobby", "rm_lan_lobby", "zelt_rom_connecting", "zelt_rom_demo",
};

inline constexpr std::size_t room_count = std::size(room_names);

constexpr std::string_view name_of(Room room) {
    return room_names[std::size_t(room)];
}

constexpr std::optional<Room> room_numbered(std::size_t number) {
    return number < room_count ? std::optional(Room(number)) : std::nullopt;
}

/// The room after `room`; the last has none.
constexpr std::optional<Room> room_after(Room room) {
    return room_numbered(std::size_t(room) + 1);
}

}  // namespace kestrelan
