#include "app/rooms/board_map.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "runtime/random.hpp"

namespace kestrelan::app {
namespace {

// A small letter is a place, so many steps from the start as the letter is from "a". The road is two places wide
// throughout, so that no piece can block it. Everything else is scenery; the card table stands in the clearing.
constexpr std::string_view map[] = {
    "^ ^^ ^ *  ^ ^   M      M     M  ^  ^   M ", " ^ * H  % ^^ ^^    M ^    M ^  ^^     ^  ",
    "* H    H  * ^ ^^ ^           ^^  . E  ^ ^", " %   a b   W  *       L      ^ ^       ^ ",
    "* * b b   F   % *          .  ^   w   . ^", " ^   c c     *                 * v v  ^^ ",
    "^ ^*  d d  H  %               ^   u v   ^", " ^^ .  e e   F                 * t u  ^ ^",
    "^ ^ ^   f f g                 % s t   %  ", " ^ *  %  g g h i  * .  % *   q r s  *  ^ ",
    "^  F   *    h i j k l m n o p q r  H  F ^", " *   H  % ^    j k l m n o p q   %  *  ^ ",
    "^ * ^ ^* ^ ^ *                 ^ ^* ^ ^ ^",
};

constexpr Vec2 first_cell{0, 120};
constexpr Vec2 cell_size{place_pitch.x / 2, place_pitch.y};

struct Cell {
    char symbol = ' ';
    Vec2 at{};
};

std::vector<Cell> cells() {
    std::vector<Cell> all;
    Vec2 row_start = first_cell;
    for (const std::string_view row : map) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            all.push_back({row[column], row_start + Vec2{double(column) * cell_size.x, 0}});
        }
        row_start.y += cell_size.y;
    }
    return all;
}

bool is_place(const Cell& cell) {
    return cell.symbol >= 'a' && cell.symbol <= 'z';
}

std::optional<SpriteId> growth_for(char symbol) {
    switch (symbol) {
        case '^': return SpriteId::pine;
        case '*': return SpriteId::oak;
        case '%': return SpriteId::maple;
        case '.': return SpriteId::rocks;
        case 'M': return SpriteId::mountain;
        default: return {};
    }
}

std::optional<SpriteId> landmark_for(char symbol) {
    switch (symbol) {
        case 'E': return SpriteId::eyrie;
        case 'F': return SpriteId::wheat;
        case 'H': return SpriteId::cottage;
        case 'L': return SpriteId::lake;
        case 'W': return SpriteId::windmill;
        default: return {};
    }
}

std::vector<Vec2> places_from_map() {
    std::vector<Cell> by_letter = cells();
    std::ranges::stable_sort(by_letter, {}, &Cell::symbol);
    std::vector<Vec2> places;
    for (const Cell& cell : by_letter) {
        if (is_place(cell)) places.push_back(cell.at);
    }
    return places;
}

std::vector<client::Landscape::Prop> scenery_from_map() {
    std::vector<client::Landscape::Prop> props;
    for (const Vec2 place : board_places()) props.push_back({SpriteId::trail, place});

    runtime::Random nature(7);  // Keeps the woods from standing in ranks, the same way on every device.
    for (const Cell& cell : cells()) {
        if (const auto growth = growth_for(cell.symbol)) {
            const Vec2 stray{nature.real(-35, 35), nature.real(-60, 20)};
            props.push_back({*growth, cell.at + stray, nature.real(0.8, 1.1)});
        } else if (const auto landmark = landmark_for(cell.symbol)) {
            props.push_back({*landmark, cell.at});
        }
    }
    return props;
}

}  // namespace

// The map never changes, and every entry to the game room and every layout of its templates asks again.
std::vector<Vec2> board_places() {
    static const std::vector<Vec2> places = places_from_map();
    return places;
}

std::vector<client::Landscape::Prop> board_scenery() {
    static const std::vector<client::Landscape::Prop> props = scenery_from_map();
    return props;
}

}  // namespace kestrelan::app
