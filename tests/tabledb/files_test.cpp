/*
 * Checks how a database, or one of its tables, is written to text and read back, including damaged
 * text and writes that fail. The fixture brings `db` to the state that `saved` spells out and
 * gives `copy` the same columns without rows, so that a load into `copy` shows. Most tests run on
 * simulated files held in memory; the one about failures at a given byte uses a real folder. The
 * constant, the fixture's edits and the list of damages depend on each other and have to change
 * together.
 */
#include "tabledb/files.hpp"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "birds.hpp"
#include "platform/desktop/files.hpp"
#include "runtime/text.hpp"
#include "sim/files.hpp"
#include "sim/scratch_folder.hpp"

namespace kestrelan::tabledb {
namespace {

// After the first line a table takes five: name, column places, rows, an index from id to row
// place, and column types. Places count from 0, and -1 marks a deleted id, so id 3 stands in row
// 1. A table without rows has a blank line for them. In this raw string the \n within the name is
// a backslash and a letter, not a line break.
const std::string saved = R"(TOVDB DATABASE FILE
birds
{"id":0,"name":1,"eggs":2,"home":3}
[[1,"Kestrel",5,1],[3,"Örn \"7\"\n",0.1,1],[4,"Swift",2,9]]
{"1":0,"2":-1,"3":1,"4":2,"5":-1}
{"id":"real","name":"string","eggs":"real","home":"real"}
empty
{"id":0,"note":1}

{}
{"id":"real","note":"string"})";

class DatabaseFiles : public Birds {
protected:
    DatabaseFiles() {
        // Deleting 2 in the middle and 5 at the end covers both a gap between ids and a highest id
        // that has no row.
        db.db_record_delete("birds", 2);
        db.db_record_delete("birds", 5);
        db.db_record_update("birds", 3, "name", "Örn \"7\"\n");
        db.db_record_update("birds", 3, "eggs", 0.1);
        db.db_table_create("empty", "note");
        copy.db_table_create("birds", "name|string,eggs|real,home|real");
    }

