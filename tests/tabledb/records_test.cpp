/*
 * Checks the calls that work on single records and on the table's columns, without queries. Three
 * kinds of failure are told apart: an id without a record fails silently, an unknown table or
 * column is also reported through `on_error`, and in a running game such a report becomes a
 * message box.
 */
#include <set>

#include "birds.hpp"
#include "sim/stage.hpp"

namespace kestrelan::tabledb {
namespace {

using testing::ElementsAre;
using Records = Birds;

TEST_F(Records, AnIdIsNeverGivenOutTwiceUntilTheTableIsCleared) {
    EXPECT_TRUE(db.db_record_delete("birds", 2));
    EXPECT_TRUE(db.db_record_delete("birds", 5));
    // Id 5 was the highest and is deleted, but the new record still gets 6.
    EXPECT_EQ(db.db_query_insert("birds", {"Rook", 4, 1}), 6);
    EXPECT_EQ(db.db_table_size("birds"), 4);
    EXPECT_EQ(db.db_record_get("birds", 3, "name"), "Owl");
    EXPECT_EQ(db.db_record_get("birds", 6, "name"), "Rook");

    db.db_table_clear("birds");
    EXPECT_EQ(db.db_record_rnd("birds", random), no_record);
    EXPECT_EQ(db.db_query_insert("birds", {"Rook", 4, 1}), 1);
}

TEST_F(Records, AnIdThatIsNotLiveFindsNothing) {
    db.db_record_delete("birds", 2);
    // Two that can't be ids, one deleted and one not yet given out.
    for (const RecordId id : {-1, 0, 2, 6}) {
        EXPECT_FALSE(db.db_record_exists("birds", id));
        EXPECT_FALSE(db.db_record_get("birds", id, "name").has_value());
        EXPECT_FALSE(db.db_record_update("birds", id, "name", "Dodo"));
        EXPECT_FALSE(db.db_record_delete("birds", id));
    }
    EXPECT_THAT(errors, ElementsAre());
}

TEST_F(Records, ValuesTakeTheTypeOfTheirColumn) {
    // Text that is no number becomes 0 in a number column, and 12 becomes text in the name column.
    const RecordId id = db.db_query_insert("birds", {12, "5", "many"});
    EXPECT_EQ(db.table("birds")->rows().back(), (Row{id, "12", 5, 0}));

    db.db_record_update("birds", id, "name", 0.1);
    db.db_record_update("birds", id, "eggs", "-3.5");
    EXPECT_FALSE(db.db_record_update("birds", id, "id", 1));
    EXPECT_EQ(db.table("birds")->rows().back(), (Row{id, "0.1", -3.5, 0}));

    // A single value is split as a CSV line; its quotes keep the comma in the name, and the
    // columns left over get 0.
    db.db_query_insert("birds", {"\"Tit, blue\""});
    EXPECT_EQ(db.table("birds")->rows().back(), (Row{id + 1, "Tit, blue", 0, 0}));
}

TEST_F(Records, TheOnlyValueOfAOneColumnTableIsNoCsvLine) {
    // Creating a table under a name in use replaces it, so the five birds are gone and the new
    // record is alone.
    db.db_table_create("birds", "note");
    EXPECT_EQ(db.db_record_get("birds", db.db_query_insert("birds", {"a,b"}), "note"), "a,b");
    EXPECT_EQ(db.db_table_size("birds"), 1);
}

TEST_F(Records, FirstFindsTheTopmostMatchOfTheSameKind) {
    // Kestrel and Crow both have 5 eggs and the upper one wins. The text "5" does not match the
    // number 5.
    EXPECT_EQ(db.db_record_first("birds", "eggs", 5), 1);
    EXPECT_EQ(db.db_record_first("birds", "name", "Owl"), 3);
    EXPECT_EQ(db.db_record_first("birds", "eggs", "5"), no_record);
}

TEST_F(Records, RandomDrawsReachEveryLiveRecord) {
    db.db_record_delete("birds", 3);
    std::set<RecordId> drawn;
    // A draw misses a given one of the four with a chance of 3/4, so 100 draws miss it about three
    // times in ten million million.
    for (int i = 0; i < 100; ++i) drawn.insert(db.db_record_rnd("birds", random));
    EXPECT_THAT(drawn, ElementsAre(1, 2, 4, 5));
}

TEST_F(Records, ColumnsAreNumberedAfterTheId) {
    EXPECT_THAT(db.db_table_column_names("birds"), ElementsAre("id", "name", "eggs", "home"));
    EXPECT_THAT(db.db_table_column_indexes("birds", "home,id,home").value(), ElementsAre(3, 0, 3));
    // A repeated name and a column called id are refused, and the refusal leaves the existing
    // table with its 5 records.
    EXPECT_FALSE(db.db_table_create("birds", "name,name"));
    EXPECT_FALSE(db.db_table_create("birds", "id|real"));
    EXPECT_EQ(db.db_table_size("birds"), 5);
}

TEST_F(Records, UnknownTablesAndColumnsAreReported) {
    EXPECT_FALSE(db.db_record_update("birds", 1, "colour", "red"));
    db.db_table_delete("birds");
    EXPECT_FALSE(db.db_table_exists("birds"));
    EXPECT_FALSE(db.db_record_get("birds", 1, "name").has_value());
    // Exactly two reports: asking whether a table exists makes none, even when it doesn't.
    EXPECT_THAT(errors, ElementsAre("The column doesn't exist: colour", "The table doesn't exists"));
}

TEST(Errors, AppearInAMessageBoxAndTheGameGoesOn) {
    sim::Stage stage;
    stage.world.start();
    // Here the database gets its error handling from `db_init`, not from a fixture.
    EXPECT_EQ(db_init(stage.world).db_query_insert("birds", {"Dodo"}), no_record);
    stage.run();
    EXPECT_TRUE(stage.device.shows("The table doesn't exists"));
    // Closes the box; the frames after it show that the error has not ended the program.
    stage.device.controls().tap(Key::enter);
    EXPECT_EQ(stage.run(3), runtime::World::Outcome::running);
}

}  // namespace
}  // namespace kestrelan::tabledb
