// Small settings files of sections, keys and values.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace kestrelan::runtime {

class IniFile {
public:
    /// A missing or damaged file has no keys.
    IniFile(platform::Files& files, std::string name);
    ~IniFile();

    std::string text(const std::string& section, const std::string& key, std::string_view fallback) const;
    double number(const std::string& section, const std::string& key, double fallback) const;

    /// A value stays on one line: a line break in it becomes a blank.
    void set_text(const std::string& section, const std::string& key, std::string_view value);
    void set_number(const std::string& section, const std::string& key, double value);

    /// Replaces the file atomically.
    bool save() const;

private:
    struct Content;

    platform::Files& files_;
    std::string name_;
    std::unique_ptr<Content> content_;
};

}  // namespace kestrelan::runtime