    sim::Files files;
    Database copy;
};

TEST_F(DatabaseFiles, HaveTheirDocumentedForm) {
    ASSERT_TRUE(db_save(db, files, "a.gdb"));
    EXPECT_EQ(files.contents["a.gdb"], saved);

    // A load replaces the whole database, so this table must be gone afterwards.
    copy.db_table_create("stale", "note");
    ASSERT_EQ(db_load(copy, files, "a.gdb"), LoadResult::loaded);
    EXPECT_EQ(copy.tables(), db.tables());
    // Id 5 has no row, but its entry in the index was loaded too, so the next id is 6 and not 5.
    EXPECT_EQ(copy.db_query_insert("birds", {"Rook,4,1"}), 6);
    EXPECT_EQ(db_load(copy, files, "b.gdb"), LoadResult::missing);
}

TEST_F(DatabaseFiles, SurviveATextEditor) {
    const std::string edited =
        runtime::replace_all("Any first line" + saved.substr(saved.find('\n')) + "\n\n", "\n", "\r\n");
    // The reader has to put up with a different first line, CRLF line ends, blank lines at the end
    // and spaces between the rows.
    ASSERT_TRUE(db_from_text(copy, runtime::replace_all(edited, "],[", "], [ ")));
    EXPECT_EQ(copy.tables(), db.tables());
}

TEST_F(DatabaseFiles, CutOffAtAnyByteGiveWholeTablesOrAreRefused) {
    std::set<std::size_t> table_counts;
    for (std::size_t length = 0; length <= saved.size(); ++length) {
        Database loaded;
        if (db_from_text(loaded, saved.substr(0, length))) table_counts.insert(loaded.tables().size());
        // Also runs after a refusal, so a table left behind half read would be caught.
        for (const auto& [name, table] : loaded.tables()) EXPECT_EQ(table, *db.table(name)) << length;
    }
    // Some cuts must be accepted with no table, some with the first alone and some with both.
    EXPECT_THAT(table_counts, testing::ElementsAre(0, 1, 2));
}

TEST_F(DatabaseFiles, DamageIsRefusedAndLeavesTheDatabaseAsItWas) {
    // Each pair replaces a piece of `saved` by a faulty one: cells of the wrong type or number, an
    // index that disagrees with the rows, has a gap or points outside them, and column lists that
    // don't match. A piece that no longer occurs in `saved` would change nothing, and the load
    // would then succeed and fail the test.
    const std::pair<std::string_view, std::string_view> damages[] = {
        {R"("Swift",2)", R"("Swift","2")"},  // Cells.
        {R"("Swift")", "7"},
        {R"("Swift")", "null"},
        {R"("Swift")", "\"\xff\""},
        {",2,9]", ",2]"},
        {",2,9]", ",2,9,9]"},
        {R"([4,"Swift",2,9])", "[]"},
        {"[4,", "[3,"},  // Ids and their index.
        {"[4,", "[4.5,"},
        {R"("3":1,"4":2)", R"("3":2,"4":1)"},
        {R"("2":-1)", R"("2":0)"},
        {R"("2":-1)", R"("2":3)"},
        {R"("2":-1)", R"("2":-2)"},
        {R"("2":-1,)", ""},
        {R"("5":-1)", R"("2000000000":-1)"},
        {R"("home":3)", R"("home":2)"},  // Columns.
        {R"("home":3)", R"("home":4)"},
        {R"("id":0,"note":1)", R"("id":1,"note":0)"},
        {R"("home":"real")", R"("away":"real")"},
        {R"("note":"string")", R"("note":1)"},
        {"\n{}\n", "\n[]\n"},
    };
    const Database::Tables before = copy.tables();
    for (const auto& [sound, damaged] : damages) {
        files.contents["a.gdb"] = runtime::replace_all(saved, sound, damaged);
        EXPECT_EQ(db_load(copy, files, "a.gdb"), LoadResult::damaged) << sound << " as " << damaged;
        // The same `copy` serves all damages, so going on after a change would blur which of them
        // caused it.
        ASSERT_EQ(copy.tables(), before);
    }
}

TEST_F(DatabaseFiles, AFailedSaveSaysSoAndLeavesTheEarlierFile) {
    files.contents["a"] = "earlier";
    files.write_fails = [](std::string_view) { return true; };
    EXPECT_FALSE(db_save(db, files, "a"));
    EXPECT_FALSE(db_table_save(db, "birds", files, "a"));
    EXPECT_FALSE(db_table_save_csv(db, "birds", files, "a"));
    // Writing works again from here; this save fails for want of the table, and must do so before
    // it touches the file.
    files.write_fails = nullptr;
    EXPECT_FALSE(db_table_save_csv(db, "fish", files, "a"));
    EXPECT_EQ(files.contents["a"], "earlier");
}

TEST_F(DatabaseFiles, ASaveThatFailsAtAnyByteOnDiskLeavesTheEarlierFileAndNothingElse) {
    const sim::ScratchFolder folder;
    const auto disk = platform::desktop::make_files(folder.path());
    // Saves `copy`, whose text differs from that of `db`, so that an overwritten file can be told
    // from the earlier one.
    ASSERT_TRUE(db_save(copy, *disk, "a.gdb"));
    const auto earlier = disk->read("a.gdb");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const auto usual_signal = std::signal(SIGXFSZ, SIG_IGN);  // Or going past the limit would end the test.
    for (rlim_t length = 0; length < saved.size(); ++length) {
        // Lowers just the soft limit. An ordinary process could not raise the hard one again.
        const rlimit tight{length, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
        const bool done = db_save(db, *disk, "a.gdb");
        // Lifted before anything is checked, since the limit holds for whatever the process
        // writes, a test log included.
        setrlimit(RLIMIT_FSIZE, &usual);
        EXPECT_FALSE(done) << length;
        ASSERT_EQ(disk->read("a.gdb"), earlier) << length;
    }
    std::signal(SIGXFSZ, usual_signal);
    // The one entry is a.gdb itself: no partly written file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    ASSERT_TRUE(db_save(db, *disk, "a.gdb"));
    EXPECT_EQ(disk->read("a.gdb"), saved);
}

TEST_F(DatabaseFiles, ATableFileReplacesOnlyItsOwnTable) {
    ASSERT_TRUE(db_table_save(db, "birds", files, "t"));
    // A table file starts straight with the table's name, without the first line of a database
    // file.
    EXPECT_TRUE(files.contents["t"].starts_with("birds\n{"));
    copy.db_table_create("other", "note");
    ASSERT_EQ(db_table_load(copy, files, "t"), LoadResult::loaded);
    EXPECT_EQ(*copy.table("birds"), *db.table("birds"));
    EXPECT_TRUE(copy.db_table_exists("other"));
}

TEST_F(DatabaseFiles, ACsvTableIsRenumberedUnlessItsIdsAreKept) {
    ASSERT_TRUE(db_table_save_csv(db, "birds", files, "t.csv", ';'));
    // A quote is doubled, and a field with quotes or a line break is put in quotes, so one record
    // may cover two lines.
    EXPECT_EQ(files.contents["t.csv"], "id;name;eggs;home\n1;Kestrel;5;1\n3;\"Örn \"\"7\"\"\n\";0.1;1\n4;Swift;2;9\n");

    ASSERT_EQ(db_table_load_csv(copy, "birds", files, "t.csv", ';'), LoadResult::loaded);
    EXPECT_EQ(copy.table("birds")->rows(),
              (Grid{{1, "Kestrel", 5, 1}, {2, "Örn \"7\"\n", 0.1, 1}, {3, "Swift", 2, 9}}));

    // Frees the ids 1 to 3 that the renumbered rows took, before the file's own 1, 3 and 4 are
    // loaded.
    copy.db_table_clear("birds");
    ASSERT_EQ(db_table_load_csv(copy, "birds", files, "t.csv", ';', ImportIds::keep), LoadResult::loaded);
    EXPECT_EQ(copy.table("birds")->rows(), db.table("birds")->rows());
    EXPECT_TRUE(copy.table("birds")->consistent());
    // CSV carries no trace of the deleted id 5, so the next id follows the highest one in the
    // file, 4.
    EXPECT_EQ(copy.db_query_insert("birds", {"Rook,4,1"}), 5);
}

TEST_F(DatabaseFiles, AMalformedCsvTableAddsNothing) {
    for (const std::string line : {"2,Owl,3", "2,Owl,3,1,1", "2,Owl,3,\"1", "1,Owl,3,1", "0,Owl,3,1", "-2,Owl,3,1",
                                   "2.5,Owl,3,1", "../2,Owl,3,1", "2000000000,Owl,3,1"}) {
        // The good row with id 1 comes before the bad line, so the empty table at the end shows
        // that a failure takes back the rows before it. The faults are a field too few or too
        // many, an open quote, a repeated id, and ids that are not positive whole numbers or are
        // far too large.
        EXPECT_FALSE(db_table_from_csv(copy, "birds", "header\n1,Wren,7,2\n" + line + "\n", ',', ImportIds::keep))
            << line;
    }
    // The first line is skipped as a header and has to exist; a header alone is a valid table of
    // no rows.
    EXPECT_FALSE(db_table_from_csv(copy, "birds", ""));
    EXPECT_TRUE(db_table_from_csv(copy, "birds", "header\n"));
    EXPECT_EQ(copy.db_table_size("birds"), 0);
}

}  // namespace
}  // namespace kestrelan::tabledb
