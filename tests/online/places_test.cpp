#include <gmock/gmock.h>

#include "online/punch/places.hpp"

namespace kestrelan::online {
namespace {

using testing::ElementsAre;

std::vector<std::string> keys(const Places& places) {
    std::vector<std::string> all;
    for (const auto& place : places.all())
        all.push_back(place.endpoint.address + ":" + std::to_string(place.endpoint.port));
    return all;
}

TEST(Places, AnAddressThatHoldsItsShareGivesUpItsOwnOldest) {
    Places places(4, 2);
    for (std::uint16_t port = 1; port <= 3; ++port) places.take({"a", port});
    places.take({"b", 1});
    EXPECT_THAT(keys(places), ElementsAre("a:2", "a:3", "b:1"));
    EXPECT_EQ(places.take({"a", 2}).displaced, std::nullopt) << "one that has a place keeps it";
}

TEST(Places, WhenAllAreTakenANewAddressDisplacesTheOneThatHoldsTheMost) {
    Places places(4, 4);
    for (const char* address : {"a", "b", "b", "c"}) places.take({address, std::uint16_t(places.all().size() + 1)});
    const auto taken = places.take({"d", 9});
    EXPECT_TRUE(taken.placed);
    EXPECT_EQ(taken.displaced, (Endpoint{"b", 2}));
    EXPECT_EQ(places.take({"c", 10}).displaced, (Endpoint{"c", 4})) << "and an address that holds one, its own";
}

TEST(Places, APlaceThatMayNotYieldIsKept) {
    Places places(2, 2);
    places.take({"a", 1});
    places.take({"a", 2});
    const auto is_player = [](const Endpoint& endpoint) { return endpoint.port != 1; };
    EXPECT_EQ(places.take({"b", 1}, is_player).displaced, (Endpoint{"a", 2}));
    EXPECT_FALSE(places.take({"c", 1}, [](const Endpoint&) { return false; }).placed);
}

}  // namespace
}  // namespace kestrelan::online
