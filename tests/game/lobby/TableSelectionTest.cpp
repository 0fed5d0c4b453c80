/*
 * Checks which tables TableList::fnSelectTables shows for a number of coins, and in which order.
 * The tests build six tables, change a limit, the ids or the length of the list where needed, and
 * compare the ids of the returned rows. The expected rows are the fitting tables plus one
 * neighbour on each side, listed from the last table to the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/GameTable.h"
#include "ui/TableList.h"

namespace {

// Six tables whose limits touch but don't overlap, so one coin count fits one or two tables.
std::vector<std::shared_ptr<GameTable>> sixTables() {
    // Both ends of a range belong to it. Tables 3 and 4 share 10000 to 19999, the one stretch
    // where a coin count fits two tables.
    const double limits[6][2] = {{100, 999},     {1000, 4999},   {5000, 19999},
                                 {10000, 49999}, {50000, 99999}, {100000, 1000000}};
    std::vector<std::shared_ptr<GameTable>> tables;
    for (int i = 0; i < 6; ++i) {
        auto t = std::make_shared<GameTable>();
        t->id = i + 1;
        t->bet = 10.0 * (i + 1);
        t->limit_min = limits[i][0];
        t->limit_max = limits[i][1];
        tables.push_back(t);
    }
    return tables;
}

// Reduces the selection to its ids in the order returned, so a wrong order fails as well as a
// wrong set.
std::vector<int> idsShown(const std::vector<std::shared_ptr<GameTable>>& tables, double coins) {
    std::vector<int> ids;
    for (const auto& t : TableList::fnSelectTables(tables, coins)) ids.push_back(t->id);
    return ids;
}

TEST(TableSelection, ShowsTheFittingTablesRichestFirstBetweenTheirNeighbours) {
    struct Case {
        const char* what;
        double coins;
        std::vector<int> rows;
    };
    // 12000 coins fit tables 3 and 4; adding neighbours 2 and 5 and listing from the top gives 5,
    // 4, 3, 2. At either end of the list one neighbour is absent, so 500 gives 2, 1. When nothing
    // fits, too many coins and NaN included, the rows are those of table 1.
    const std::vector<Case> cases = {
        {"fits 3 and 4", 12000, {5, 4, 3, 2}},     {"fits only 1", 500, {2, 1}},
        {"fits only 6", 500000, {6, 5}},           {"fits only 2", 2000, {3, 2, 1}},
        {"below every minimum", 50, {2, 1}},       {"above every maximum", 2000000, {2, 1}},
        {"not a number", std::nan(""), {2, 1}},    {"exactly the minimum of 5", 50000, {6, 5, 4}},
        {"exactly the maximum of 1", 999, {2, 1}}, {"exactly the maximum of 6", 1000000, {6, 5}},
        {"exactly the minimum of 1", 100, {2, 1}},
    };
    // One set of tables serves all cases, so a selection that changed its input would disturb the
    // cases after it.
    const auto tables = sixTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(idsShown(tables, c.coins), c.rows);
    }
}

TEST(TableSelection, GapBetweenLimitsFallsBackToTheFirstTable) {
    auto tables = sixTables();
    tables[2]->limit_max = 7000;  // nothing fits 7000..9999 now
    EXPECT_EQ(idsShown(tables, 8000), (std::vector<int>{2, 1}));
}

TEST(TableSelection, ShortListsAndIdsThatDoNotRunFromOne) {
    EXPECT_TRUE(TableList::fnSelectTables({}, 1000).empty());

    auto one = sixTables();
    // A lone table has no neighbour and is shown even when the coins don't fit it.
    one.resize(1);
    EXPECT_EQ(idsShown(one, 500), std::vector<int>{1});
    EXPECT_EQ(idsShown(one, 5), std::vector<int>{1});

    // Neighbours are the tables beside in the list, whatever their ids.
    auto odd = sixTables();
    // Ids now run from 11 to 16, so using an id as a place in the list would give wrong rows or
    // read past its end.
    for (auto& t : odd) t->id += 10;
    EXPECT_EQ(idsShown(odd, 12000), (std::vector<int>{15, 14, 13, 12}));
    EXPECT_EQ(idsShown(odd, 500), (std::vector<int>{12, 11}));
    EXPECT_EQ(idsShown(odd, 500000), (std::vector<int>{16, 15}));
}

}  // namespace
