/*
 * Reads a score line by line and turns its sections into timed notes as soon as they are played.
 * The first word of a line decides its meaning: settings, voices and chords are stored, a section
 * collects parts bar by bar, and playing one appends its notes to the voices and advances the bar
 * count. What a section needs therefore has to be defined above the line that plays it. Complaints
 * are thrown without a place and get their line number in the outermost function.
 */
#include "synth/score.hpp"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace kestrelan::synth {
namespace {

/// Its words share its time equally.
using Bar = std::vector<std::string>;
using Part = std::vector<Bar>;
/// By voice, and the harmony under the name "chords".
using Section = std::map<std::string, Part>;

const std::string harmony = "chords";

void require(bool condition, const std::string& complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

auto& named(auto& things, const std::string& name) {
    require(things.contains(name), "'" + name + "' is not defined");
    return things.at(name);
}

template <typename T>
T next(std::istream& words) {
    T value{};
    require(bool(words >> value), "a value is missing");
    return value;
}

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), {}};
}

/// From "C4", "F#3" or "Bb2".
int pitch_of(const std::string& name) {
    // A letter's index is its distance from C in semitones: E is 4, F is 5.
    const std::size_t letter = std::string_view("C D EF G A B").find(name[0]);
    // 0 for flat, 1 for natural and 2 for sharp, which the -1 at the end sets right: Bb2 gives 12
    // * 3 + 11 + 0 - 1 = 46.
    const std::size_t sign = name.size() == 2   ? 1
                             : name.size() == 3 ? std::string_view("b #").find(name[1])
                                                : std::string_view::npos;
    require(letter != std::string_view::npos && sign != std::string_view::npos && std::isdigit(name.back()),
            "'" + name + "' is no note");
    return 12 * (name.back() - '0' + 1) + int(letter + sign) - 1;
}

class Reader {
public:
    void read_line(const std::string& line) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key.starts_with('#')) return;
        const std::map<std::string, double*> numbers = {{"tempo", &score.tempo},
                                                        {"beats", &score.beats},
                                                        {"swing", &score.swing},
                                                        {"reverb", &score.reverb},
                                                        {"loudness", &score.loudness}};

        // Settings hold for the whole piece, wherever they stand, because notes are kept in bars
        // and not in seconds.
        if (numbers.contains(key)) {
            *numbers.at(key) = next<double>(words);
        } else if (key == "voice") {
            read_voice(words);
        } else if (key == "chord") {
            read_chord(words);
        } else if (key == "section") {
            start_section(words);
        } else if (key == "play" || key == "loop") {
            score.loop = key == "loop";
            for (std::string name; words >> name;) play(named(sections_, name));
        } else {
            read_part(key, words);
        }
    }

    Score score;

private:
    void read_voice(std::istream& words) {
        Voice& voice = score.voices[next<std::string>(words)];
        // Braces evaluate from left to right, so the line must give instrument, decibels and pan
        // in this order. Naming a voice again replaces it, along with the notes it has gathered.
        voice = {instrument_named(next<std::string>(words)), next<double>(words), next<double>(words)};
        require(bool(voice.instrument), "there is no such instrument");
    }

    void read_chord(std::istream& words) {
        auto& pitches = chords_[next<std::string>(words)];
        for (std::string note; words >> note;) pitches.push_back(pitch_of(note));
    }

    void start_section(std::istream& words) {
        // The pointer survives later insertions, as a `std::map` doesn't move its elements.
        section_ = &sections_[next<std::string>(words)];
        if (std::string model; words >> model) *section_ = named(sections_, model);
        last_part_.clear();
    }

    void read_part(const std::string& name, std::istream& words) {
        require(section_ && (name == harmony || score.voices.contains(name)),
                "'" + name + "' is no voice of a section");
        Part& part = (*section_)[name];
        // Successive lines of one name continue its part. The first line in a section, or one that
        // follows another name, starts the part anew and so replaces what a model brought in.
        if (name != last_part_) part.clear();
        last_part_ = name;
        // A bar line at the very end adds no bar.
        for (std::string bar; std::getline(words, bar, '|');) {
            part.push_back(words_of(bar));
            require(!part.back().empty(), "a bar is empty");
        }
        require(!part.empty(), "the part has no bars");
    }

    void play(const Section& section) {
        std::size_t bars = 0;
        for (const auto& [name, part] : section) bars = std::max(bars, part.size());
        for (const auto& [name, part] : section) {
            // Shorter parts repeat: in 8 bars, a part of 4 is played twice and one of 3 is
            // refused. `read_part` lets no empty part through, so the divisor isn't 0.
            require(bars % part.size() == 0, "the bars of '" + name + "' don't fill their section");
            if (name != harmony) play_part(section, part, bars, score.voices.at(name).notes);
        }
        score.bars += bars;
    }

    // Words share their bar equally. `-` lengthens the notes struck last, `.` is a rest, and other
    // words strike. In `1 - . 3` the first note lasts half a bar, and the second starts at 0.75
    // and lasts a quarter. `first_held` is the index where the sounding notes begin. It starts at
    // the end of the list, so that a leading `-` can't stretch notes of an earlier section.
    void play_part(const Section& section, const Part& part, std::size_t bars, std::vector<Note>& notes) const {
        std::size_t first_held = notes.size();
        for (std::size_t bar = 0; bar < bars; ++bar) {
            const Bar& words = part[bar % part.size()];
            const double step = 1 / double(words.size());
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (words[i] != "-") first_held = notes.size();
                if (words[i] != "-" && words[i] != ".") {
                    const Note note{.start = double(score.bars + bar) + double(i) * step,
                                    .soft = words[i].ends_with(',')};
                    strike(words[i], chord_at(section, bar, i, words.size()), note, notes);
                }
                for (std::size_t held = first_held; held < notes.size(); ++held) notes[held].length += step;
            }
        }
    }

    std::vector<int> chord_at(const Section& section, std::size_t bar, std::size_t step, std::size_t steps) const {
        if (!section.contains(harmony)) return {};
        const Bar& names = section.at(harmony)[bar % section.at(harmony).size()];
        // Chords divide the steps evenly: with 2 chords and 4 steps, steps 0 and 1 get the first
        // chord.
        return named(chords_, names[step * names.size() / steps]);
    }

    static void strike(const std::string& word, const std::vector<int>& chord, Note note, std::vector<Note>& notes) {
        std::istringstream names(word.substr(0, word.find(',')));
        for (std::string name; std::getline(names, name, '+');) {
            // A digit counts the chord's notes from 1. For 0 the difference wraps to a huge
            // number, which fails the test like a digit beyond the chord, and `pitch_of` then
            // rejects the name.
            const auto place = std::size_t(name[0] - '1');
            note.pitch = name.size() == 1 && place < chord.size() ? chord[place] : pitch_of(name);
            notes.push_back(note);
        }
    }

    std::map<std::string, std::vector<int>> chords_;
    std::map<std::string, Section> sections_;
    Section* section_ = nullptr;
    std::string last_part_;
};

}  // namespace

Score read_score(std::istream& text) {
    Reader reader;
    // Declared outside the `try`, so that the handler can name the line.
    int number = 1;
    try {
        for (std::string line; std::getline(text, line); ++number) reader.read_line(line);
        require(reader.score.bars > 0, "nothing is played");
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
    }
    return std::move(reader.score);
}

}  // namespace kestrelan::synth
