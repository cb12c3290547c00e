/*
 * Runs the desktop file store against real files in a scratch folder made anew for each test.
 * Plain names are looked up in that folder. The tests hold the store to keeping every byte, to
 * changing nothing when a replacement fails, and to reading nothing but ordinary files of bounded
 * size.
 */
#include "platform/desktop/files.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "sim/scratch_folder.hpp"

namespace kestrelan::platform::desktop {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

struct Disk : testing::Test {
    sim::ScratchFolder folder;
    std::unique_ptr<Files> files = make_files(folder.path());
};

TEST_F(Disk, WritesReadsRenamesAndRemoves) {
    ASSERT_TRUE(files->replace("a", "something longer"));
    ASSERT_TRUE(files->replace("a", "one\0"s));
    ASSERT_TRUE(files->append("a", "two"));
    EXPECT_EQ(files->read(files->working_directory() + "a"), "one\0two"s);
    EXPECT_EQ(files->read_part("a", 4, 2), "tw");
    // The file holds seven bytes, so an offset of 99 lies past its end; that gives empty text.
    EXPECT_EQ(files->read_part("a", 99, 2), "");

    ASSERT_TRUE(files->rename("a", "b"));
    EXPECT_FALSE(files->read("a"));
    EXPECT_EQ(files->size("b"), 7u);
    EXPECT_TRUE(files->remove("b"));
    // Removing a name that is already gone counts as success.
    EXPECT_TRUE(files->remove("b"));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(Disk, AReplacementThatRunsOutOfRoomLeavesTheOldFileAndNothingElse) {
    ASSERT_TRUE(files->replace("deck", "old"));
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{100, usual.rlim_max};
    // Writing past the limit raises SIGXFSZ, which by default ends the process; when it is
    // ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &tight);
    const bool replaced = files->replace("deck", std::string(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(files->read("deck"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

TEST_F(Disk, OnlyOrdinaryFilesOfASaneSizeAreRead) {
    ASSERT_TRUE(files->replace("a", "text") && files->replace("huge", ""));
    fs::resize_file(folder / "huge", max_file_size + 1);
    mkfifo((folder / "pipe").c_str(), 0600);
    // Opening a pipe that has no writer can block, /dev/zero never ends, and a C call would cut
    // the last name at its NUL and find the existing "a".
    for (const std::string& name : {"huge"s, "pipe"s, ""s, "/dev/zero"s, "a\0.png"s}) {
        EXPECT_FALSE(files->read(name)) << name;
    }
}

}  // namespace
}  // namespace kestrelan::platform::desktop
