// docs/online.md quotes the bounds of every table that strangers can fill; they must be the ones the code sets.
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "net/tables.hpp"

namespace kestrelan::net::tables {
namespace {

/// With a comma between thousands, as the notes write numbers.
std::string written(std::size_t number) {
    std::string digits = std::to_string(number);
    // Works from the right: 1048576 gets its first comma at 4, giving 1048,576, and its second at
    // 1, giving 1,048,576. Stopping at 0 keeps 500 from becoming ,500. The index is signed because
    // it falls below zero for short numbers.
    for (auto at = std::ptrdiff_t(digits.size()) - 3; at > 0; at -= 3) digits.insert(std::size_t(at), ",");
    return digits;
}

std::string notes() {
    // KESTRELAN_DOCS must be a string literal, as it is joined to the file name at compile time. A
    // file that can't be opened yields an empty text rather than an error.
    std::ifstream file(KESTRELAN_DOCS "/online.md");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The start of a row: its first cell, its places and the share of one address.
std::string row(const std::string& table, const std::string& places, const std::string& share) {
    // The spaces and bars must match the notes exactly, since the result is looked up as plain
    // text.
    return "| " + table + " | " + places + " | " + share + " |";
}

std::string row(const std::string& table, const AdmissionLimits& limits) {
    return row(table, written(limits.capacity), written(limits.share));
}

std::string row(const std::string& table, const AdmissionLimits& usual, const AdmissionLimits& most) {
    // Shows both capacities but only the usual share, so a share that differed under the larger
    // limits would go unnoticed here.
    return row(table, written(usual.capacity) + " / " + written(most.capacity), written(usual.share));
}

TEST(Notes, QuoteTheBoundsThatTheCodeSets) {
    const std::string text = notes();
    // Stops here when the notes could not be read, instead of failing once for each row.
    ASSERT_FALSE(text.empty());
    // The master's bounds follow from how many files it may open, so the notes quote two cases:
    // the usual number and 1,048,576.
    const auto usual = master::bounds(master::usual_open_files);
    const auto most = master::bounds(std::size_t(1) << 20);
    const std::string rows[] = {
        row("peers: announced, heard, told, listed, seated", host::peers),
        row("addresses bringing newcomers: " + std::to_string(host::strangers_per_step) + " a step, and " +
                std::to_string(host::repeaters_per_step) + " of ports seen again",
            host::arrivals),
        row("`SERVER_DATA` answers: " + std::to_string(host::data_answers_per_second) + " in any second",
            host::data_answers),
        row("the log's kinds of line, each followed", log::followed),
        row("the log's first lines that wait, shared by kind", log::waiting),
        row("the log's addresses that have caused lines", log::writers),
        row("the LAN lobby's games", lan::games),
        row("callers with a request", usual.callers, most.callers),
        row("registered games", usual.games, most.games),
        row("answered callers", usual.answered, most.answered),
        row("UDP `reg` lines", usual.host_lines),
        row("UDP `connect` lines", usual.joiner_lines),
        row("announcements", written(usual.announcements.capacity),
            written(usual.announcements.share) + " of one host"),
        row("list budgets", usual.list_budgets),
        row("addresses that call, " + written(master::kept_apart) + " of them kept apart at most", usual.crowds),
    };
    // A row is only the start of a line in the notes, so later cells may change freely. A changed
    // bound or a reworded first cell fails until the notes and the code agree again.
    for (const std::string& expected : rows) EXPECT_THAT(text, testing::HasSubstr(expected));
}

/// The host's, the LAN lobby's and the log's tables with how long each keeps a place, as the notes' fourth column says.
TEST(Notes, QuoteHowLongTheHostsTablesKeepAPlace) {
    const std::string text = notes();
    const auto in_seconds = [](std::chrono::milliseconds lifetime) {
        // Whole seconds only: 1500 ms would be written as 1 s. The unit also keeps 6 s from being
        // found inside 60 s.
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(lifetime).count()) + " s";
    };
    // Each lifetime is joined straight to the bar that ends row(), so it has to open the fourth
    // cell. The last entry is not a row but a phrase that may stand anywhere in the notes.
    const std::string rows[] = {
        row("peers: announced, heard, told, listed, seated", host::peers) + " idle for " +
            in_seconds(host::peers.idle_lifetime),
        row("addresses bringing newcomers: " + std::to_string(host::strangers_per_step) + " a step, and " +
                std::to_string(host::repeaters_per_step) + " of ports seen again",
            host::arrivals) +
            " idle for " + in_seconds(host::arrivals.idle_lifetime),
        row("the log's addresses that have caused lines", log::writers) + " idle for " +
            in_seconds(log::writers.idle_lifetime),
        row("the LAN lobby's games", lan::games) + " silent for " + in_seconds(lan::games.idle_lifetime),
        "steady once heard a beacon interval after its last beacon and as long as the next comes within " +
            in_seconds(lan::steady_for),
    };
    for (const std::string& expected : rows) EXPECT_THAT(text, testing::HasSubstr(expected));
}

}  // namespace
}  // namespace kestrelan::net::tables
