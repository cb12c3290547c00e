// The texts of the debug overlay's pages, in which "#" breaks the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/core.hpp"

namespace kestrelan::net {

struct Page {
    std::string header{};
    std::string body{};
    bool scrolls = false;
    std::vector<const Replica*> instances{};  // Those that the page lists; the visible ones are labelled in the room.
};

inline constexpr std::string_view rule = "---------------------------";

enum class Selection { all, visible, invisible, cached };

/// A live object that is visible and has a sprite.
bool is_visible(const Replica& replica);
/// Shift with the n-th of these opens the details of a table's n-th instance.
inline constexpr std::string_view detail_keys = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
/// Shift with the n-th of these lists the n-th player's instances, and Ctrl kicks that player.
inline constexpr std::string_view player_keys = detail_keys.substr(0, 9);

/// Of one player's instances, when a hash is given.
Page zelt_doDrawInstanceTable(const Core& core, std::string title, Selection selection, std::string_view player = "");
Page instance_details(const Replica& replica);

Page players_page(const Core& core);
Page pool_page(const Core& core);
Page chat_page(const Core& core);
Page sent_packets_page(const Core& core);
Page waiting_packets_page(const Core& core);

}  // namespace kestrelan::net
