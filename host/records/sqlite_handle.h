#pragma once
// Thin RAII wrappers over the SQLite C API: one connection, prepared statements with bound
// parameters only. Errors come back as a Status; nothing here throws. SQLite's own types stay
// behind these two classes: only their source file sees its header.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zumi::records {

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens (and with `create`, creates) the file.
    [[nodiscard]] Status open(const std::string& path, bool create);
    // Runs statements that take no parameters (schema, pragmas, transactions).
    [[nodiscard]] Status exec(const char* sql);
    // How long a statement waits for another connection's lock before it fails.
    void waitForLocks(int milliseconds);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    std::int64_t changedRows() const;
    std::string lastError() const;
    void close();

private:
    friend class Statement;
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    enum class Step { Row, Done, Error };

    Statement(Connection& connection, const char* sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    bool prepared() const { return stmt_ != nullptr; }
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t number);
    Statement& bind(int index, double number);
    // A missing value binds NULL.
    Statement& bind(int index, std::optional<double> number);
    Step step();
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
