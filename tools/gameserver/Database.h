#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gs {

// A thin owner of one SQLite connection. Every value goes in through a bound parameter.
// A file database runs in write-ahead mode with synchronous NORMAL: a commit is in the
// write-ahead file before the call answers, so it survives a crash of the server; a power
// loss may take the commits since the last checkpoint, never half of one.
class Database {
  public:
    // ":memory:" or a file path; throws std::runtime_error when the database can't be opened.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const std::string& sql);  // statements without parameters
    // Tables and indexes made with IF NOT EXISTS: run once a connection, a no-op after.
    void createOnce(const char* schema);
    std::int64_t lastInsertId() const;
    int changes() const;

    sqlite3* handle() const { return db_; }

  private:
    friend class Statement;
    // A prepared statement of that text not in use, prepared on first need; given back
    // reset and unbound, for the next use.
    using Idle = std::vector<sqlite3_stmt*>;
    sqlite3_stmt* take(std::string_view sql, Idle*& home);
    static void giveBack(Idle& home, sqlite3_stmt* stmt);

    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Idle, TextHash, std::equal_to<>> idle_;
    std::set<std::string, std::less<>> created_;
};

class Statement {
  public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1.
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const std::string& value) {
        return bind(index, std::string_view(value));
    }
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const std::optional<std::string>& value);

    // True while a row is available; throws on an error.
    bool step();
    void run();  // one step that yields no row

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;

  private:
    Database& db_;
    Database::Idle* home_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// Commits at commit(); rolls back when destroyed before. BEGIN IMMEDIATE: the write lock is
// taken at the start, so two writers never meet half-way.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace gs
