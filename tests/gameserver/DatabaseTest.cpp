/*
 * Checks the database layer against real SQLite connections, mostly in memory and once on a file.
 * The subject is what lives on in a connection: its settings, the prepared statements it keeps for
 * reuse, and the schema it has already made. SQLite's own run counters and trace hook show what
 * happened below the wrapper. A statement object hands its prepared statement back when it goes
 * out of scope, so the inner blocks are part of the tests.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gameserver/Database.h"
#include "gameserver/Ledger.h"
#include "gameserver/Store.h"

namespace {

// Declare this before the database that uses it, so the connection is closed before the files are
// deleted. The process id keeps test runs side by side from sharing a file.
struct TempDb {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("quenbo-db-test-" + std::to_string(getpid()) + ".db");
    TempDb() { clear(); }
    ~TempDb() { clear(); }
    void clear() {
        // SQLite may leave these companion files beside the database. Removing one that does not
        // exist is no error.
        for (const char* end : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(path.string() + end);
        }
    }
};

std::string pragma(gs::Database& db, const char* name) {
    // The name is joined into the text because SQLite takes no bound parameter there.
    gs::Statement q(db, std::string("PRAGMA ") + name);
    return q.step() ? q.text(0) : "";
}

// Collects the text of every statement the connection runs.
int traced(unsigned, void* counts, void* stmt, void*) {
    // For this trace event SQLite passes the statement itself as the third argument.
    static_cast<std::vector<std::string>*>(counts)->push_back(
        sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
    return 0;
}

TEST(Database, AFileRunsWriteAheadAndSyncsAtCheckpoints) {
    TempDb file;
    gs::Database db(file.path.string());
    EXPECT_EQ(pragma(db, "journal_mode"), "wal");
    EXPECT_EQ(pragma(db, "synchronous"), "1");  // NORMAL
    EXPECT_EQ(pragma(db, "foreign_keys"), "1");
}

TEST(Database, AStatementIsPreparedOnceAndReused) {
    gs::Store store(":memory:");
    store.createPlayer("0123456789ABCDEF", "Once", "ANDROID", 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.playerByUuid("0123456789ABCDEF"));
    // The connection still holds the statement, run once for each read.
    int runs = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(store.db().handle(), nullptr); s;
         s = sqlite3_next_stmt(store.db().handle(), s)) {
        if (std::string(sqlite3_sql(s)).find("FROM players WHERE uuid") != std::string::npos) {
            // The final 0 reads the counter without resetting it. A statement finalized after its
            // read would be gone from this list along with its runs, and the sum would fall below
            // 3.
            runs += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0);
        }
    }
    EXPECT_EQ(runs, 3);

    // The same text while it is in use gets a statement of its own.
    gs::Statement outer(store.db(), "SELECT 1 UNION ALL SELECT 2");
    ASSERT_TRUE(outer.step());
    {
        gs::Statement inner(store.db(), "SELECT 1 UNION ALL SELECT 2");
        ASSERT_TRUE(inner.step());
        // Moves the inner statement to its second row. If both shared one prepared statement, the
        // outer one would no longer read 1.
        ASSERT_TRUE(inner.step());
        EXPECT_EQ(inner.integer(0), 2);
    }
    EXPECT_EQ(outer.integer(0), 1);
    ASSERT_TRUE(outer.step());
    EXPECT_EQ(outer.integer(0), 2);
}

TEST(Database, ASchemaIsMadeOnceAConnection) {
    gs::Store store(":memory:");
    std::vector<std::string> ran;
    // The hook goes in after the store is built, so its own setup is not counted.
    sqlite3_trace_v2(store.db().handle(), SQLITE_TRACE_STMT, traced, &ran);
    gs::Ledger first(store.db());
    const auto afterFirst = ran.size();
    gs::Ledger second(store.db());
    gs::Ledger third(store.db());
    EXPECT_GT(afterFirst, 0u);
    EXPECT_EQ(ran.size(), afterFirst);
    // The list is destroyed before the store, so the hook must be gone before the connection
    // closes.
    sqlite3_trace_v2(store.db().handle(), 0, nullptr, nullptr);
}

TEST(Database, AStatementGivenBackMidRowsStartsAfresh) {
    gs::Database db(":memory:");
    {
        gs::Statement q(db, "SELECT 1 UNION ALL SELECT 2");
        ASSERT_TRUE(q.step());  // left on its first row
    }
    // The same text takes up the statement left on its first row. Without a reset it would go on
    // to 2.
    gs::Statement again(db, "SELECT 1 UNION ALL SELECT 2");
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.integer(0), 1);

    // Bindings do not outlive the use.
    db.exec("CREATE TABLE t (v INTEGER)");
    gs::Statement(db, "INSERT INTO t (v) VALUES (?1)").bind(1, 7).run();
    // Nothing is bound this time, so SQLite stores NULL. count(*) sees two rows while count(v)
    // skips the NULL and gives 1; a leftover 7 would make it 2.
    gs::Statement(db, "INSERT INTO t (v) VALUES (?1)").run();
    gs::Statement rows(db, "SELECT count(*), count(v) FROM t");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.integer(0), 2);
    EXPECT_EQ(rows.integer(1), 1);
}

}  // namespace
