/*
 * Checks how a host asks its system or router to open its port, by reading the calls that the
 * simulated device records for its extensions. `start_host` puts the files in place before it
 * starts the server, and `calls_until_the_end` ends the game first, so that the clean-up is in the
 * record too. Windows goes through a library and scripts, Android through probes and mapping
 * calls, and GNU/Linux does nothing.
 */
#include <gmock/gmock.h>

#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::string_literals;
using platform::SystemType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct PortMapping : testing::Test {
    Player& start_host(SystemType system, const std::vector<std::string>& files = {}) {
        auto& host = scene.add_player("192.168.1." + std::to_string(++hosts), online_config(), system);
        for (const auto& file : files) host.stage.device.files().contents[file] = "";
        EXPECT_TRUE(host.engine.zelt_serverStart(hosted_port, 1));
        return host;
    }

    const std::vector<std::string>& calls_until_the_end(Player& host) {
        host.stage.world.end_game();
        scene.run();
        return host.stage.device.extension_record().calls;
    }

    Scene scene;
    int hosts = 0;
};

TEST_F(PortMapping, WindowsRunsAScriptAtEveryStartAndAnotherAtTheEnd) {
    auto& host = start_host(SystemType::windows, {"ProcessLauncher.dll", "addport.vbs", "removeport.vbs"});
    host.engine.zelt_serverStop();
    host.stage.world.go_to(Room::rm_new_server);
    scene.run();
    host.engine.zelt_serverStart(7001, 1);

    // Stopping the server runs no script. The removal comes once, at the end of the game, with the
    // port of the last start.
    EXPECT_THAT(
        calls_until_the_end(host),
        ElementsAre("load(ProcessLauncher.dll)", "ProcessLaunch(addport.vbs, /home/player/kestrelan/, 7000)",
                    "ProcessLaunch(addport.vbs, /home/player/kestrelan/, 7001)",
                    "ProcessLaunch(removeport.vbs, /home/player/kestrelan/, 7001)", "release(ProcessLauncher.dll)"));
}

TEST_F(PortMapping, WindowsHostsWithoutTheLibraryOrTheScripts) {
    auto& without_library = start_host(SystemType::windows, {"addport.vbs"});
    EXPECT_FALSE(without_library.stage.world.exists(Kind::upnp));
    EXPECT_THAT(calls_until_the_end(without_library), IsEmpty());
    EXPECT_THAT(calls_until_the_end(start_host(SystemType::windows, {"ProcessLauncher.dll"})),
                ElementsAre("load(ProcessLauncher.dll)", "release(ProcessLauncher.dll)"));
}

TEST_F(PortMapping, TheLauncherPutsABlankBeforeAProgramsArguments) {
    sim::Device device({.system = SystemType::windows});
    device.files().contents = {{"lib.dll", ""}, {"tool.exe", ""}};
    ProcessDLL library(device);
    ASSERT_TRUE(library.processDLL_init("lib.dll"));

    EXPECT_TRUE(library.execute_program_dir("tool.exe", "C:", "-v", 1));
    EXPECT_TRUE(library.execute_program_dir("tool.exe", "C:", std::nullopt, 0));
    EXPECT_FALSE(library.execute_program_dir("missing.exe", "C:", "-v", 1));
    // The recorder separates arguments by a comma and a blank, so `-v` shows two blanks, one of
    // them the launcher's. Missing arguments stay empty, and the program that doesn't exist leaves
    // no call.
    EXPECT_THAT(device.extension_record().calls, ElementsAre("load(lib.dll)", "ProgramLaunch(tool.exe, C:,  -v, 1)",
                                                             "ProgramLaunch(tool.exe, C:, , 0)"));
}

TEST_F(PortMapping, AndroidMapsToTheAddressFromWhichItsOwnProbeComesBack) {
    auto& neighbour = scene.add_puppet({"192.168.1.99", hosted_port});
    auto& done = start_host(SystemType::android);
    auto& unfinished = start_host(SystemType::android);
    scene.internet.intercept = [](const sim::Datagram&) { return true; };
    scene.run(seconds(7));
    scene.internet.intercept = nullptr;
    scene.run(seconds(15));

    ASSERT_THAT(neighbour.datagrams, SizeIs(2));
    // The suffix on `"\0"s` matters: as a plain literal it would be an empty string, with which
    // any text ends.
    EXPECT_THAT(neighbour.datagrams[0],
                testing::AllOf(SizeIs(10), testing::StartsWith("\x80"), testing::EndsWith("\0"s)));

    // Only `done` has a "finished" event with `alldone` at 1, and only it removes its mapping. The
    // "other" event with 0 must not undo that.
    done.stage.device.extension_record().events = {{"finished", {{"alldone", 1}}}, {"other", {{"alldone", 0}}}};
    unfinished.stage.device.extension_record().events = {{"finished", {{"alldone", 0}}}};
    EXPECT_THAT(calls_until_the_end(done), ElementsAre("Upnp_add(7000, 192.168.1.1)", "Upnp_remove(7000)"));
    EXPECT_THAT(calls_until_the_end(unfinished), ElementsAre("Upnp_add(7000, 192.168.1.2)"));
}

TEST_F(PortMapping, OtherSystemsNeitherProbeNorMap) {
    auto& neighbour = scene.add_puppet({"192.168.1.99", hosted_port});
    // The Windows files are there on purpose, so that the empty record is due to the system and
    // not to a missing library.
    auto& host = start_host(SystemType::gnu_linux, {"ProcessLauncher.dll", "addport.vbs", "removeport.vbs"});
    scene.run(seconds(11));
    EXPECT_THAT(neighbour.datagrams, IsEmpty());
    EXPECT_THAT(calls_until_the_end(host), IsEmpty());
}

}  // namespace
}  // namespace kestrelan::online
