/*
 * Checks the catalog's tables from outside: each tested number must map to its fixed kind or room,
 * and the file of every listed sprite and font must be readable as an asset.
 */
#include <gtest/gtest.h>

#include "catalog/fonts.hpp"
#include "catalog/kinds.hpp"
#include "catalog/rooms.hpp"
#include "catalog/sprites.hpp"
#include "sim/files.hpp"

namespace kestrelan {
namespace {

TEST(Catalog, TheNumbersThatTravelStayAsPeersKnowThem) {
    EXPECT_EQ(kind_numbered(1), Kind::player_piece);
    EXPECT_EQ(kind_numbered(2), Kind::server_handler);
    EXPECT_EQ(kind_numbered(3), Kind::card);
    EXPECT_EQ(kind_numbered(4), Kind::server_handler_old);
    // A number that has no kind must come back empty and not as some arbitrary enum value; room 11
    // below is the same case.
    EXPECT_FALSE(kind_numbered(65535));

    EXPECT_EQ(room_numbered(9), Room::zelt_rom_connecting);
    EXPECT_EQ(room_numbered(10), Room::zelt_rom_demo);
    EXPECT_EQ(name_of(Room::zelt_rom_demo), "zelt_rom_demo");
    EXPECT_FALSE(room_numbered(11));
}

TEST(Catalog, EverySpriteAndFontShips) {
    const sim::Files files;
    for (const SpriteInfo& sprite : sprite_infos) EXPECT_TRUE(files.read_asset(sprite.file)) << sprite.file;
    for (const FontInfo& font : font_infos) EXPECT_TRUE(files.read_asset(font.file)) << font.file;
}

}  // namespace
}  // namespace kestrelan
