#pragma once
// Thin RAII wrappers over the SQLite C API: one connection, prepared statements with bound
// parameters only. Errors come back as texts; nothing here throws.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zumi::records {

class Statement;

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens (and with `create`, creates) the file. Answers the error text on failure.
    [[nodiscard]] std::optional<std::string> open(const std::string& path, bool create);
    sqlite3* get() const { return db_; }
    // Runs statements that take no parameters (schema, pragmas, transactions).
    [[nodiscard]] std::optional<std::string> exec(const char* sql);
    std::string lastError() const;
    void close();

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(Connection& connection, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return stmt_ != nullptr; }
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t number);
    Statement& bind(int index, double number);
    // A missing value binds NULL.
    Statement& bind(int index, std::optional<double> number);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Resets the statement and clears its bindings for the next use.
    void reset();
    std::int64_t integer(int column) const;
    std::string_view text(int column) const;
    double real(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace zumi::records
