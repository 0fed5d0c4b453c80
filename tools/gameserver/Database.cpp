/*
 * Opens one SQLite connection and runs SQL on it through prepared statements that are kept for
 * reuse. A Statement takes one from the idle list for its SQL text and hands it back when
 * destroyed, so a list grows past one entry when the same text is in use twice at once.
 * Transaction sends its BEGIN, COMMIT and ROLLBACK down the same path. Both hold references into
 * the Database and must be gone before it is destroyed.
 */
#include "gameserver/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace gs {

namespace {

// SQLite keeps only the latest error of a connection, so this has to run before another call on
// it.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Database::Database(const std::string& path) {
    // Player accounts and tokens: readable by the owner only. SQLite gives its journal the
    // same mode as the file.
    if (path != ":memory:" && !path.empty()) {
        // Creating the file here, before SQLite does, gives it mode 0600 from its first moment.
        // The mode passed to open counts only for a new file, hence the fchmod for one that
        // already exists.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (::fchmod(fd, 0600) != 0) {
                // an existing file we cannot re-mode still opens
            }
            ::close(fd);
        }
    }
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message =
            "cannot open database " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        // A failed open can still leave a handle. It is closed here because the destructor does
        // not run when a constructor throws, and only after the message has been read from it.
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error(message);
    }
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA foreign_keys = ON");
    // One commit is one append to the write-ahead file, synced only at checkpoints.
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = NORMAL");
}

Database::~Database() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, idle] : idle_) {
        for (sqlite3_stmt* s : idle) sqlite3_finalize(s);
    }
    sqlite3_close(db_);
}

void Database::createOnce(const char* schema) {
    if (created_.find(std::string_view(schema)) != created_.end()) return;
    exec(schema);
    // Recorded only after exec succeeded, so a schema that failed is tried again on the next call.
    created_.emplace(schema);
}

sqlite3_stmt* Database::take(std::string_view sql, Idle*& home) {
    auto it = idle_.find(sql);
    if (it == idle_.end()) it = idle_.emplace(std::string(sql), Idle{}).first;
    // The caller keeps this pointer for the statement's whole life. That holds because an
    // unordered_map does not move its elements when it rehashes.
    home = &it->second;
    if (!home->empty()) {
        sqlite3_stmt* s = home->back();
        home->pop_back();
        return s;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        fail(db_, "prepare " + std::string(sql));
    }
    return s;
}

void Database::giveBack(Idle& home, sqlite3_stmt* stmt) {
    // Reset ends the execution but keeps the bound values, so they are cleared separately;
    // otherwise the next user could run with old parameters.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    home.push_back(stmt);
}

void Database::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database: " + message);
    }
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
    stmt_ = db.take(sql, home_);
}

Statement::~Statement() {
    Database::giveBack(*home_, stmt_);
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_.handle(), "bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) fail(db_.handle(), "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view need not outlive this call.
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        fail(db_.handle(), "bind");
    }
    return *this;
}

Statement& Statement::bind(int index, const std::optional<std::string>& value) {
    if (value) return bind(index, std::string_view(*value));
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_.handle(), "bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_.handle(), "step");
}

void Statement::run() {
    step();
    sqlite3_reset(stmt_);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::text(int column) const {
    // The text is fetched before its byte count, so that the count is that of the UTF-8 form. NULL
    // comes back as an empty string; optionalText tells the two apart.
    const auto* p = sqlite3_column_text(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
}

std::optional<std::string> Statement::optionalText(int column) const {
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
    return text(column);
}

Transaction::Transaction(Database& db) : db_(db) {
    Statement(db_, "BEGIN IMMEDIATE").run();
}

Transaction::~Transaction() {
    if (!done_) {
        // A destructor that throws while another exception unwinds would end the program, so a
        // failed rollback is swallowed.
        try {
            Statement(db_, "ROLLBACK").run();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    Statement(db_, "COMMIT").run();
    // Set only once COMMIT has succeeded; if it throws, the destructor still rolls back.
    done_ = true;
}

}  // namespace gs
