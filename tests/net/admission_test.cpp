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
/// "a1" comes from address "a" as a stranger, "a1!" as one that has answered, "a1*" as a steady one, "a1#" as a kept
/// place; "~a1" is heard from again, "^a1" completes a round trip, "-a1" leaves, and "expire" forgets the idle.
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
        const std::string name = key.substr(0, key.find_first_of("!*#"));
        switch (word.front()) {
            case '~': return table_.touch(name, now_) ? word : word + "?";
            case '^': return table_.set_standing(name, Standing::answered) ? word : word + "?";
            case '-': return table_.erase(name) ? word : word + "?";
            default: break;
        }
        const Standing standing = key.ends_with('!')   ? Standing::answered
                                  : key.ends_with('*') ? Standing::steady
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
    // Fair before trusting: standing counts only once no address holds more than one beyond the newcomer's.
    {"the address holding the most yields whatever its places' standing",
     {4, 4, 0ms},
     "a1* a2* a3* b1 c1",
     "c1>a1",
     "a2 a3 b1 c1"},
    {"of the address holding the most, its lowest standing goes first",
     {4, 4, 0ms},
     "a1* a2 a3* b1* c1",
     "c1>a2",
     "a1 a3 b1 c1"},
    {"the most-holding address yields before a stranger of an address holding one",
     {6, 6, 0ms},
     "b1 a1! a2! a3! a4! c1 d1",
     "d1>a1",
     "a2 a3 a4 b1 c1 d1"},
    {"fairness stops once the newcomer would hold as many as the most",
     {4, 4, 0ms},
     "a1! a2! b1! b2! c1 ^c1 c2",
     "c1>a1 ^c1 c2x",
     "a2 b1 b2 c1"},
    {"among addresses at about an even share a steady place outranks an answered one", small, "a1* b1! c1* d1* e1!",
     "e1>b1", "a1 c1 d1 e1"},
    {"the ports of an address don't take what an earlier one earned", small, "a1 ^a1 a2 ^a2 a3! a4", "a3x a4x",
     "a1 a2"},
    {"a higher standing takes its own address's lower place", small, "a1! a2! a3*", "a3>a1", "a2 a3"},
    {"ties among the addresses holding the most go to the least recently active place",
     {6, 6, 0ms},
     "a1 a2 b1 b2 b3 ~b1 ~b2 ~b3 a3 c1",
     "c1>a1",
     "a2 a3 b1 b2 b3 c1"},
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

/// Attackers spread over time, against one honest address that holds a single place and is heard from now and then.
/// Holding the whole table must cost as many addresses as it has places, whatever standing they earn.
TEST(Admission, HoldingTheTableCostsAnAddressForEachPlace) {
    using Time = Admission<std::string, int>::Time;
    for (const std::size_t capacity : {496U, 8192U}) {
        SCOPED_TRACE(capacity);
        const AdmissionLimits limits{capacity, 16, 10min};
        const std::size_t addresses = (capacity + 15) / 16;  // As few as can fill it at the share.
        Admission<std::string, int> table(limits);
        Time now{0};
        // They hold every place, then earn the best standing that a place can earn, and keep it up.
        for (std::size_t each = 0; each < capacity; ++each) {
            const std::string address = "x" + std::to_string(each % addresses);
            const std::string key = address + ":" + std::to_string(each);
            ASSERT_TRUE(table.admit(key, address, now).placed);
            table.set_standing(key, Standing::steady);
        }
        now += 1min;
        const auto honest = table.admit("honest:1", "honest", now);
        ASSERT_TRUE(honest.placed);
        ASSERT_TRUE(honest.displaced);
        EXPECT_NE(honest.displaced->address, "honest");

        // Churn from fresh addresses, ten a step, and the holders trying to win their places back: the honest
        // place, only a stranger's, stays while any attacker holds more than one.
        for (int step = 0; step < 2000; ++step) {
            now += 16ms;
            for (int fresh = 0; fresh < 10; ++fresh) {
                const std::string address = "f" + std::to_string(step * 10 + fresh);
                table.admit(address + ":1", address, now, Standing::steady);
            }
            const std::string holder = "x" + std::to_string(step % addresses);
            table.admit(holder + ":again" + std::to_string(step), holder, now, Standing::steady);
            if (step % 60 == 0) table.touch("honest:1", now);
            ASSERT_LE(table.size(), capacity);
            if (table.held_by("honest") == 0) {
                // Only an address for each place may shut it out: by then no address holds more than one.
                std::size_t most = 0;
                table.for_each([&](const auto& entry) { most = std::max(most, table.held_by(entry.address())); });
                ASSERT_LE(most, 1U) << step;
                break;
            }
        }
    }
}

/// A trickle of newcomers that each earn standing before the next comes, from fewer addresses than places: an honest
/// newcomer still gets in, and takes the place of the address that holds the most.
TEST(Admission, ATrickleThatEarnsStandingStillLeavesRoom) {
    using Time = Admission<std::string, int>::Time;
    Admission<std::string, int> table({64, 8, 0ms});
    Time now{0};
    for (int each = 0; each < 10'000; ++each, now += 100ms) {
        const std::string address = "t" + std::to_string(each % 63);
        const std::string key = address + ":" + std::to_string(each);
        if (table.admit(key, address, now).placed) table.set_standing(key, Standing::steady);
    }
    ASSERT_EQ(table.size(), 64U);
    const auto honest = table.admit("honest:1", "honest", now);
    ASSERT_TRUE(honest.placed);
    EXPECT_EQ(table.held_by(honest.displaced->address), 1U);  // It held two, the most of any.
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
