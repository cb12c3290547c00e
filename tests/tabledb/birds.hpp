// A small database for the tests, which records its errors.
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "runtime/random.hpp"
#include "tabledb/database.hpp"

namespace kestrelan::tabledb {

// Gives tests a database of five birds with ids 1 to 5, collects its errors as text, and prints
// values readably when a check fails. GoogleTest finds the printer through the namespace of Value,
// so it must stay there.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.is_text() ? '"' + value.text() + '"' : value.has_value() ? value.text() : "no value");
}

class Birds : public testing::Test {
protected:
    Birds() {
        db.on_error = [this](std::string error, bool fatal) { errors.push_back((fatal ? "fatal: " : "") + error); };
        db.db_table_create("birds", "name|string,eggs|real,home|real");
        // One text for three columns is split as a CSV line.
        for (const char* bird : {"Kestrel,5,1", "Wren,7,2", "Owl,3,1", "Swift,2,9", "Crow,5,2"}) {
            db.db_query_insert("birds", {bird});
        }
    }

    Database db;
    std::vector<std::string> errors;
    runtime::Random random{1};
};

}  // namespace kestrelan::tabledb
