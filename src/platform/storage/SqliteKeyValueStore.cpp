/*
 * Keeps key/value pairs in a map that answers reads, and writes changes through to a SQLite
 * database. Construction opens and checks the file, creates the table in an empty database and
 * loads the rows into the map. set() and clear() change the map first, note the change in pending_
 * or pendingClear_, then call flush(), which writes what is noted in one transaction and forgets
 * it after COMMIT. A null db_ means the map serves alone. The provider checks names, prepares the
 * folder and shares one live store per name.
 */
#include "platform/storage/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/core/Settings.h"
#include "platform/core/Trace.h"

namespace plat {

namespace {

// The whole schema. A file whose schema differs in any way is not ours to write into.
constexpr const char* kTableSql =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value NOT NULL)";
// SQLite makes this index itself for the PRIMARY KEY and stores no SQL text for it, so a proper
// store holds two schema objects: the table and this index.
constexpr const char* kIndexName = "sqlite_autoindex_entries_1";

// Kinds as stored; fixed on disk, independent of the enum's order.
constexpr int kText = 0;
constexpr int kFlag = 1;
constexpr int kInteger = 2;

// Extended result codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT. Codes such as SQLITE_BUSY give false, which keeps a locked
// file from being moved aside.
bool unreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string message(sqlite3* db, int rc) {
    std::string m = sqlite3_errstr(rc);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && m != detail) m += std::string(": ") + detail;
    }
    return m;
}

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr);
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return st_; }

  private:
    sqlite3_stmt* st_ = nullptr;
    int rc_;
};

// Runs a statement to its end, ignoring rows.
int run(sqlite3* db, const char* sql) {
    Statement st(db, sql);
    if (st.prepared() != SQLITE_OK) return st.prepared();
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* st, int col) {
    // The text is fetched before its length: sqlite3_column_text may convert the value, and the
    // byte count then belongs to the converted form. Using the count keeps embedded zero bytes.
    const unsigned char* p = sqlite3_column_text(st, col);
    int n = sqlite3_column_bytes(st, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n))
             : std::string();
}

