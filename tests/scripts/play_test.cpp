// ./play run twice at once, as two players on one machine do: a copy of it sets up a stand-in build and starts a
// stand-in game, so that only its own turn-taking is tested.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sim/scratch_folder.hpp"

namespace kestrelan {
namespace {

namespace fs = std::filesystem;

/// Stands in for cmake, whether it configures or builds: takes a while, and notes any other set-up that overlaps it.
constexpr const char* build_stand_in = R"(#!/bin/sh
folder=$(dirname "$0")/..
mkdir "$folder/setting-up" 2>/dev/null || echo "Two set-ups ran at once." >>"$folder/journal"
sleep 0.2
rmdir "$folder/setting-up" 2>/dev/null
exit 0
)";

/// Stands in for the game: `launch SELF OTHER` starts and waits, a while at most, for the other game to start too.
constexpr const char* game_stand_in = R"(#!/bin/sh
cd "$(dirname "$0")/../.."
touch "started-$1"
for tries in $(seq 200); do
    [ -e "started-$2" ] && exit 0
    sleep 0.1
done
echo "The $1 game ran for 20 s, and the $2 did not start meanwhile." >&2
exit 1
)";

void write_program(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all);
}

/// A copy of ./play with stand-ins for what it calls: the packages, cmake and the game.
class PlayCopy {
public:
    PlayCopy() {
        fs::copy_file(KESTRELAN_SOURCE "/play", folder_ / "play");
        write_program(folder_ / "scripts/install-packages", "#!/bin/sh\nexit 0\n");
        write_program(folder_ / "bin/cmake", build_stand_in);
        write_program(folder_ / "build/release/launch", game_stand_in);
    }

    /// Starts `./play SELF OTHER`, whose game waits for the other's.
    FILE* start(const std::string& self, const std::string& other) const {
        const std::string command = "cd '" + folder_.path() + "' && PATH='" + (folder_ / "bin") + "':$PATH ./play " +
                                    self + " " + other + " 2>&1";
        return popen(command.c_str(), "r");
    }

    /// Waits for a run to end; answers what it said, and whether it ended well.
    static std::pair<std::string, bool> finish(FILE* run) {
        std::string said;
        std::array<char, 256> piece;
        while (const std::size_t size = std::fread(piece.data(), 1, piece.size(), run)) said.append(piece.data(), size);
        const int status = pclose(run);
        return {said, WIFEXITED(status) && WEXITSTATUS(status) == 0};
    }

    std::string journal() const {
        std::ifstream file(folder_ / "journal");
        return {std::istreambuf_iterator<char>(file), {}};
    }

private:
    sim::ScratchFolder folder_;
};

TEST(Play, TwoStartedAtOnceTakeTurnsAtTheBuildThenPlayTogether) {
    const PlayCopy copy;
    FILE* first = copy.start("first", "second");
    FILE* second = copy.start("second", "first");
    ASSERT_TRUE(first && second);

    for (FILE* run : {first, second}) {
        const auto [said, ended_well] = PlayCopy::finish(run);
        EXPECT_TRUE(ended_well) << said;
    }
    EXPECT_EQ(copy.journal(), "");
}

}  // namespace
}  // namespace kestrelan
