// The server's database through a crash: the real server process is killed (SIGKILL) while
// players are in the middle of duels, started again on the same file, and every settlement
// a player was told of must be in the ledger. QUENBO_CRASH_ROUNDS sets how many kills
// (default 3).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "WireDuelist.h"
#include "gameserver/Catalogue.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawn so that the server
// inherits the test's environment.
extern char** environ;

namespace {

const std::filesystem::path kServer =
    std::filesystem::path(QUENBO_TEST_BINARY_DIR).parent_path() / "quenbo-gameserver";

// quenbo-gameserver on a free port and a database file, ended with SIGKILL.
class KilledServer {
  public:
    // Spawns the server and blocks until it has printed its first line, from which the port is
    // taken. If any step fails, port() stays 0, which is what the test checks.
    explicit KilledServer(const std::string& db) {
        int ends[2];
        if (pipe(ends) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe. It has no use for the
        // read end, which is closed in it.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{kServer.string(),
                                      "--port",
                                      "0",
                                      "--db",
                                      db,
                                      "--settings",
                                      std::string(QUENBO_SOURCE_DIR) + "/config/settings.json"};
        // argv points into the strings held by args, so args must not change or go away before the
        // spawn. The list has to end in a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number on failure. With pid_ at -1 the read loop and kill()
        // both do nothing.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its write end before reading. Otherwise a child that died
        // without printing a line would never produce end of file, and the read would hang.
        close(ends[1]);
        std::string line;
        char c;
        while (pid_ > 0 && read(ends[0], &c, 1) == 1 && c != '\n') line += c;
        close(ends[0]);
        // The port follows the last colon, so a line ending in ":40000" gives 40000. Colons
        // earlier in the address do no harm.
        const auto colon = line.rfind(':');
        if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos) {
            port_ = std::stoi(line.substr(colon + 1));
        }
    }
    ~KilledServer() { kill(); }
    // waitpid returns only once the process has ended, so the next server never shares the
    // database file with this one. Resetting pid_ makes a second call, such as the destructor's,
    // do nothing.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    int port() const { return port_; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// What a player was told by the server, kept outside the server process so that it outlives the
// kill and can be held against the database.
struct Told {
    std::string uuid;
    gstest::WireDuelist::Settled settled;
};

int rounds() {
    const char* s = std::getenv("QUENBO_CRASH_ROUNDS");
    // Unset, non-numeric, zero and negative values all fall back to 3.
    return s && std::atoi(s) > 0 ? std::atoi(s) : 3;
}

TEST(StoreCrash, EverySettlementToldIsInTheLedgerAfterAKill) {
    ASSERT_TRUE(std::filesystem::exists(kServer)) << "build quenbo-gameserver first";
    // The process id keeps test runs going on at the same time apart. Anything left under the same
    // name is cleared first.
    const auto dir =
        std::filesystem::temp_directory_path() / ("quenbo-crash-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "gameserver.db").string();

    constexpr int kPlayers = 4;
    std::vector<Told> told;
    std::mutex toldMutex;
    for (int round = 0; round < rounds(); ++round) {
        // Each round opens the same file, so from the second round on the server starts on what
        // the previous kill left behind.
        KilledServer server(db);
        ASSERT_GT(server.port(), 0) << "the server did not start on " << db;
        // playing starts at the full count instead of being raised by the threads. The wait below
        // could otherwise see 0 before any thread had run.
        std::atomic<int> settled{0}, playing{kPlayers};
        std::vector<std::thread> players;
        for (int i = 0; i < kPlayers; ++i) {
            players.emplace_back([&, i] {
                // Lowers playing on every way out of the thread, the early return after a failed
                // sign-in included. Without it the wait below could spin forever once all players
                // had given up.
                struct Done {
                    std::atomic<int>& n;
                    ~Done() { --n; }
                } done{playing};
                // Player 2 in round 1 is "CRASH2R1", so each round signs up new accounts while
                // those of earlier rounds stay in the file to be checked.
                const std::string uuid = "CRASH" + std::to_string(i) + "R" + std::to_string(round);
                gstest::WireDuelist p(server.port(), uuid);
                if (!p.signIn()) return;
                // Plays until the server is gone (the first call that fails) or its duels stop
                // settling.
                for (int unsettled = 0; p.failedCalls() == 0 && unsettled < 20;) {
                    if (auto s = p.duel()) {
                        // All player threads append to the one vector, so each append needs the
                        // lock.
                        std::lock_guard lock(toldMutex);
                        told.push_back({p.uuid(), *s});
                        ++settled;
                        unsettled = 0;
                    } else {
                        ++unsettled;
                    }
                }
            });
        }
        // Killed while every player is in the middle of a duel, once enough were settled.
        while (settled < 20 && playing > 0) std::this_thread::yield();
        // The kill must come before the joins, since a player whose duels keep settling stops only
        // when a call fails.
        server.kill();
        for (auto& t : players) t.join();
    }
    { KilledServer again(db); }  // started on what the kill left, and killed once more
    // With nothing recorded, the loop over told would pass without checking anything.
    ASSERT_FALSE(told.empty());

    sqlite3* handle = nullptr;
    // Opened without the create flag, so a missing file is an error and not a new empty database.
    // Write access lets SQLite recover from a journal that the kill left.
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Runs a query and gives the first column of its first row, or nothing when there is no row.
    // bind fills in the parameters before the statement is stepped.
    auto one = [&](const std::string& sql, auto bind) -> std::optional<std::int64_t> {
        sqlite3_stmt* q = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql.c_str(), -1, &q, nullptr), SQLITE_OK) << sql;
        bind(q);
        std::optional<std::int64_t> v;
        if (sqlite3_step(q) == SQLITE_ROW) v = sqlite3_column_int64(q, 0);
        sqlite3_finalize(q);
        return v;
    };
    for (const Told& t : told) {
        const auto byMatch = [&](sqlite3_stmt* q) { sqlite3_bind_int64(q, 1, t.settled.gameId); };
        EXPECT_EQ(one("SELECT count(*) FROM matches WHERE id = ?1 AND state = 'settled'", byMatch),
                  1)
            << "match " << t.settled.gameId << " of " << t.uuid;
        // A match can have several coin rows. The one with the highest id holds the balance after
        // the last step, which must equal the coins the player was told.
        EXPECT_EQ(one("SELECT after FROM ledger WHERE match_id = ?1 AND balance = 'coin' "
                      "ORDER BY id DESC LIMIT 1",
                      byMatch),
                  t.settled.playerCoin)
            << "match " << t.settled.gameId << " of " << t.uuid;
    }
    // Every account's coins are its start plus its ledger rows: no half of a step was kept.
    sqlite3_stmt* q = nullptr;
    // sum over no rows is NULL in SQL, so coalesce turns it into 0 for an account without coin
    // rows.
    ASSERT_EQ(sqlite3_prepare_v2(handle,
                                 "SELECT p.uuid, p.coin, (SELECT coalesce(sum(amount), 0) FROM "
                                 "ledger l WHERE l.player_id = p.id AND l.balance = 'coin') "
                                 "FROM players p",
                                 -1, &q, nullptr),
              SQLITE_OK);
    int accounts = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        ++accounts;
        EXPECT_EQ(sqlite3_column_int64(q, 1),
                  gs::catalogue::kStartCoin + sqlite3_column_int64(q, 2))
            << reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    }
    sqlite3_finalize(q);
    sqlite3_close(handle);
    // Guards against an empty players table, for which the loop above would check nothing.
    EXPECT_GE(accounts, kPlayers);
    std::filesystem::remove_all(dir);
}

}  // namespace