// lstat does not follow links, so a dangling symbolic link also counts as existing.
bool exists(const std::string& path) {
    struct stat sb;
    return ::lstat(path.c_str(), &sb) == 0;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, std::string name)
    : path_(std::move(path)), name_(std::move(name)) {
    std::string why;
    OpenResult r = openDatabase(why);
    if (r == OpenResult::Unreadable) {
        if (moveAside()) {
            trace("KeyValueStore " + name_ + ": store file could not be read (" + why +
                  "); moved aside to " + movedAside_ + ", starting a fresh store");
            // One retry, on the path that the move has just freed. If this also fails, even as
            // Unreadable, nothing more is moved and the store runs in memory.
            r = openDatabase(why);
        } else {
            trace("KeyValueStore " + name_ + ": store file could not be read (" + why +
                  ") nor moved aside; it is left untouched and the store runs in memory");
            return;
        }
    }
    if (r != OpenResult::Ok) {
        trace("KeyValueStore " + name_ + ": no usable store file (" + why +
              "); the store runs in memory");
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // Last try for changes whose earlier save failed. Without a database nothing was going to be
    // saved, so no loss is traced.
    if (db_ && (!pending_.empty() || pendingClear_) && !flush()) {
        trace("KeyValueStore " + name_ + ": unsaved values lost at close");
    }
    closeDatabase();
}

void SqliteKeyValueStore::closeDatabase() {
    // The _v2 close matters: openDatabase() and loadAll() can get here while a Statement is still
    // in scope. SQLite then puts off the real close until that statement is finalized, where plain
    // sqlite3_close would refuse with SQLITE_BUSY.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Returns Ok with db_ open and values_ loaded, or another result with db_ null, values_ empty and
// why filled in. Unreadable lets the constructor move the file aside; Unavailable leaves it where
// it is.
SqliteKeyValueStore::OpenResult SqliteKeyValueStore::openDatabase(std::string& why) {
    closeDatabase();
    values_.clear();
    if (path_.empty()) {
        why = "no data folder";
        return OpenResult::Unavailable;
    }
    struct stat sb;
    if (::lstat(path_.c_str(), &sb) == 0) {
        // A symbolic link ends up here too, since lstat reports the link itself; moveAside() then
        // renames the link and not its target.
        if (!S_ISREG(sb.st_mode)) {
            why = "not a regular file";
            return OpenResult::Unreadable;
        }
        if ((sb.st_mode & 0777) != 0600) ::chmod(path_.c_str(), 0600);
    } else {
        // Create it ourselves so that it is private from the first byte; an empty file is
        // an empty database.
        int fd = ::open(path_.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
        // EEXIST means that something else made the file after the lstat above; the open below
        // then uses that file.
        if (fd < 0 && errno != EEXIST) {
            why = std::string("cannot create: ") + std::strerror(errno);
            return OpenResult::Unavailable;
        }
        if (fd >= 0) ::close(fd);
    }

    // There is no SQLITE_OPEN_CREATE because the file exists by now. SQLite may set db_ even when
    // opening fails, so the failure path closes it as well.
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    auto fail = [&](int code) {
        // The message has to be read before the close, because its detail belongs to the
        // connection.
        why = message(db_, code);
        closeDatabase();
        values_.clear();
        return unreadable(code) ? OpenResult::Unreadable : OpenResult::Unavailable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    // The file is outside input: no schema-defined code may run while we read or write it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_busy_timeout(db_, 1000);

    // A truncated journal is synced at commit under synchronous=FULL, so a power loss cannot
    // undo a commit (a deleted journal could come back with its directory entry).
    for (const char* pragma :
         {"PRAGMA cell_size_check=ON", "PRAGMA journal_mode=TRUNCATE", "PRAGMA synchronous=FULL"}) {
        if ((rc = run(db_, pragma)) != SQLITE_OK) return fail(rc);
    }
    {
        Statement check(db_, "PRAGMA quick_check");
        if (check.prepared() != SQLITE_OK) return fail(check.prepared());
        // quick_check gives a single row "ok" for a sound file and rows describing problems
        // otherwise, so the first row decides. No row at all is treated as corruption.
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
        if (columnText(check.get(), 0) != "ok") {
            why = "integrity check failed";
            closeDatabase();
            return OpenResult::Unreadable;
        }
    }
    int objects = 0;
    bool table = false, index = false, foreign = false;
    {
        Statement schema(db_, "SELECT type, name, sql FROM sqlite_schema");
        if (schema.prepared() != SQLITE_OK) return fail(schema.prepared());
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            ++objects;
            std::string type = columnText(schema.get(), 0), name = columnText(schema.get(), 1);
            // SQLite keeps the text of the CREATE statement, and it is compared character by
            // character. Even a change of spacing in kTableSql would make existing stores count as
            // foreign and be moved aside.
            if (type == "table" && name == "entries" && columnText(schema.get(), 2) == kTableSql) {
                table = true;
            } else if (type == "index" && name == kIndexName &&
                       sqlite3_column_type(schema.get(), 2) == SQLITE_NULL) {
                index = true;
            } else {
                foreign = true;
            }
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }
    // A new file has 0 objects and passes. The table with its index passes; the pair plus a view
    // sets foreign and fails, and so does a lone table without its index.
    if (foreign || (objects > 0 && !(table && index))) {
        why = "not a store of this app";
        closeDatabase();
        return OpenResult::Unreadable;
    }
    if (objects == 0 && (rc = run(db_, kTableSql)) != SQLITE_OK) return fail(rc);
    return loadAll(why);
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::loadAll(std::string& why) {
    Statement st(db_, "SELECT key, kind, value FROM entries");
    int rc = st.prepared();
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            std::string key = columnText(st.get(), 0);
            int kind = sqlite3_column_int(st.get(), 1);
            int type = sqlite3_column_type(st.get(), 2);
            // The stored kind and SQLite's own type must agree. The value column has no declared
            // type, so SQLite does not convert what is bound: the text "12" comes back as text. A
            // row of kind 2 that holds text is skipped.
            if (kind == kText && type == SQLITE_TEXT) {
                values_.insert_or_assign(key, StoreValue(columnText(st.get(), 2)));
            } else if (kind == kFlag && type == SQLITE_INTEGER) {
                values_.insert_or_assign(key, StoreValue(sqlite3_column_int64(st.get(), 2) != 0));
            } else if (kind == kInteger && type == SQLITE_INTEGER) {
                values_.insert_or_assign(key, StoreValue(sqlite3_column_int64(st.get(), 2)));
            } else {
                // Left on disk as it is; a later save of the key replaces it.
                trace("KeyValueStore " + name_ + ": skipped an entry of unknown form");
            }
        }
        if (rc == SQLITE_DONE) return OpenResult::Ok;
    }
    // Reached with rc from either a failed prepare or a failed step.
    why = message(db_, rc);
    closeDatabase();
    values_.clear();
    return unreadable(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
}

bool SqliteKeyValueStore::moveAside() {
    closeDatabase();
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string target = path_ + ".unreadable-" + std::to_string(stamp);
    // rename() would silently replace an existing target, so a free name is sought first. With
    // stamp 5, "a.sqlite" becomes "a.sqlite.unreadable-5", or "a.sqlite.unreadable-5-1" if that is
    // taken.
    for (int n = 1; exists(target); ++n) {
        target = path_ + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    movedAside_ = target;
    // A journal belongs to its database: keep them together, and never let it replay into
    // the fresh file.
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        std::string from = path_ + companion;
        if (exists(from) && ::rename(from.c_str(), (target + companion).c_str()) != 0) {
            ::unlink(from.c_str());
        }
    }
    return true;
}

SqliteKeyValueStore::Durability SqliteKeyValueStore::durability() const {
    Durability d;
    if (!db_) return d;
    {
        Statement q(db_, "PRAGMA journal_mode");
        if (q.prepared() == SQLITE_OK && sqlite3_step(q.get()) == SQLITE_ROW)
            d.journalMode = columnText(q.get(), 0);
    }
    Statement q(db_, "PRAGMA synchronous");
    if (q.prepared() == SQLITE_OK && sqlite3_step(q.get()) == SQLITE_ROW)
        d.synchronous = sqlite3_column_int(q.get(), 0);
    return d;
}

std::optional<StoreValue> SqliteKeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Keys come in the map's sorted order, and include values not yet on disk.
std::vector<std::string> SqliteKeyValueStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
}

void SqliteKeyValueStore::set(const std::string& key, const StoreValue& value) {
    // Memory and pending_ are updated before the write, so a failed save stays queued. If saving
    // "a" fails and "b" is set later, that flush writes both in one transaction.
    values_.insert_or_assign(key, value);
    pending_.insert(key);
    if (!flush()) {
        trace("KeyValueStore " + name_ + ": save of \"" + key + "\" is kept in memory only");
    }
}

void SqliteKeyValueStore::clear() {
    values_.clear();
    // Queued saves are dropped because the clear outdates them. Keys set after a failed clear are
    // queued anew, and flush() deletes before it inserts, so they survive.
    pending_.clear();
    pendingClear_ = true;
    if (!flush()) trace("KeyValueStore " + name_ + ": clear is kept in memory only");
}

bool SqliteKeyValueStore::flush() {
    if (!db_) return false;
    // IMMEDIATE takes the write lock at once, so another writer is met here, after the busy
    // timeout of 1000 ms, and not halfway through the inserts.
    int rc = run(db_, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && pendingClear_) rc = run(db_, "DELETE FROM entries");
    if (rc == SQLITE_OK) {
        Statement ins(db_, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?, ?, ?)");
        rc = ins.prepared();
        for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
            // The current value is looked up, so a key set twice while queued is written once,
            // with its latest value.
            auto found = values_.find(*it);
            if (found == values_.end()) continue;
            sqlite3_stmt* st = ins.get();
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
            const StoreValue& v = found->second;
            switch (v.kind()) {
                case StoreValue::Kind::Text: {
                    std::string t = v.text();
                    sqlite3_bind_int(st, 2, kText);
                    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because t is
                    // gone by the time of the step below.
                    sqlite3_bind_text(st, 3, t.data(), static_cast<int>(t.size()),
                                      SQLITE_TRANSIENT);
                    break;
                }
                case StoreValue::Kind::Flag:
                    sqlite3_bind_int(st, 2, kFlag);
                    sqlite3_bind_int(st, 3, v.flag() ? 1 : 0);
                    break;
                case StoreValue::Kind::Integer:
                    sqlite3_bind_int(st, 2, kInteger);
                    sqlite3_bind_int64(st, 3, v.integer());
                    break;
            }
            rc = sqlite3_step(st);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        }
    }
    if (rc == SQLITE_OK) rc = run(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        trace("KeyValueStore " + name_ + ": write failed (" + message(db_, rc) + ")");
        // Some errors make SQLite roll back by itself, and a failed BEGIN opens no transaction.
        // Autocommit is on in both cases, and a ROLLBACK would only be another error.
        if (!sqlite3_get_autocommit(db_)) run(db_, "ROLLBACK");
        return false;
    }
    // Forgotten only after COMMIT; on the failure path above, both stay for the next flush().
    pending_.clear();
    pendingClear_ = false;
    return true;
}

SqliteKeyValueStoreProvider::SqliteKeyValueStoreProvider(std::string directory)
    : directory_(std::move(directory)) {}

std::shared_ptr<SqliteKeyValueStoreProvider> SqliteKeyValueStoreProvider::fromSettings(
    const Settings& settings) {
    return std::make_shared<SqliteKeyValueStoreProvider>(settings.path("DATA_DIR").string());
}

std::shared_ptr<KeyValueStore> SqliteKeyValueStoreProvider::open(const std::string& name) {
    bool valid = !name.empty() && name[0] != '.';
    // "a.b" passes, "a/b" fails here on the slash, and ".." has already failed on its first
    // character.
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        valid = valid && ok;
    }
    if (!valid) throw std::invalid_argument("invalid store name");
    // Sharing the live object keeps two holders of a name from working with separate maps. The
    // weak pointer does not keep the store alive: once the last holder lets go, the next open
    // reads the file again.
    if (auto alive = open_[name].lock()) return alive;

    std::string path;
    if (!directory_.empty()) {
        // The error_code overloads report failure without throwing. If the folder cannot be made,
        // creating the file fails later and the store runs in memory.
        std::error_code ec;
        if (!std::filesystem::exists(directory_, ec)) {
            if (std::filesystem::create_directories(directory_, ec)) {
                // Only a folder made here is limited to its owner; an existing one keeps its
                // permissions.
                std::filesystem::permissions(directory_, std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::replace, ec);
            }
        }
        path = directory_ + "/" + fileName(name);
    }
    auto store = std::make_shared<SqliteKeyValueStore>(path, name);
    open_[name] = store;
    return store;
}

}  // namespace plat
