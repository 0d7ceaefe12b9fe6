/*
 * Wraps a SQLite connection and its prepared statements so that each handle is released by the
 * object holding it, and failures come back as a Status or a Step. A connection is opened first
 * and statements are prepared on it; a use then binds parameters from index 1, steps, reads
 * columns of the current row from index 0, and resets. A statement that could not be prepared
 * keeps a null handle, which step() answers with Error and reset() ignores.
 */
#include "records/sqlite_handle.h"

#include <sqlite3.h>

#include <utility>

namespace zumi::records {

Connection::~Connection() { close(); }

Status Connection::open(const std::string& path, bool create) {
    close();
    // NOMUTEX turns off SQLite's own locking for this connection, so two threads must not use it
    // at the same time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed; the text is copied before that.
        std::string error = db_ ? sqlite3_errmsg(db_) : "sin memoria";
        close();
        return fail(std::move(error));
    }
    sqlite3_extended_result_codes(db_, 1);
    return done();
}

Status Connection::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return done();
    std::string error = message ? message : lastError();
    sqlite3_free(message);
    return fail(std::move(error));
}

void Connection::waitForLocks(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

std::int64_t Connection::changedRows() const { return db_ ? sqlite3_changes64(db_) : 0; }

std::string Connection::lastError() const { return db_ ? sqlite3_errmsg(db_) : "base de datos cerrada"; }

void Connection::close() {
    // With close_v2, statements not yet finalized keep the connection alive inside SQLite until
    // the last one goes, so either may be destroyed first.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

Statement::Statement(Connection& connection, const char* sql) {
    if (connection.db_) sqlite3_prepare_v3(connection.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

// The source is left null, so its destructor finalizes nothing.
Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: the text is copied, so callers may pass temporaries.
    // An empty view may have no data pointer, which SQLite would store as NULL.
    sqlite3_bind_text64(stmt_, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement& Statement::bind(int index, std::int64_t number) {
    sqlite3_bind_int64(stmt_, index, number);
    return *this;
}

Statement& Statement::bind(int index, double number) {
    sqlite3_bind_double(stmt_, index, number);
    return *this;
}

Statement& Statement::bind(int index, std::optional<double> number) {
    if (number) sqlite3_bind_double(stmt_, index, *number);
    else sqlite3_bind_null(stmt_, index);
    return *this;
}

Statement::Step Statement::step() {
    if (!stmt_) return Step::Error;
    switch (sqlite3_step(stmt_)) {
        case SQLITE_ROW: return Step::Row;
        case SQLITE_DONE: return Step::Done;
        default: return Step::Error;
    }
}

void Statement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // A reset alone keeps the old values; cleared, a parameter left unbound reads as NULL.
    sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string_view Statement::text(int column) const {
    // Asked for before the size, so the byte count is that of the UTF-8 text. The view lasts only
    // until the next step or reset.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string_view();
}

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace zumi::records
