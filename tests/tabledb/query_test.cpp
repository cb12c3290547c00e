/*
 * Runs queries against the five birds and checks which records they find, in what order, and what
 * they change. A query is first put together from a statement and its clauses, and reads the
 * database when `run` executes it, so one query can be run repeatedly. Results are mostly compared
 * as a line of names, which shows both choice and order. Expected values follow from the fixture's
 * rows, so a change to a bird there reaches many of these tests.
 */
#include "tabledb/query.hpp"

#include <set>

#include "birds.hpp"

namespace kestrelan::tabledb {
namespace {

class Queries : public Birds {
protected:
    static Query names() { return db_query_select("birds", "name"); }
    QueryResult run(const Query& query) { return db_query_exec(db, query, random); }

    /// The first field of each record found, each followed by a blank.
    std::string found(const Query& query) {
        // Nothing found gives an empty text.
        std::string text;
        for (const Row& row : run(query).rows) text += row.front().text() + " ";
        return text;
    }
};

TEST_F(Queries, SelectAnswersTheFieldsAsked) {
    // Without a list of fields the whole row comes back, id first; with one, the order asked is
    // kept and a field may come twice.
    EXPECT_EQ(run(db_query_select("birds")).rows.at(1), (Row{2, "Wren", 7, 2}));
    EXPECT_EQ(run(db_query_select("birds", "eggs,name,eggs")).rows.at(1), (Row{7, "Wren", 7}));
}

TEST_F(Queries, WhereComparesNumbersAsNumbersAndTextsAsTexts) {
    // With several fields a record must pass on each of them. "Not equal" to 5,2 therefore drops
    // Kestrel for its 5 eggs and Wren for its home 2. "Between" includes both bounds and finds
    // nothing when one is missing, while no fields or no operation keeps everything.
    const struct {
        WhereOperation operation;
        std::string_view fields, arguments, kept;
    } cases[] = {
        {db_op_eq, "eggs,home", "5,2", "Crow "},
        {db_op_neq, "eggs,home", "5,2", "Owl Swift "},
        {db_op_lt, "eggs", "10", "Kestrel Wren Owl Swift Crow "},
        {db_op_gt, "eggs,home", "3,1", "Wren Crow "},
        {db_op_lt, "name", "Owl", "Kestrel Crow "},
        {db_op_between, "eggs", "3,5", "Kestrel Owl Crow "},
        {db_op_between, "eggs", "3", ""},
        {db_op_eq, "", "", "Kestrel Wren Owl Swift Crow "},
        {db_op_eq, "name", "Dodo", ""},
        {nullptr, "", "", "Kestrel Wren Owl Swift Crow "},
    };
    Query query = names();
    for (const auto& test : cases) {
        // The same query gets one condition after another, and they don't add up: after Dodo has
        // found nothing, the last case finds all five again.
        EXPECT_EQ(found(query.db_cl_where(test.operation, test.fields, test.arguments)), test.kept)
            << test.fields << " against " << test.arguments;
    }
}

TEST_F(Queries, OnlyTakesLiveIdsInItsOwnOrder) {
    db.db_record_delete("birds", 3);
    Query query = names();
    // Deleted id 3 and unknown id 99 are passed over, and Crow comes before Wren as listed.
    EXPECT_EQ(found(query.db_cl_only("5,3,99,2")), "Crow Wren ");
    // An empty list allows no record, whereas no list at all lifts the restriction.
    EXPECT_EQ(found(query.db_cl_only(std::vector<RecordId>{})), "");
    EXPECT_EQ(found(query.db_cl_only(std::nullopt)), "Kestrel Wren Swift Crow ");
}

TEST_F(Queries, LimitsApplyAfterWhereAndAfterAStableSort) {
    // The first number is how many to take and the second how many to skip. Taking 0 means no
    // bound, and skipping past the end finds nothing.
    EXPECT_EQ(found(names().db_cl_limit(2, 1)), "Wren Owl ");
    EXPECT_EQ(found(names().db_cl_limit(0, 3)), "Swift Crow ");
    EXPECT_EQ(found(names().db_cl_limit(2, 9)), "");
    // Four birds have fewer than 6 eggs: Kestrel, Owl, Swift and Crow. Kestrel is skipped and the
    // next two are taken.
    EXPECT_EQ(found(names().db_cl_where(db_op_lt, "eggs", "6").db_cl_limit(2, 1)), "Owl Swift ");
    // A direction other than the known ones sorts upwards. Kestrel and Crow tie at 5 eggs and keep
    // their table order, in the downward sort below as well.
    EXPECT_EQ(found(names().db_cl_sort("eggs", "any")), "Swift Owl Kestrel Crow Wren ");
    EXPECT_EQ(found(names().db_cl_sort("eggs", "DESC").db_cl_limit(3, 1)), "Kestrel Crow Owl ");
}

TEST_F(Queries, ARandomSortIsNewAtEveryRun) {
    const Query three = names().db_cl_only("1,2,3").db_cl_sort("RAND");
    const Query one = names().db_cl_sort("RAND").db_cl_limit(1);
    std::set<std::string> orders;
    std::set<std::string> picks;
    // Three records have 6 orders. With 200 runs the chance of missing a given one is (5/6)^200,
    // far below one in a billion.
    for (int i = 0; i < 200; ++i) {
        orders.insert(found(three));
        picks.insert(found(one));
    }
    EXPECT_EQ(orders.size(), 6);
    // The limit of one is applied after the shuffle, or the same bird would come up every time.
    EXPECT_EQ(picks.size(), 5);
}

TEST_F(Queries, UpdateTakesItsValuesOneByOneOrAsALine) {
    // As many values as fields: each is taken whole, so the comma stays in the name, and the text
    // "9" becomes a number.
    EXPECT_EQ(run(db_query_update("birds", "name,eggs", {"Tit, blue", "9"}).db_cl_only("1,2")).changed, 2);
    // One value for two fields is split as a CSV line, and needs quotes round a name with a comma.
    // One value for one field, as in the next query, is not split.
    run(db_query_update("birds", "name,eggs", {"\"Tit, great\",8"}).db_cl_only("3"));
    run(db_query_update("birds", "name", {"Tit, coal"}).db_cl_only("4"));
    EXPECT_EQ(run(db_query_select("birds", "name,eggs")).rows,
              (Grid{{"Tit, blue", 9}, {"Tit, blue", 9}, {"Tit, great", 8}, {"Tit, coal", 2}, {"Crow", 5}}));
}

TEST_F(Queries, DeleteClosesTheGapsAndCountsARecordOnce) {
    EXPECT_EQ(run(db_query_delete("birds").db_cl_only("4,2,4")).changed, 2);
    EXPECT_EQ(found(names()), "Kestrel Owl Crow ");
    // Crow has moved up from the fifth row to the third, but its id still leads to it.
    EXPECT_EQ(db.db_record_get("birds", 5, "name"), "Crow");
    EXPECT_EQ(run(db_query_delete("birds")).changed, 3);
    // Deleting every record by query doesn't start the ids afresh, unlike clearing the table.
    EXPECT_EQ(db.db_query_insert("birds", {"Rook,4,1"}), 6);
}

TEST_F(Queries, CalcGivesOneFigure) {
    const std::pair<std::string_view, Value> cases[] = {{"count", 5}, {"sum", 22}, {"mean", 4.4},
                                                        {"min", 2},   {"max", 7},  {"median", "undefined"}};
    // An unknown operation answers with the text "undefined" rather than an error. Over no records
    // every operation, even a count, gives no value.
    for (const auto& [operation, figure] : cases) {
        EXPECT_EQ(run(db_query_calc("birds", operation, "eggs")).figure, figure) << operation;
        EXPECT_EQ(run(db_query_calc("birds", operation, "eggs").db_cl_only("99")).figure, Value()) << operation;
    }

    const Query page = names().db_cl_sort("eggs").db_cl_limit(2);  // A calc does not sort.
    // Without the flag the limit holds, and the first two rows of the table give 5 + 7 = 12;
    // sorted, they would give 2 + 3. With the flag the limit is ignored and the sum is 22.
    EXPECT_EQ(db_query_calc(db, page, "sum", "eggs", false, random), 12);
    EXPECT_EQ(db_query_calc(db, page, "sum", "eggs", true, random), 22);
}

TEST_F(Queries, AJoinKeepsRecordsThatHaveNoPartner) {
    db.db_table_create("homes", "name");
    db.db_query_insert("homes", {"Tower"});
    db.db_query_insert("homes", {"Hedge"});

    // `home` holds the id of a record in `homes`. Wren's 2 is Hedge, but Swift's 9 has no record
    // there, so the joined field has no value.
    EXPECT_EQ(run(db_query_select("birds", "birds.name,homes.name").db_cl_join("homes", "home").db_cl_only("2,4")).rows,
              (Grid{{"Wren", "Hedge"}, {"Swift", Value()}}));
    run(db_query_update("birds", "eggs", {0}).db_cl_join("homes", "home").db_cl_where(db_op_eq, "homes.name", "Tower"));
    EXPECT_EQ(found(names().db_cl_where(db_op_eq, "eggs", "0")), "Kestrel Owl ");
    // The joined rows must not stay behind as a table of their own.
    EXPECT_EQ(db.tables().size(), 2);
}

TEST_F(Queries, OneThatCannotRunSaysSoAndChangesNothing) {
    const Database::Tables before = db.tables();
    // The causes are a missing statement, an unknown table or column in each kind of clause, a
    // write to the id, and one value for two fields. The check of the last error below relies on
    // the order, so a new case belongs before the final one.
    for (const Query& query : {
             db_query_init(),
             db_query_delete("fish"),
             db_query_delete("birds").db_cl_where(db_op_eq, "colour", "red"),
             db_query_delete("birds").db_cl_sort("colour"),
             db_query_delete("birds").db_cl_join("fish", "home"),
             db_query_select("birds", "name,colour"),
             db_query_calc("birds", "sum", "colour"),
             db_query_update("birds", "eggs,id", {1, 1}),
             db_query_update("birds", "name,eggs", {"Dodo"}),
         }) {
        EXPECT_FALSE(run(query).ok);
    }
    EXPECT_EQ(db.tables(), before);
    EXPECT_EQ(errors.back(), "fatal: db_query_update: the number of fields doesn't match the number of values");
}

}  // namespace
}  // namespace kestrelan::tabledb
