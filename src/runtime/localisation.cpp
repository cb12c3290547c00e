/*
 * Keeps one table of texts per language, filled from local files or from downloads through the
 * same parser. Entries are merged, so a file loaded later overrides only the keys that it has.
 */
#include "runtime/localisation.hpp"

#include "runtime/text.hpp"

namespace kestrelan::runtime {

void Localisation::load(const std::string& language, const platform::Files& files, const std::string& file) {
    auto content = files.read(file);
    if (!content) content = files.read_asset("lang/" + file);
    if (content) add_entries(language, *content);
}

std::string Localisation::text(std::string_view key) const {
    // An entry with an empty text counts as found, and does not fall back to English.
    if (auto translated = find(current_, key)) return *translated;
    return find("en", key).value_or("");
}

void Localisation::download(const std::string& language, Action request) {
    // Recorded before the request runs, so that a reply arriving during the call finds its entry.
    downloads_[language] = {request};
    request();
}

void Localisation::take_reply(const std::string& language, std::optional<std::string_view> file, int attempts) {
    const auto entry = downloads_.find(language);
    if (entry == downloads_.end()) return;
    // With `attempts` at 3, the first two failures ask again and the third settles the download.
    if (Download& download = entry->second; !file && download.attempts < attempts) {
        ++download.attempts;
        download.request();
        return;
    }
    // Removed before the callback, which then sees `pending()` without this download.
    downloads_.erase(entry);
    if (file) add_entries(language, *file);
    if (on_work_done) on_work_done();
}

void Localisation::add_entries(const std::string& language, std::string_view file) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first key.
    if (file.starts_with(byte_order_mark)) file.remove_prefix(byte_order_mark.size());

    Table& table = tables_[language];
    for (const std::string_view line : lines_of(file)) {
        const std::size_t equals = line.find('=');
        // Only the first "=" divides: "a=b=c" gives key "a" and text "b=c". Lines without one are
        // skipped.
        if (equals != std::string_view::npos) table[std::string(line.substr(0, equals))] = line.substr(equals + 1);
    }
}

std::optional<std::string> Localisation::find(std::string_view language, std::string_view key) const {
    const auto table = tables_.find(language);
    if (table == tables_.end()) return std::nullopt;
    const auto entry = table->second.find(key);
    if (entry == table->second.end()) return std::nullopt;
    return entry->second;
}

}  // namespace kestrelan::runtime
