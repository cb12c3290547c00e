/*
 * Saves databases and moves files out of the way by renaming, so that what the player had stays on
 * the disk. Both ways of setting a file aside go through one helper; they differ in what the
 * player hears, since a kept leftover is only logged while a damaged file is always shown.
 */
#include "decks/files/safe_keeping.hpp"

#include "rules/deck/deck_file.hpp"
#include "tabledb/files.hpp"

namespace kestrelan::decks {
namespace {

/// The name under which the file is kept; empty when it could not be renamed.
std::optional<std::string> set_aside(platform::Files& files, std::string_view name) {
    // A name that is not plain is refused before any rename, and the callers treat that like a
    // rename that failed.
    if (!rules::is_plain_file_name(name)) return std::nullopt;
    const std::string stem = std::string(name) + ".kept";
    std::string kept = stem;
    // The bare stem is the first choice, so the numbers start at 2; a file kept earlier is never
    // the target.
    for (int number = 2; files.exists(kept); ++number) kept = stem + std::to_string(number);
    return files.rename(name, kept) ? std::optional(kept) : std::nullopt;
}

}  // namespace

bool save_database(runtime::World& world, const tabledb::Database& database, std::string_view name) {
    // The name is tested first, so one that is not plain never reaches the write but gets the same
    // message.
    if (rules::is_plain_file_name(name) && tabledb::db_save(database, world.files(), name)) return true;
    tell_save_failed(world, name);
    return false;
}

void tell_save_failed(runtime::World& world, std::string_view name) {
    world.show_error("Could not save " + std::string(name) + ".#Is the disk full, or the folder read-only?", false);
}

bool set_leftover_aside(runtime::World& world, std::string_view name) {
    if (!world.files().exists(name)) return true;
    const auto kept = set_aside(world.files(), name);
    if (kept) {
        world.log("Kept the leftover " + std::string(name) + " as " + *kept);
    } else {
        world.show_error("The file " + std::string(name) + " is in the way and could not be renamed.", false);
    }
    return kept.has_value();
}

bool set_damaged_aside(runtime::World& world, std::string_view name) {
    const auto kept = set_aside(world.files(), name);
    const std::string outcome = kept ? "It has been kept as " + *kept + "." : "It has been left as it is.";
    world.show_error("The file " + std::string(name) + " is damaged.#" + outcome, false);
    return kept.has_value();
}

}  // namespace kestrelan::decks
