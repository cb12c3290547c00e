// Texts by key in several languages, one of which is current.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "runtime/tweens.hpp"

namespace kestrelan::runtime {

/// Languages go by their two-letter codes. A language file has a line "key=text" for each entry.
class Localisation {
public:
    /// Reads the shipped file, unless the working directory has one of the same name. A missing file has no entries.
    void load(const std::string& language, const platform::Files& files, const std::string& file);
    void set_current(std::string language) { current_ = std::move(language); }

    /// In the current language, or else in English; "" for a key that neither has.
    std::string text(std::string_view key) const;

    /// Runs `request`, which asks the web for a language file. The work is pending until `take_reply` settles it.
    void download(const std::string& language, Action request);
    /// A reply without a file has failed, and is asked for again until `attempts` have been made.
    void take_reply(const std::string& language, std::optional<std::string_view> file, int attempts);
    bool pending() const { return !downloads_.empty(); }

    /// Runs whenever a download has succeeded or been given up.
    Action on_work_done;

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    struct Download {
        Action request;
        int attempts = 1;
    };

    void add_entries(const std::string& language, std::string_view file);
    std::optional<std::string> find(std::string_view language, std::string_view key) const;

    std::map<std::string, Table, std::less<>> tables_;
    std::map<std::string, Download> downloads_;
    std::string current_ = "en";
};

}  // namespace kestrelan::runtime
