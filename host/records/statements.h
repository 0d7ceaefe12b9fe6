#pragma once
// The statements the records run again and again, listed once: each has a name here and its
// SQL text in statements.cpp, and is prepared once for the life of the connection. Shared by
// the records' own source files only.

#include <cstddef>
#include <vector>

#include "files/result.h"
#include "records/sqlite_handle.h"

namespace zumi::records {

enum class Sql : std::size_t {
    Upsert,
    EntryInfo,
    EntryOf,
    SetCount,
    RemoveEntry,
    RemoveItems,
    RemoveRange,
    RemoveWindowRange,
    RemoveWindow,
    InsertItem,
    PosAscending,
    PosDescending,
    WindowPosAscending,
    WindowPosDescending,
    WindowCount,
    CutCount,
    FirstPartEnd,
    FirstPos,
    NextPos,
    PrevPos,
    ItemsOf,
    WindowItems,
    ItemsBeforeCut,
    ItemsFromCut,
    RowsOf,
    Range,
    RangeCount,
    ArchivedItems,
    AllEntries,
    ReadMeta,
    WriteMeta,
};
inline constexpr std::size_t kStatementCount = static_cast<std::size_t>(Sql::WriteMeta) + 1;

// Every statement of the table, prepared on one connection.
class Statements {
public:
    explicit Statements(Connection& connection);
    // Fails when any statement could not be prepared (a file whose schema is not this one's).
    [[nodiscard]] Status ready() const;
    Statement& operator[](Sql name) { return all_[static_cast<std::size_t>(name)]; }
    Connection& connection() const { return connection_; }

private:
    Connection& connection_;
    std::vector<Statement> all_;
};

// A statement in use: reset on every way out of the scope, so it is ready for the next.
class Using {
public:
    Using(Statements& all, Sql name) : s_(all[name]), connection_(all.connection()) {}
    ~Using() { s_.reset(); }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;
    Statement* operator->() { return &s_; }
    Statement& get() { return s_; }
    // Runs a write (or any statement whose rows are not needed) once, and resets it.
    [[nodiscard]] Status run();
    // What the connection says went wrong, as the failure to answer.
    Failure failure() const;

private:
    Statement& s_;
    Connection& connection_;
};

}  // namespace zumi::records
