#pragma once
#include <map>
#include <set>

#include "platform/storage/KeyValueStore.h"

struct sqlite3;

namespace plat {

class Settings;

// A store in one SQLite database file. Every set() runs in its own transaction with
// synchronous=FULL, so a save is on disk when it returns and a crash leaves the last
// completed save. Values are also held in memory: an I/O error on save is traced, the
// value stays readable for the run and is written again with the next save.
// A file that cannot be read as a store is renamed aside (never overwritten) and a fresh
// store starts; a file that is merely locked or unreachable is left alone and the store
// runs in memory. Nothing here throws after construction.
class SqliteKeyValueStore : public KeyValueStore {
  public:
    // name is for trace lines only.
    SqliteKeyValueStore(std::string path, std::string name);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::optional<StoreValue> get(const std::string& key) const override;
    void set(const std::string& key, const StoreValue& value) override;
    void clear() override;
    std::vector<std::string> keys() const override;

    // False when the store runs in memory only (no usable file).
    bool persistent() const { return db_ != nullptr; }
    // Where an unreadable file was moved; empty when nothing was moved.
    const std::string& movedAsideTo() const { return movedAside_; }

    // What the open connection runs with, as SQLite reads it back: the journal mode in
    // lower case and the synchronous level (2 is FULL). Empty and -1 in memory only.
    struct Durability {
        std::string journalMode;
        int synchronous = -1;
    };
    Durability durability() const;

  private:
    enum class OpenResult { Ok, Unreadable, Unavailable };
    OpenResult openDatabase(std::string& why);
    OpenResult loadAll(std::string& why);
    bool moveAside();
    void closeDatabase();
    bool flush();

    std::string path_;
    std::string name_;
    sqlite3* db_ = nullptr;
    std::map<std::string, StoreValue> values_;
    std::set<std::string> pending_;  // saved in memory, not yet on disk
    bool pendingClear_ = false;
    std::string movedAside_;
};

// One database file per store name, "<directory>/<name>.sqlite", mode 0600.
class SqliteKeyValueStoreProvider : public KeyValueStoreProvider {
  public:
    // An empty directory gives stores that live in memory only.
    explicit SqliteKeyValueStoreProvider(std::string directory);
    // In the settings' data folder ("DATA_DIR").
    static std::shared_ptr<SqliteKeyValueStoreProvider> fromSettings(const Settings& settings);
    // Names are letters, digits, '_', '-' and '.', not starting with '.'; others throw
    // std::invalid_argument (they would make a path).
    std::shared_ptr<KeyValueStore> open(const std::string& name) override;

    static std::string fileName(const std::string& name) { return name + ".sqlite"; }

  private:
    std::string directory_;
    std::map<std::string, std::weak_ptr<KeyValueStore>> open_;
};

}  // namespace plat
