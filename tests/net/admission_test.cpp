// The one rule by which every table that strangers can fill gives out its places.
#include "net/admission.hpp"

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

namespace kestrelan::net {
namespace {

using namespace std::chrono_literals;

/// A table of a few places, told what happens in a few words, each a step 10 ms after the one before:
/// "a1" comes from address "a" as a stranger, "a1!" as one that has answered, "a1#" as a kept place;
/// "~a1" is heard from again, "^a1" completes a round trip, "-a1" leaves, and "expire" forgets the idle.
/// What happens is told back in the same words: "a1" placed, "a1>b2" placed in the place of b2, "a1x" turned away,
/// "expire:b2" forgot b2.
class Story {
public:
    explicit Story(const AdmissionLimits& limits) : table_(limits) {}

    std::string tell(const std::string& words) {
        std::istringstream in(words);
        std::vector<std::string> told;
        for (std::string word; in >> word; now_ += 10ms) told.push_back(step(word));
        return join(told);
    }

    /// The keys that hold places, in order.
    std::string places() const {
        std::vector<std::string> keys;
        table_.for_each([&](const auto& entry) { keys.push_back(entry.key); });
        return join(keys);
    }

    Admission<std::string, int>& table() { return table_; }

private:
    std::string step(const std::string& word) {
        if (word == "expire") {
            std::vector<std::string> gone;
            for (const auto& entry : table_.expire(now_)) gone.push_back(entry.key);
            return "expire:" + join(gone, ",");
        }
        const std::string key = word.substr(word.find_first_not_of("~^-"));
        const std::string name = key.substr(0, key.find_first_of("!#"));
        switch (word.front()) {
            case '~': return table_.touch(name, now_) ? word : word + "?";
            case '^': return table_.set_standing(name, Standing::answered) ? word : word + "?";
            case '-': return table_.erase(name) ? word : word + "?";
            default: break;
        }
        const Standing standing = key.ends_with('!')   ? Standing::answered
                                  : key.ends_with('#') ? Standing::kept
                                                       : Standing::stranger;
        const auto outcome = table_.admit(name, name.substr(0, 1), now_, standing);
        if (!outcome.placed) return name + "x";
        return outcome.displaced ? name + ">" + outcome.displaced->key : name;
    }

    static std::string join(const std::vector<std::string>& words, const std::string& between = " ") {
        std::string all;
        for (const auto& word : words) all += (all.empty() ? "" : between) + word;
        return all;
    }

    Admission<std::string, int> table_;
    Admission<std::string, int>::Time now_{0};
};

struct Case {
    const char* what;
    AdmissionLimits limits;
    const char* story;
    const char* told;    // The last few words told back.
    const char* places;  // Who holds a place at the end.
};

// Four places, two of one address, unless a case says otherwise.
constexpr AdmissionLimits small{4, 2, 0ms};

const Case cases[] = {
    {"room for all", small, "a1 b1 c1 d1", "d1", "a1 b1 c1 d1"},
    {"again is only a refresh", small, "a1 b1 a1", "a1", "a1 b1"},
    {"an address at its share gives up its own least recently active", small, "a1 a2 ~a1 a3", "a3>a2", "a1 a3"},
    {"the address holding the most yields to one that holds none",
     {4, 4, 0ms},
     "a1 a2 a3 b1 c1",
     "c1>a1",
     "a2 a3 b1 c1"},
    {"one more than the newcomer's is even: the least recently active yields", small, "a1 a2 b1 b2 ~a1 c1 c2",
     "c1>a2 c2>b1", "a1 b2 c1 c2"},
    {"one more than the newcomer's own is even too", small, "a1 b1 b2 c1 ~b1 ~b2 a2", "a2>a1", "a2 b1 b2 c1"},
    {"where all hold one, an idle holder goes before the newcomer", small, "a1 b1 c1 d1 ~a1 ~b1 e1", "e1>c1",
     "a1 b1 d1 e1"},
    {"a newcomer at its address's share takes its own place even with room",
     {8, 2, 0ms},
     "b1 a1 a2 a3",
     "a3>a1",
     "a2 a3 b1"},
    {"a stranger never displaces one that has answered", small, "a1! b1! c1! d1! e1", "e1x", "a1 b1 c1 d1"},
    {"one that has answered displaces a stranger, however active", small, "a1 b1! c1! d1! ~a1 e1!", "e1>a1",
     "b1 c1 d1 e1"},
    {"strangers yield before those that have answered, the least recently active first", small, "a1! b1 c1 ~b1 d1 e1",
     "e1>c1", "a1 b1 d1 e1"},
    {"forged strangers from an answered endpoint's address leave it", small, "a1 ^a1 a2 a3 a4", "a4>a3", "a1 a4"},
    {"a kept place never yields", small, "a1# b1# c1# d1# e1!", "e1x", "a1 b1 c1 d1"},
    {"a kept place counts in its address's share", small, "a1# a2# a3", "a3x", "a1 a2"},
    {"the most-holding address yields only what may yield", {4, 4, 0ms}, "a1# a2# a3# b1 c1", "c1>b1", "a1 a2 a3 c1"},
    {"a place that leaves makes room", small, "a1 b1 c1 d1 -b1 e1", "e1", "a1 c1 d1 e1"},
    {"the idle are forgotten, the active and the kept stay",
     {4, 2, 25ms},
     "a1 b1# c1 ~a1 d1 expire",
     "expire:c1",
     "a1 b1 d1"},
    {"idle for just the lifetime is not yet idle for longer", {4, 2, 20ms}, "a1 b1 expire", "expire:", "a1 b1"},
    {"nothing expires without a lifetime", small, "a1 b1 c1 expire", "expire:", "a1 b1 c1"},
    {"a round trip raises a place above the strangers that came later", small, "a1 b1 c1 d1 ^a1 e1", "e1>b1",
     "a1 c1 d1 e1"},
};

TEST(Admission, GivesOutPlacesByOneRule) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Story story(c.limits);
        const std::string told = story.tell(c.story);
        EXPECT_THAT(told, testing::EndsWith(c.told)) << "told: " << told;
        EXPECT_EQ(story.places(), c.places);
    }
}

