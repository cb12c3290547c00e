// What a place in the master's tables costs, measured on its heap, against what its budget says.
#include <malloc.h>

#include <gmock/gmock.h>

#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::string_literals;
namespace bounds = net::tables::master;

std::size_t heap_in_use() {
    return mallinfo2().uordblks;
}

std::string address(std::size_t number) {
    return "10." + std::to_string(number >> 16 & 255) + "." + std::to_string(number >> 8 & 255) + "." +
           std::to_string(number & 255);
}

TEST(MasterCosts, ALineCostsNoMoreThanItsBudgetWhenEachComesFromAnAddressOfItsOwn) {
    Scene scene;
    scene.start_master();
    const std::size_t places = bounds::bounds(bounds::usual_open_files).joiner_lines.capacity;
    constexpr std::size_t per_frame = 4096;
    const auto flood = [&](std::size_t first) {
        for (std::size_t sent = 0; sent < places; sent += per_frame) {
            for (std::size_t i = sent; i < sent + per_frame; ++i) {
                scene.internet.forge({{address(first + i), 1024}, master_endpoint, "reg\n\0"s});
                scene.internet.forge({{address(first + i), 1024}, master_endpoint, "connect\n\0"s});
            }
            scene.run();
        }
    };
    // Whatever a flood makes the master and the network keep for the next, such as room for a frame's datagrams, is
    // there before the count begins; and the lines of that flood are forgotten.
    flood(places);
    scene.run(seconds(5));
    const std::size_t before = heap_in_use();
    flood(0);
    const std::size_t after = heap_in_use();
    EXPECT_LE((after - before) / (2 * places), bounds::bytes_per_line);
}

/// Fills a table of the master's kind with one place for each of `places` keys, and answers what each cost.
template <class Key, class Value>
std::size_t cost_of_a_place(const net::AdmissionLimits& limits,
                            const std::function<std::pair<Key, std::string>(std::size_t)>& made) {
    const std::size_t places = limits.capacity;
    const std::size_t before = heap_in_use();
    {
        net::Admission<Key, Value> table(limits);
        for (std::size_t i = 0; i < places; ++i) {
            const auto [key, address] = made(i);
            table.admit(key, address, {}, net::Standing::stranger, Value{});
        }
        return (heap_in_use() - before) / places;
    }
}

TEST(MasterCosts, AnAnnouncementOrAListBudgetCostsNoMoreThanItsBudget) {
    const auto limits = bounds::bounds(bounds::usual_open_files);
    // Joiners of addresses of their own, told to hosts at addresses of their own: each place brings its address.
    using Announcement = std::pair<master::CallerKey, std::string>;
    EXPECT_LE((cost_of_a_place<Announcement, std::monostate>(
                  limits.announcements,
                  [](std::size_t i) {
                      const master::CallerKey host{address(i), platform::SocketId(i)};
                      return std::pair(Announcement{host, address(i + 1)}, address(i) + "#" + std::to_string(i));
                  })),
              bounds::bytes_per_line);
    struct ListBudget {
        double lists = 0;
        master::Time counted{};
    };
    EXPECT_LE((cost_of_a_place<std::string, ListBudget>(
                  limits.list_budgets, [](std::size_t i) { return std::pair(address(i), address(i)); })),
              bounds::bytes_per_line);
}

}  // namespace
}  // namespace kestrelan::online
