// The real master program, as an operator starts it.
#include <gmock/gmock.h>

#include "net/tables.hpp"
#include "sim/master_program.hpp"
#include "sim/private_network.hpp"

namespace kestrelan {
namespace {

using RealMaster = sim::InPrivateNetwork;

TEST_F(RealMaster, RaisesItsSoftLimitOfOpenFilesToTheHardOneAndSizesItsTablesByIt) {
    // A system that starts programs with 1,024 open files and lets them raise it to 8,192.
    sim::MasterProgram master("127.0.0.1", rlimit{.rlim_cur = 1024, .rlim_max = 8192});
    const auto bounds = net::tables::master::bounds(8192);
    ASSERT_EQ(bounds.games.capacity, 4080U);
    EXPECT_EQ(master.first_line(), "Listening on 127.0.0.1:6510 (UDP and TCP), with room for 4080 games and " +
                                       std::to_string(bounds.callers.capacity) + " callers (8192 open files).\n");
}

}  // namespace
}  // namespace kestrelan
