// The master's answer to a lobby: fair to every address, and as full as its bound lets it be.
#include <gmock/gmock.h>

#include <deque>

#include "master/game_list.hpp"
#include "net/tables.hpp"

namespace kestrelan::master {
namespace {

TEST(ListAnswer, FillsWhatRoomAnEntryTooLargeForItLeavesWithSmallerOnes) {
    // Each address has a large game and a small one; the large come first, one round of them more than the answer
    // holds, and the small after them fit into what is left.
    std::deque<std::pair<std::string, Game>> games;
    for (int i = 0; i < 130; ++i) {
        const std::string address = "203.0." + std::to_string(i / 100) + "." + std::to_string(i % 100 + 1);
        // The newest first, as a lobby asks.
        games.emplace_back(address, Game(address, {"kestrelan_100", std::string(1900, 'x')}, 2 * i + 2));
        games.emplace_back(address, Game(address, {"kestrelan_100", "small"}, 2 * i + 1));
    }
    std::vector<Listed> all;
    std::size_t large_bytes = 0;
    for (const auto& [address, game] : games) {
        all.push_back({address, &game});
        if (game.data[1] != "small") large_bytes += game.entry.size() + 1;
    }
    ASSERT_GT(large_bytes, net::tables::master::max_list_bytes);

    const std::string list = game_list(all, {});
    EXPECT_LE(list.size(), net::tables::master::max_list_bytes);
    EXPECT_GT(list.size(), net::tables::master::max_list_bytes - 2048);
    EXPECT_THAT(list, testing::HasSubstr(R"("data2":"small")"));
    EXPECT_THAT(list, testing::EndsWith("]}"));
}

}  // namespace
}  // namespace kestrelan::master
