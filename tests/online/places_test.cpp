// The order in which the host serves those that wait for its punches and notices.
#include <gmock/gmock.h>

#include <deque>
#include <sstream>

#include "online/punch/places.hpp"

namespace kestrelan::online {
namespace {

/// "a1:2/5/7/0" waits at tier 2, was last served in step 5 (or never, "-"), last heard from in step 7 and came in step
/// 0; "a1" is of address "a". The endpoints are kept in `endpoints`.
std::vector<Waiting> waiting(const std::string& words, std::deque<Endpoint>& endpoints) {
    std::istringstream in(words);
    std::vector<Waiting> all;
    for (std::string word; in >> word;) {
        Waiting next;
        const auto colon = word.find(':');
        const std::string name = word.substr(0, colon);
        // `Waiting` holds a pointer to its endpoint. A deque leaves its elements in place when it
        // grows at the end, where a vector could move them and leave the earlier pointers
        // dangling.
        next.endpoint = &endpoints.emplace_back(Endpoint{name.substr(0, 1), std::uint16_t(std::stoi(name.substr(1)))});
        char slash = 0;
        std::string served;
        std::istringstream rest(word.substr(colon + 1));
        rest >> next.tier >> slash;
        // Read as text up to the slash, because "-" isn't a number. It becomes -1, which sorts
        // before step 0, the earliest in which anyone can have been served.
        std::getline(rest, served, '/');
        rest >> next.heard >> slash >> next.came;
        next.served = served == "-" ? -1 : std::stol(served);
        all.push_back(next);
    }
    return all;
}

// Gives the endpoints in the order in which `serve_in_turn` sent to them, and checks that it hands
// back the same ones in the same order. `kept` owns the endpoints and has to last until both have
// been read.
std::string served(const std::string& words, std::size_t budget) {
    std::string sent;
    std::deque<Endpoint> kept;
    const auto endpoints = serve_in_turn(waiting(words, kept), budget, [&](const Endpoint& endpoint) {
        sent += (sent.empty() ? "" : " ") + endpoint.address + std::to_string(endpoint.port);
    });
    std::string handed_back;
    for (const Endpoint& endpoint : endpoints) {
        handed_back += (handed_back.empty() ? "" : " ") + endpoint.address + std::to_string(endpoint.port);
    }
    EXPECT_EQ(handed_back, sent);
    return sent;
}

struct Case {
    const char* what;
    const char* waiting;
    std::size_t budget;
    const char* sent;
};

// In the third case, the steps last served are 7, 3 and 5, so a budget of 2 goes to b1 and then
// c1. In the eighth, a2 shares its address with a1 and is passed over without using up the budget,
// which leaves the second place to b1.
const Case cases[] = {
    {"the lower tier first", "a1:1/-/0/0 b1:0/-/5/5 c1:2/-/1/1", 8, "b1 a1 c1"},
    {"one never served before one served, whatever their tiers", "a1:0/3/9/0 b1:2/-/0/1", 1, "b1"},
    {"in a tier, the one served longest ago", "a1:0/7/9/0 b1:0/3/9/0 c1:0/5/9/0", 2, "b1 c1"},
    {"one never served before one served", "a1:0/0/9/0 b1:0/-/9/9", 1, "b1"},
    {"of those served as long ago, the one heard from last", "a1:0/-/4/0 b1:0/-/8/1 c1:0/-/6/2", 2, "b1 c1"},
    {"of those heard from as long ago, the one that came first", "a1:0/-/5/4 b1:0/-/5/2 c1:0/-/5/3", 2, "b1 c1"},
    {"one to an address a step", "a1:0/-/0/0 a2:0/-/0/1 b1:1/-/0/0", 8, "a1 b1"},
    {"the budget counts addresses sent to", "a1:0/-/0/0 a2:0/-/0/0 b1:0/-/0/1 c1:0/-/0/2", 2, "a1 b1"},
    {"nothing to serve", "", 8, ""},
    {"one alone", "a1:3/-/0/0", 1, "a1"},
    {"no budget", "a1:0/-/0/0", 0, ""},
};

TEST(ServingInTurn, FollowsTiersThenWaitingThenActivity) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(served(c.waiting, c.budget), c.sent);
    }
}

TEST(EndpointNumber, IsTheAddressThenThePortOrNoneForWhatIsNotDottedIpv4) {
    // The four bytes of the address stand above the 16 bits of the port: C0 A8 01 07, then 196E
    // for 6510. Numbers therefore sort by address first, whatever the ports. As 0 is the number of
    // a real endpoint, failure needs `nullopt`.
    EXPECT_EQ(endpoint_number({"192.168.1.7", 6510}), 0xC0A8'0107'196EULL);
    EXPECT_EQ(endpoint_number({"0.0.0.0", 0}), 0U);
    EXPECT_EQ(endpoint_number({"255.255.255.255", 65535}), 0xFFFF'FFFF'FFFFULL);
    EXPECT_LT(endpoint_number({"10.0.0.9", 65535}), endpoint_number({"10.0.1.0", 0}));
    for (const char* address : {"", "1.2.3", "1.2.3.4.5", "1.2.3.256", "1..3.4", ".1.2.3", "1.2.3.", "1.2.3.0004",
                                "1.2.3.-4", "1.2.3.4 ", "::1", "host.example"}) {
        EXPECT_EQ(endpoint_number({address, 1}), std::nullopt) << address;
    }
}

}  // namespace
}  // namespace kestrelan::online
