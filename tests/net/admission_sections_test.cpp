// A table whose places come in sections, each under bounds of its own.
#include <gmock/gmock.h>

#include <string>

#include "net/admission.hpp"

namespace kestrelan::net {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t small = 0;
constexpr std::size_t large = 1;

struct Sections : testing::Test {
    /// Four places of small entries, two of large ones that live 1 s.
    Admission<std::string, int> table{std::vector<AdmissionLimits>{{.capacity = 4, .share = 2, .idle_lifetime = 0ms},
                                                                   {.capacity = 2, .share = 1, .idle_lifetime = 1s}}};

    std::string section_of(const std::string& key) const {
        const auto* entry = table.find(key);
        return entry ? std::to_string(entry->section()) : "none";
    }
};

TEST_F(Sections, BoundEachSectionByItselfAndMoveAnEntryWholeOrNotAtAll) {
    // Large entries take no place of the small ones, however many come.
    EXPECT_TRUE(table.admit_to(large, "a1", "a", 0ms, Standing::stranger, 1).placed);
    EXPECT_TRUE(table.admit_to(large, "b1", "b", 0ms, Standing::stranger, 2).placed);
    for (const char* key : {"c1", "d1", "e1"}) EXPECT_TRUE(table.admit_to(large, key, key, 10ms).placed) << key;
    EXPECT_EQ(table.size(large), 2U);
    EXPECT_EQ(table.size(small), 0U);

    for (const char* key : {"f1", "f2", "g1", "g2"}) EXPECT_TRUE(table.admit(key, std::string(1, key[0]), 20ms).placed);
    EXPECT_EQ(table.size(small), 4U);
    EXPECT_EQ(table.held_by("f", small), 2U);
    EXPECT_EQ(table.held_by("d1"), 1U);

    // A small entry that grows moves by the large section's rule: fairly, taking the place of the oldest there.
    const auto moved = table.move_to(large, "f1", 30ms, Standing::stranger);
    ASSERT_TRUE(moved.placed);
    ASSERT_TRUE(moved.displaced);
    EXPECT_EQ(moved.displaced->key, "d1");
    EXPECT_EQ(section_of("f1"), "1");
    EXPECT_EQ(table.size(small), 3U);
    EXPECT_EQ(table.held_by("f", small), 1U);
    EXPECT_EQ(table.held_by("f", large), 1U);

    // Where the large section keeps its places from a newcomer, the entry stays where it was, with its value.
    table.set_standing("e1", Standing::kept);
    table.set_standing("f1", Standing::kept);
    table.update("g1", [](int& value) { value = 7; });
    EXPECT_FALSE(table.move_to(large, "g1", 40ms, Standing::stranger).placed);
    EXPECT_EQ(section_of("g1"), "0");
    EXPECT_EQ(table.find("g1")->value, 7);
    EXPECT_FALSE(table.move_to(large, "nobody", 40ms, Standing::stranger).placed);

    // Each section forgets the idle by its own lifetime.
    table.set_standing("e1", Standing::stranger);
    const auto gone = table.expire(2s);
    ASSERT_EQ(gone.size(), 1U);
    EXPECT_EQ(gone[0].key, "e1");
    EXPECT_EQ(table.size(), 4U);
}

}  // namespace
}  // namespace kestrelan::net
