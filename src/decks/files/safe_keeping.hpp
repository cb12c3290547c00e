// Saving and setting aside the player's files so that none is lost, and none without a word.
#pragma once

#include <string_view>

#include "runtime/world.hpp"
#include "tabledb/database.hpp"

namespace kestrelan::decks {

/// A failed save leaves the old file and tells the player.
bool save_database(runtime::World& world, const tabledb::Database& database, std::string_view name);
void tell_save_failed(runtime::World& world, std::string_view name);

// These two rename a file to the first free one of "deck3.gdb.kept", "deck3.gdb.kept2" ... and answer whether its name
// may be written now. When it may not, the player has been told.

/// For a file that merely stands in the way, if there is one.
[[nodiscard]] bool set_leftover_aside(runtime::World& world, std::string_view name);
/// Tells the player which file is damaged and where it is kept.
bool set_damaged_aside(runtime::World& world, std::string_view name);

}  // namespace kestrelan::decks
