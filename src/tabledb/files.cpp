/*
 * Turns tables into texts and files and back, as blocks of `lines_per_block` lines or as CSV. File
 * loads go through `load`, which tells missing from damaged and hands the text to a parser that
 * answers with a bool. The parsers build their result aside, in a fresh database or table or in a
 * copy, and move it into place only once the whole text has passed. That order is why a failed
 * load leaves the caller's tables alone.
 */
#include "tabledb/files.hpp"

#include "runtime/text.hpp"
#include "tabledb/csv.hpp"
#include "tabledb/table_block.hpp"

namespace kestrelan::tabledb {
namespace {

constexpr std::string_view first_line = "TOVDB DATABASE FILE";

using Lines = std::vector<std::string_view>;

/// Text editors like to add line ends at the end of a file.
Lines lines_without_trailing_blanks(std::string_view text) {
    Lines lines = runtime::lines_of(text);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Reads one block from the front of `lines` and stores it under the name in its first line. Too
// few lines for a block is a failure; a table that already has the name is replaced.
bool put_block(Database& database, std::span<const std::string_view> lines) {
    auto table = lines.size() < lines_per_block ? std::nullopt : read_table_block(lines.first<lines_per_block>());
    if (table) database.put(std::string(lines.front()), std::move(*table));
    return table.has_value();
}

/// A file that is there but can't be read counts as damaged, so that nobody saves over it.
template <class Parse>
LoadResult load(const platform::Files& files, std::string_view path, Parse parse) {
    if (!files.exists(path)) return LoadResult::missing;
    const auto text = files.read(path);
    return text && parse(*text) ? LoadResult::loaded : LoadResult::damaged;
}

// `values` is a whole CSV line with the id in front, so a table with `id` and two more columns
// takes three values. Renumbering drops the given id unread; keeping it fails for a live id,
// because `insert_as` refuses that.
bool import_record(Table& table, const Row& values, ImportIds ids) {
    if (values.size() != table.columns().size()) return false;
    const auto after_id = std::span(values).subspan(1);
    if (ids == ImportIds::renumber) return table.insert(after_id) != no_record;
    const auto id = runtime::parse_whole(values.front().text(), 1, max_record_id);
    return id && table.insert_as(*id, after_id);
}

}  // namespace

std::string db_to_text(const Database& database) {
    std::string text(first_line);
    for (const auto& [name, table] : database.tables()) text.append("\n").append(write_table_block(name, table));
    return text;
}

bool db_from_text(Database& database, std::string_view text, ContentCheck is_sound) {
    if (text.empty()) return false;
    const Lines lines = lines_without_trailing_blanks(text);
    Database loaded;
    for (std::size_t start = 1; start < lines.size(); start += lines_per_block) {
        if (!put_block(loaded, std::span(lines).subspan(start))) return false;
    }
    if (is_sound && !is_sound(loaded)) return false;
    // The handler belongs to the caller's database, and the assignment below would replace it with
    // the empty one of `loaded`. It moves only after the last check, so a refused text leaves it
    // in place.
    loaded.on_error = std::move(database.on_error);
    database = std::move(loaded);
    return true;
}

bool db_save(const Database& database, platform::Files& files, std::string_view path) {
    return files.replace(path, db_to_text(database));
}

LoadResult db_load(Database& database, const platform::Files& files, std::string_view path, ContentCheck is_sound) {
    return load(files, path, [&](std::string_view text) { return db_from_text(database, text, is_sound); });
}

bool db_table_save(const Database& database, std::string_view name, platform::Files& files, std::string_view path) {
    const Table* table = database.table(name);
    return table && files.replace(path, write_table_block(name, *table));
}

LoadResult db_table_load(Database& database, const platform::Files& files, std::string_view path) {
    return load(files, path, [&](std::string_view text) {
        const Lines lines = lines_without_trailing_blanks(text);
        return lines.size() == lines_per_block && put_block(database, lines);
    });
}

std::string db_table_to_csv(const Database& database, std::string_view name, char separator) {
    const Table* table = database.table(name);
    if (!table) return "";
    const auto names = database.db_table_column_names(name);
    std::string text = csv_compose_line(Row(names.begin(), names.end()), separator) + '\n';
    for (const Row& row : table->rows()) text.append(csv_compose_line(row, separator)).append("\n");
    return text;
}

bool db_table_from_csv(Database& database, std::string_view name, std::string_view text, char separator,
                       ImportIds ids) {
    Table* table = database.table(name);
    const auto lines = csv_split_lines(text, separator);
    if (!table || !lines || lines->empty()) return false;

    // Records go into a copy, so that a bad line halfway through doesn't leave the earlier ones
    // behind.
    Table grown = *table;
    for (const std::string_view line : std::span(*lines).subspan(1)) {
        if (!line.empty() && !import_record(grown, csv_parse_line(line, separator), ids)) return false;
    }
    *table = std::move(grown);
    return true;
}

bool db_table_save_csv(const Database& database, std::string_view name, platform::Files& files, std::string_view path,
                       char separator) {
    // Without the first check, an unknown table would give the text "" and empty the file.
    return database.table(name) && files.replace(path, db_table_to_csv(database, name, separator));
}

LoadResult db_table_load_csv(Database& database, std::string_view name, const platform::Files& files,
                             std::string_view path, char separator, ImportIds ids) {
    return load(files, path,
                [&](std::string_view text) { return db_table_from_csv(database, name, text, separator, ids); });
}

}  // namespace kestrelan::tabledb
