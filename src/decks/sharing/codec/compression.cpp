/*
 * Estimates what replacing repeated sequences by unused characters would save. The text becomes
 * code points, the codes it does not hold are collected, and frequent sequences are then replaced
 * one after another in a copy cut into pieces. The outcome goes only to the log.
 */
#include "decks/sharing/codec/compression.hpp"

#include <algorithm>
#include <functional>

#include "runtime/text.hpp"

namespace kestrelan::decks {
namespace {

using Pieces = std::vector<std::u32string>;

constexpr std::size_t piece_count = 100;

std::size_t occurrences(const Pieces& pieces, std::u32string_view sequence) {
    std::size_t count = 0;
    for (const std::u32string& piece : pieces) {
        // The search goes on behind each match, so matches do not overlap: "aaaa" holds "aa"
        // twice.
        for (auto at = piece.find(sequence); at != piece.npos; at = piece.find(sequence, at + sequence.size())) ++count;
    }
    return count;
}

void replace_everywhere(Pieces& pieces, std::u32string_view sequence, char32_t by) {
    for (std::u32string& piece : pieces) {
        // Going on one character later is enough, as the whole match has shrunk to one. That
        // character does not occur in the text, so no later sequence can match across it.
        for (auto at = piece.find(sequence); at != piece.npos; at = piece.find(sequence, at + 1)) {
            piece.replace(at, sequence.size(), 1, by);
        }
    }
}

bool equal(std::u32string_view a, std::u32string_view b) {
    return a == b;
}

bool share_an_end(std::u32string_view a, std::u32string_view b) {
    // Both must hold at least one character; the caller searches only for lengths above 0.
    return a.front() == b.front() || a.back() == b.back();
}

bool overlap(std::u32string_view a, std::u32string_view b) {
    // Looks for an end of one that is the beginning of the other, from two characters up: "abcde"
    // and "cdefg" overlap in "cde".
    for (std::size_t length = 2; length < a.size(); ++length) {
        if (b.ends_with(a.substr(0, length)) || a.ends_with(b.substr(0, length))) return true;
    }
    return false;
}

/// Of two sequences that would compete for the same characters, the more frequent one stays.
void consider(std::vector<Sequence>& found, Sequence candidate) {
    // Each test runs over all entries before the next one starts, so an equal text is found before
    // one that merely touches it, and no text is listed twice. The first competitor settles the
    // matter; on a tie the newcomer takes its place.
    for (const auto competes : {equal, share_an_end, overlap}) {
        for (Sequence& entry : found) {
            if (!competes(entry.text, candidate.text)) continue;
            if (candidate.count >= entry.count) entry = std::move(candidate);
            return;
        }
    }
    found.push_back(std::move(candidate));
}

void add_joined_pairs(std::vector<Sequence>& found, const Pieces& pieces) {
    // The number is fixed before pairs are appended, so that pairs are not joined again. Starting
    // at i includes a sequence followed by itself.
    const std::size_t singles = found.size();
    for (std::size_t i = 0; i < singles; ++i) {
        for (std::size_t j = i; j < singles; ++j) {
            const std::u32string joined = found[i].text + found[j].text;
            const std::size_t count = occurrences(pieces, joined);
            if (count > 4 && std::ranges::count(found, joined, &Sequence::text) == 0) found.push_back({joined, count});
        }
    }
}

void measure(platform::System& system, std::u32string_view text, std::u32string_view free) {
    const std::vector<Sequence> sequences = string_find_sequence(text, 5, 50);
    system.log("Search finish!");
    Pieces pieces = string_cut_to_array(text, piece_count);
    system.log("Pre compress!");
    // Each sequence uses up one free character, so the shorter list sets the end. The logged count
    // is that of the untouched text; an earlier replacement may have taken some of those matches.
    for (std::size_t i = 0; i < std::min(sequences.size(), free.size()); ++i) {
        replace_everywhere(pieces, sequences[i].text, free[i]);
        system.log("Under Replaced with: " + runtime::to_utf8(free.substr(i, 1)));
        system.log(runtime::to_utf8(sequences[i].text) + " : " + std::to_string(sequences[i].count));
    }
    std::size_t length = 0;
    for (const std::u32string& piece : pieces) length += piece.size();
    system.log("After pre compress: " + std::to_string(length));
}

}  // namespace

Pieces string_cut_to_array(std::u32string_view text, std::size_t count) {
    Pieces pieces;
    for (std::size_t i = 0; i < count; ++i) {
        // Rounded down: 250 characters in 100 pieces give 99 pieces of 2 and a last one of 52.
        // With fewer characters than pieces, all but the last are empty.
        const std::size_t size = text.size() / count;
        pieces.emplace_back(text.substr(i * size, i + 1 < count ? size : text.npos));
    }
    return pieces;
}

std::u32string string_get_uniq(std::u32string_view text) {
    std::u32string free;
    for (char32_t code = 14; code <= 254; ++code) {
        if (text.find(code) == text.npos) free += code;
    }
    return free;
}

std::vector<Sequence> string_find_sequence(std::u32string_view text, std::size_t length, std::size_t searches) {
    const Pieces pieces = string_cut_to_array(text, piece_count);
    std::vector<Sequence> found;
    for (std::size_t at = 0; length > 0 && at < searches && at + length <= text.size(); ++at) {
        const std::u32string_view candidate = text.substr(at, length);
        const std::size_t count = occurrences(pieces, candidate);
        if (count > 2) consider(found, {std::u32string(candidate), count});
    }
    // The pairs are built from this order, with the more frequent sequence in front. The second
    // sort weighs by characters covered: ten characters found 5 times (50) come before five found
    // 9 times (45).
    std::ranges::stable_sort(found, std::greater(), &Sequence::count);
    add_joined_pairs(found, pieces);
    std::ranges::stable_sort(found, std::greater(),
                             [](const Sequence& entry) { return entry.text.size() * entry.count; });
    return found;
}

std::string string_compress(platform::System& system, std::string_view text) {
    const std::u32string characters = runtime::to_code_points(text);
    system.log("Orginal length: " + std::to_string(characters.size()));
    system.log("Get uniq chars");
    const std::u32string free = string_get_uniq(characters);
    free.empty() ? system.log("Cant compress string!") : measure(system, characters, free);
    return "0";
}

}  // namespace kestrelan::decks
