/*
 * Exercises the SQLite store against real files in a temporary folder, mostly by writing in one
 * scope and opening the same path again in the next, so that what is checked came from disk and
 * not from memory. Damage is made from outside, with raw bytes, direct SQLite calls or obstacles
 * in the folder, while no store has the file open, except where a write must fail midway. The
 * fixture collects trace lines, because the store reports its fallbacks there and carries on
 * without throwing.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Trace.h"
#include "platform/storage/SqliteKeyValueStore.h"

namespace fs = std::filesystem;
using plat::SqliteKeyValueStore;
using plat::SqliteKeyValueStoreProvider;
using plat::StoreValue;

namespace {

class SqliteStore : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer; tmpl then
        // holds the real folder name.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        path = dir + "/LocalSave.sqlite";
        plat::setTraceSink([this](const std::string& l) { traces.push_back(l); });
    }
    void TearDown() override {
        // The sink captured this fixture, so it must be taken out before the fixture is destroyed.
        plat::setTraceSink(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool traced(const std::string& part) const {
        for (const auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string readFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void writeFile(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    std::string dir, path;
    std::vector<std::string> traces;
};

TEST_F(SqliteStore, ValuesKeepTheirTypeAcrossReopen) {
    // The length is given because the text contains a zero byte: built from the bare literal, the
    // string would stop after "A1B2".
    const std::string text("A1B2\0tail \xe4\xb8\xad", 12);
    {
        SqliteKeyValueStore s(path, "LocalSave");
        ASSERT_TRUE(s.persistent());
        EXPECT_FALSE(s.get("UUID").has_value());
        s.set("UUID", text);
        s.set("MUSIC_MUTE", true);
        s.set("SOUND_MUTE", false);
        // The smallest 32-bit integer, written as a subtraction because 2147483648 doesn't fit an
        // int and the literal would get a wider type.
        s.set("refill_pause_time", -2147483647 - 1);
        s.set("big", std::int64_t{1} << 40);
        // The same key changes from text to integer, so the second save has to replace the type
        // along with the value.
        s.set("changes", "text first");
        s.set("changes", 7);
        s.set("empty", "");
    }
    SqliteKeyValueStore s(path, "LocalSave");
    EXPECT_EQ(s.get("UUID"), StoreValue(text));
    EXPECT_EQ(s.get("MUSIC_MUTE"), StoreValue(true));
    // A flag must come back as a flag and not as the integer 0.
    EXPECT_TRUE(s.get("SOUND_MUTE")->isFlag());
    EXPECT_FALSE(s.get("SOUND_MUTE")->flag());
    EXPECT_EQ(s.get("refill_pause_time"), StoreValue(-2147483647 - 1));
    EXPECT_EQ(s.get("big")->integer(), std::int64_t{1} << 40);
    EXPECT_EQ(s.get("changes"), StoreValue(7));
    EXPECT_EQ(s.get("empty"), StoreValue(""));
    EXPECT_FALSE(s.get("absent").has_value());
    EXPECT_TRUE(traces.empty());
}

TEST_F(SqliteStore, ClearSurvivesReopen) {
    {
        SqliteKeyValueStore s(path, "LocalSave");
        s.set("a", 1);
        s.clear();
        s.set("b", 2);
    }
    SqliteKeyValueStore s(path, "LocalSave");
    EXPECT_EQ(s.keys(), std::vector<std::string>{"b"});
}

TEST_F(SqliteStore, FileIsPrivateEvenWhenItWasNot) {
    { SqliteKeyValueStore s(path, "LocalSave"); }
    struct stat sb;
    ASSERT_EQ(::stat(path.c_str(), &sb), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
    ::chmod(path.c_str(), 0644);
    { SqliteKeyValueStore s(path, "LocalSave"); }
    ASSERT_EQ(::stat(path.c_str(), &sb), 0);
    // The file had been opened up to 0644 in between; opening the store has to tighten an existing
    // file, not just create new ones privately.
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
}

// What another program or a damaged disk may leave at the store's path.
void garbageBytes(const std::string& p) {
    std::string g;
    // A fixed pattern, so each run sees the same bytes. It begins with a zero byte and therefore
    // can't be taken for an SQLite header.
    for (int i = 0; i < 5000; ++i) g.push_back(static_cast<char>((i * 7919) % 251));
    std::ofstream(p, std::ios::binary) << g;
}
void foreignDatabase(const std::string& p) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    // A healthy SQLite file, but with another program's table: being readable as a database isn't
    // enough to be accepted as a store.
    sqlite3_exec(db, "CREATE TABLE accounts(id INTEGER, secret TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
void truncatedStore(const std::string& p) {
    {
        SqliteKeyValueStore s(p, "LocalSave");
        for (int i = 0; i < 300; ++i) s.set("key" + std::to_string(i), std::string(200, 'x'));
    }
    // The 300 values alone take 60000 bytes. Cutting the file to 4196 keeps its header, so the
    // damage lies behind a beginning that looks right.
    fs::resize_file(p, 4096 + 100);
}
void directoryInTheWay(const std::string& p) {
    fs::create_directory(p);
}

TEST_F(SqliteStore, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        void (*make)(const std::string&);
    } cases[] = {{"garbage", garbageBytes},
                 {"foreign database", foreignDatabase},
                 {"truncated store", truncatedStore},
                 {"directory", directoryInTheWay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case in an empty folder, so a file moved aside by the case before can't
        // influence this one.
        fs::remove_all(dir);
        fs::create_directory(dir);
        traces.clear();
        c.make(path);
        bool wasFile = fs::is_regular_file(path);
        // Read before the store opens, since opening moves the file away. A directory has no bytes
        // to compare, hence wasFile.
        std::string before = wasFile ? readFile(path) : "";
        std::string moved;
        {
            SqliteKeyValueStore s(path, "LocalSave");
            ASSERT_TRUE(s.persistent());
            moved = s.movedAsideTo();
            ASSERT_FALSE(moved.empty());
            EXPECT_TRUE(s.keys().empty());
            EXPECT_TRUE(traced("moved aside"));
            s.set("FIRST_SIGN_IN", "FIRST_SIGN_IN");
        }
        if (wasFile) {
            EXPECT_EQ(readFile(moved), before) << "the old file is kept as it was";
        }
        // The second open must accept the fresh store; moving it aside again would lose the value
        // just saved.
        SqliteKeyValueStore again(path, "LocalSave");
        EXPECT_TRUE(again.movedAsideTo().empty());
        EXPECT_EQ(again.get("FIRST_SIGN_IN"), StoreValue("FIRST_SIGN_IN"));
    }
}

TEST_F(SqliteStore, EntryOfUnknownFormIsSkippedAndTheRestRead) {
    {
        SqliteKeyValueStore s(path, "LocalSave");
        s.set("good", 5);
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Written behind the store's back after it was closed: one row has a 9 in its second column,
    // the other pairs a 1 there with a text. Both must be skipped without the whole file being
    // moved aside.
    sqlite3_exec(db,
                 "INSERT INTO entries VALUES('badkind', 9, 1);"
                 "INSERT INTO entries VALUES('badflag', 1, 'yes')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    SqliteKeyValueStore s(path, "LocalSave");
    EXPECT_TRUE(s.movedAsideTo().empty());
    EXPECT_EQ(s.keys(), std::vector<std::string>{"good"});
    EXPECT_TRUE(traced("unknown form"));
}

TEST_F(SqliteStore, UnusableFolderRunsInMemoryWithoutTouchingAnything) {
    writeFile(dir + "/notafolder", "keep me");
    // The parent of this path is a regular file, so it fails as a folder whatever rights the test
    // runs with, root included.
    SqliteKeyValueStore s(dir + "/notafolder/LocalSave.sqlite", "LocalSave");
    EXPECT_FALSE(s.persistent());
    EXPECT_TRUE(traced("runs in memory"));
    s.set("UUID", "0123456789ABCDEF");
    EXPECT_EQ(s.get("UUID"), StoreValue("0123456789ABCDEF"));
    EXPECT_TRUE(traced("kept in memory"));
    EXPECT_EQ(readFile(dir + "/notafolder"), "keep me");
}

TEST_F(SqliteStore, FailedWriteIsTracedKeptInMemoryAndRetriedWithTheNextSave) {
    {
        SqliteKeyValueStore s(path, "LocalSave");
        s.set("before", 1);
        // The journal stays on disk between saves, so it has to go before a directory can take its
        // name.
        fs::remove(path + "-journal");
        fs::create_directory(path + "-journal");  // the journal can no longer be created
        traces.clear();
        s.set("UUID", "0123456789ABCDEF");
        EXPECT_TRUE(traced("kept in memory only"));
        // The trace about the failed save may not quote the value.
        for (const auto& t : traces) EXPECT_EQ(t.find("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(s.get("UUID"), StoreValue("0123456789ABCDEF"));
        EXPECT_EQ(s.get("before"), StoreValue(1));
        fs::remove(path + "-journal");
        // With the obstacle gone, this save must also carry the UUID that was held back. The
        // reopen below proves that both reached the file.
        s.set("after", 2);
    }
    SqliteKeyValueStore s(path, "LocalSave");
    EXPECT_EQ(s.get("UUID"), StoreValue("0123456789ABCDEF"));
    EXPECT_EQ(s.get("after"), StoreValue(2));
}

// A killed writer cannot show a missing sync (the page cache outlives the process), so the
// settings a power loss needs are read back: a journal that is kept and truncated at commit,
// and synchronous=FULL, on a store opened the way the app opens its own.
TEST_F(SqliteStore, RunsWithATruncatedJournalAndFullSync) {
    SqliteKeyValueStoreProvider provider(dir);
    auto opened = provider.open("LocalSave");
    // The provider hands out the general store type, and durability() is reached through the
    // SQLite one.
    auto* store = dynamic_cast<SqliteKeyValueStore*>(opened.get());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->persistent());
    // One save is needed first, or there would be no journal file to look at below.
    store->set("UUID", std::string("0123456789ABCDEF"));
    const auto d = store->durability();
    EXPECT_EQ(d.journalMode, "truncate");
    EXPECT_EQ(d.synchronous, 2) << "FULL";
    // The journal of the save is there, emptied, as truncate mode leaves it.
    std::error_code ec;
    EXPECT_TRUE(fs::exists(path + "-journal"));
    // With an error code, file_size returns a huge value for a missing file where it would
    // otherwise throw, so the check fails and the test goes on.
    EXPECT_EQ(fs::file_size(path + "-journal", ec), 0u);

    writeFile(dir + "/notafolder", "");
    SqliteKeyValueStore memoryOnly(dir + "/notafolder/LocalSave.sqlite", "LocalSave");
    EXPECT_FALSE(memoryOnly.persistent());
    EXPECT_EQ(memoryOnly.durability().journalMode, "");
    // Without a database there is nothing to read back, which is reported as an empty mode and -1.
    EXPECT_EQ(memoryOnly.durability().synchronous, -1);
}

TEST_F(SqliteStore, KilledWriterLeavesEveryCompletedSave) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        plat::setTraceSink([](const std::string&) {});
        {
            SqliteKeyValueStore s(path, "LocalSave");
            // Far more rounds than the 40 the parent waits for, so the kill should find the writer
            // still at work.
            for (int i = 0; i < 100000; ++i) {
                s.set("k" + std::to_string(i), i);
                s.set("last", i);
                // Sent after both saves have returned, so a number in the pipe vouches for them. A
                // record this small is written to a pipe whole, so a kill can't split it.
                if (::write(fds[1], &i, sizeof i) != sizeof i) break;
            }
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent reads until number 40 has arrived, kills the child, then drains the pipe, because
    // numbers sent before the kill count too. That last loop ends because the parent closed its
    // own write end and the child's closed with its death.
    int last = -1, v = 0;
    while (last < 40 && ::read(fds[0], &v, sizeof v) == sizeof v) last = v;
    ::kill(pid, SIGKILL);
    while (::read(fds[0], &v, sizeof v) == sizeof v) last = v;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_GE(last, 40);

    SqliteKeyValueStore s(path, "LocalSave");
    ASSERT_TRUE(s.persistent());
    EXPECT_TRUE(s.movedAsideTo().empty());
    for (int i = 0; i <= last; ++i) ASSERT_EQ(s.get("k" + std::to_string(i)), StoreValue(i)) << i;
    ASSERT_TRUE(s.get("last").has_value());
    // The child may have saved a newer number and been killed before sending it, so the stored
    // value can be ahead of the last one read.
    EXPECT_GE(s.get("last")->integer(), last);
}

TEST_F(SqliteStore, ProviderGivesOneStorePerNameInItsFolder) {
    // The folder doesn't exist yet; the provider has to create it.
    SqliteKeyValueStoreProvider provider(dir + "/data");
    auto a = provider.open("LocalSave");
    // Compares the pointers: asking twice for a name gives the same store, not a second one on the
    // same file.
    EXPECT_EQ(provider.open("LocalSave"), a);
    a->set("x", true);
    EXPECT_TRUE(fs::exists(dir + "/data/LocalSave.sqlite"));
    EXPECT_NE(provider.open("Other"), a);
    // The name becomes part of a file name, so one that is empty, climbs out, names a subfolder,
    // starts with a dot or contains a space is refused.
    for (const char* bad : {"", "../up", "a/b", ".hidden", "sp ace"}) {
        EXPECT_THROW(provider.open(bad), std::invalid_argument) << bad;
    }
}

TEST_F(SqliteStore, ProviderWithoutFolderKeepsValuesForTheRun) {
    // An empty folder name selects a store that works in memory, with the same interface.
    SqliteKeyValueStoreProvider provider("");
    auto s = provider.open("LocalSave");
    s->set("APP_RATE", true);
    EXPECT_EQ(s->get("APP_RATE"), StoreValue(true));
}

}  // namespace