TEST(Admission, KeepsEveryBoundUnderAFloodAndLetsTheHonestIn) {
    Story story({64, 8, 0ms});
    auto& table = story.table();
    using Time = Admission<std::string, int>::Time;
    // 1,000 addresses, each calling from many ports, and one honest caller now and then.
    for (int call = 0; call < 100'000; ++call) {
        const std::string address = "s" + std::to_string(call % 1000);
        table.admit(address + ":" + std::to_string(call), address, Time(call));
        ASSERT_LE(table.size(), 64U);
        ASSERT_LE(table.held_by(address), 8U);
        if (call % 5000 == 0) {
            const auto honest = table.admit("honest:" + std::to_string(call), "honest", Time(call));
            ASSERT_TRUE(honest.placed) << call;
        }
    }
}

TEST(Admission, ValuesChangeOnlyThroughTheTable) {
    Story story(small);
    auto& table = story.table();
    table.admit("a1", "a", 0ms, Standing::stranger, 7);
    EXPECT_TRUE(table.update("a1", [](int& value) { value += 1; }));
    EXPECT_FALSE(table.update("b1", [](int& value) { value += 1; }));
    table.update_each([](const auto& entry, int& value) { value += int(entry.key.size()); });
    EXPECT_EQ(table.find("a1")->value, 10);
    // A second admission keeps the value and the standing that it had.
    table.set_standing("a1", Standing::answered);
    table.admit("a1", "a", 5ms, Standing::stranger, 99);
    EXPECT_EQ(table.find("a1")->value, 10);
    EXPECT_EQ(table.find("a1")->standing, Standing::answered);
    EXPECT_EQ(table.find("a1")->active, 5ms);
    EXPECT_EQ(table.erase("a1")->value, 10);
    EXPECT_EQ(table.held_by("a"), 0U);
}

TEST(Admission, LooksUpTheEntriesOfARangeOfKeys) {
    Story story(small);
    story.tell("a1 b1 b2 c1");
    std::vector<std::string> seen;
    story.table().for_each_between("b", "b~", [&](const auto& entry) { seen.push_back(entry.key); });
    EXPECT_THAT(seen, testing::ElementsAre("b1", "b2"));
    seen.clear();
    story.table().for_each_between("b2", "c1", [&](const auto& entry) { seen.push_back(entry.key); });
    EXPECT_THAT(seen, testing::ElementsAre("b2", "c1"));
}

}  // namespace
}  // namespace kestrelan::net
