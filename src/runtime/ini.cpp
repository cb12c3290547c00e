/*
 * Loads a whole settings file into memory, answers and changes values there, and writes it back
 * only on `save`. Numbers travel as text through the same two methods as other values, so the
 * rules for line breaks and quotes hold for them too.
 */
#include "runtime/ini.hpp"

// Values are UTF-8 already, and stay that.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>

#include "runtime/text.hpp"

namespace kestrelan::runtime {

struct IniFile::Content {
    Content() {
        ini.SetUnicode();
        ini.SetSpaces(false);
        ini.SetQuotes();  // Keeps the blanks at either end of a value.
    }

    CSimpleIniCaseA ini;
};

IniFile::IniFile(platform::Files& files, std::string name)
    : files_(files), name_(std::move(name)), content_(std::make_unique<Content>()) {
    const auto text = files_.read(name_);
    if (!text || !valid_utf8(*text) || text->find('\0') != std::string::npos) return;
    // A failed load may leave some entries behind; the reset drops them.
    if (content_->ini.LoadData(*text) != SI_OK) content_->ini.Reset();
}

// Defined here, where `Content` is complete, as the `unique_ptr` needs to delete it.
IniFile::~IniFile() = default;

std::string IniFile::text(const std::string& section, const std::string& key, std::string_view fallback) const {
    const char* value = content_->ini.GetValue(section.c_str(), key.c_str());
    return std::string(value ? value : fallback);
}

double IniFile::number(const std::string& section, const std::string& key, double fallback) const {
    // A value that does not parse gives the fallback, just as a missing key does.
    return parse_number(text(section, key, "")).value_or(fallback);
}

void IniFile::set_text(const std::string& section, const std::string& key, std::string_view value) {
    std::string line(value);
    // A line break would end the value early and turn its rest into a line of its own.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    // Reading takes one pair of quotes off, which must not be the player's own.
    if (line.size() >= 2 && line.starts_with('"') && line.ends_with('"')) line = '"' + line + '"';
    content_->ini.SetValue(section.c_str(), key.c_str(), line.c_str());
}

void IniFile::set_number(const std::string& section, const std::string& key, double value) {
    set_text(section, key, number_text(value));
}

bool IniFile::save() const {
    std::string text;
    // The file is replaced only once the whole text has been made.
    return content_->ini.Save(text) == SI_OK && files_.replace(name_, text);
}

}  // namespace kestrelan::runtime
