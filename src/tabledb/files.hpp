// Databases and single tables as texts and as files; docs/deck-format.md describes the forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "tabledb/database.hpp"

// Saving replaces a file atomically. Loading is all or nothing: after a failure the database is as it was.
namespace kestrelan::tabledb {

enum class LoadResult { loaded, missing, damaged };

/// What the caller asks of a database beyond its form; one that fails it counts as damaged.
using ContentCheck = bool (*)(const Database&);

std::string db_to_text(const Database& database);
[[nodiscard]] bool db_from_text(Database& database, std::string_view text, ContentCheck is_sound = nullptr);

[[nodiscard]] bool db_save(const Database& database, platform::Files& files, std::string_view path);
/// Replaces all the database's tables.
[[nodiscard]] LoadResult db_load(Database& database, const platform::Files& files, std::string_view path,
                                 ContentCheck is_sound = nullptr);

[[nodiscard]] bool db_table_save(const Database& database, std::string_view name, platform::Files& files,
                                 std::string_view path);
/// Replaces the table of the same name, and leaves the others.
[[nodiscard]] LoadResult db_table_load(Database& database, const platform::Files& files, std::string_view path);

/// What becomes of the ids in a CSV table's first column.
enum class ImportIds {
    renumber,  // The records get new ones.
    keep,      // Each must be a whole number from 1 to `max_record_id` that is not live in the table.
};

/// A header line and a line for each record, `id` first; "" for an unknown table.
std::string db_table_to_csv(const Database& database, std::string_view name, char separator = ',');
/// Adds the records to an existing table. Refuses a line that has not one value for each of the table's columns.
[[nodiscard]] bool db_table_from_csv(Database& database, std::string_view name, std::string_view text,
                                     char separator = ',', ImportIds ids = ImportIds::renumber);

[[nodiscard]] bool db_table_save_csv(const Database& database, std::string_view name, platform::Files& files,
                                     std::string_view path, char separator = ',');
[[nodiscard]] LoadResult db_table_load_csv(Database& database, std::string_view name, const platform::Files& files,
                                           std::string_view path, char separator = ',',
                                           ImportIds ids = ImportIds::renumber);

}  // namespace kestrelan::tabledb
