/*
 * Keeps the SQL for the records' entries, list items and metadata in one table and prepares all of
 * it on a single connection. The table follows the order of the Sql names, so a name converts
 * straight to an index, and a compile-time check holds that order. Preparing happens in the
 * constructor, which cannot answer a failure, so ready() has to be asked before the statements are
 * used. A Using then borrows one statement, and its run() serves those whose rows are not needed.
 */
#include "records/statements.h"

#include <array>
#include <utility>

namespace zumi::records {

namespace {

// The elements of a list in the page's working window, as positions: without `ts`, with a
// `ts` on or after ?2, or written by the page itself with an older one.
#define WINDOW_POSITIONS                                                                   \
    "SELECT pos FROM items WHERE key = ?1 AND ts IS NULL "                                 \
    "UNION ALL SELECT pos FROM items WHERE key = ?1 AND ts >= ?2 "                         \
    "UNION ALL SELECT pos FROM items INDEXED BY items_held WHERE key = ?1 AND held = 1 AND ts < ?2"
// The same window as a condition on one row, for statements that already narrow the rows by key or
// position. Both forms read the window's start from ?2, so a cut or an offset takes ?3 or later.
// With ?2 = 100, a row with ts 100 or none is inside, and one with ts 99 only if held is 1. The
// three parts of the position list never overlap, so UNION ALL repeats no row.
#define IN_WINDOW "(ts IS NULL OR ts >= ?2 OR held = 1)"

// The name serves only the order check; preparing reads just the text. Range, in the table below,
// pages from newest to oldest, with ties in ascending position, and resumes after the row given by
// ?4 and ?5: after ts 50 at position 3 come the rows of ts 50 from position 4 on, then those with
// a smaller ts. The bounds of RemoveRange are both exclusive, so the rows at ?2 and ?3 stay.
struct Entry {
    Sql name;
    const char* text;
};

// In the order of Sql, which the check below holds it to.
constexpr std::array<Entry, kStatementCount> kTable{{
    {Sql::Upsert,
     "INSERT INTO entries(key, kind, text, count) VALUES(?1, ?2, ?3, ?4) "
     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, text = excluded.text, count = excluded.count"},
    {Sql::EntryInfo, "SELECT kind, count FROM entries WHERE key = ?1"},
    {Sql::EntryOf, "SELECT kind, text FROM entries WHERE key = ?1"},
    {Sql::SetCount, "UPDATE entries SET count = ?2 WHERE key = ?1"},
    {Sql::RemoveEntry, "DELETE FROM entries WHERE key = ?1"},
    {Sql::RemoveItems, "DELETE FROM items WHERE key = ?1"},
    {Sql::RemoveRange, "DELETE FROM items WHERE key = ?1 AND pos > ?2 AND pos < ?3"},
    {Sql::RemoveWindowRange,
     "DELETE FROM items WHERE key = ?1 AND pos > ?3 AND pos < ?4 AND pos < ?5 AND " IN_WINDOW},
    {Sql::RemoveWindow, "DELETE FROM items WHERE key = ?1 AND pos < ?3 AND " IN_WINDOW},
    {Sql::InsertItem, "INSERT INTO items(key, pos, text, ts, held) VALUES(?1, ?2, ?3, ?4, ?5)"},
    {Sql::PosAscending, "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 ORDER BY pos LIMIT 1 OFFSET ?2"},
    {Sql::PosDescending,
     "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 ORDER BY pos DESC LIMIT 1 OFFSET ?2"},
    {Sql::WindowPosAscending,
     "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 AND pos < ?4 AND " IN_WINDOW
     " ORDER BY pos LIMIT 1 OFFSET ?3"},
    {Sql::WindowPosDescending,
     "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 AND pos < ?4 AND " IN_WINDOW
     " ORDER BY pos DESC LIMIT 1 OFFSET ?3"},
    {Sql::WindowCount,
     "SELECT (SELECT count(*) FROM items WHERE key = ?1 AND ts IS NULL) + "
     "(SELECT count(*) FROM items WHERE key = ?1 AND ts >= ?2) + "
     "(SELECT count(*) FROM items INDEXED BY items_held WHERE key = ?1 AND held = 1 AND ts < ?2)"},
    // A first part lies at the front of its list: read from there up to its cut.
    {Sql::CutCount, "SELECT count(*) FROM items INDEXED BY items_orden WHERE key = ?1 AND pos < ?3 AND " IN_WINDOW},
    {Sql::FirstPartEnd,
     "SELECT max(pos) FROM (SELECT pos FROM items WHERE key = ?1 AND ts IS NULL "
     "UNION ALL SELECT pos FROM items WHERE key = ?1 AND ts >= ?2 "
     "UNION ALL SELECT pos FROM items INDEXED BY items_held WHERE key = ?1 AND held = 1)"},
    {Sql::FirstPos, "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 ORDER BY pos LIMIT 1"},
    {Sql::NextPos, "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 AND pos > ?2 ORDER BY pos LIMIT 1"},
    {Sql::PrevPos,
     "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 AND pos < ?2 ORDER BY pos DESC LIMIT 1"},
    {Sql::ItemsOf, "SELECT text, pos FROM items WHERE key = ?1 ORDER BY pos"},
    {Sql::WindowItems, "SELECT text, pos FROM items WHERE key = ?1 AND pos IN (" WINDOW_POSITIONS ") ORDER BY pos"},
    {Sql::ItemsBeforeCut, "SELECT text, pos FROM items WHERE key = ?1 AND pos < ?3 AND " IN_WINDOW " ORDER BY pos"},
    {Sql::ItemsFromCut,
     "SELECT text, pos FROM items WHERE key = ?1 AND pos >= ?3 AND pos IN (" WINDOW_POSITIONS ") ORDER BY pos"},
    {Sql::RowsOf, "SELECT pos, text, ts, held FROM items WHERE key = ?1 ORDER BY pos"},
    {Sql::Range,
     "SELECT ts, pos, text FROM items INDEXED BY items_ts WHERE key = ?1 AND ts >= ?2 AND ts < ?3 "
     "AND (ts < ?4 OR (ts = ?4 AND pos > ?5)) ORDER BY ts DESC, pos LIMIT ?6"},
    {Sql::RangeCount, "SELECT count(*) FROM items INDEXED BY items_ts WHERE key = ?1 AND ts >= ?2 AND ts < ?3"},
    {Sql::ArchivedItems,
     "SELECT text FROM items INDEXED BY items_orden WHERE key = ?1 AND ts < ?2 AND held = 0 ORDER BY pos"},
    {Sql::AllEntries, "SELECT key, kind, text FROM entries ORDER BY rowid"},
    {Sql::ReadMeta, "SELECT value FROM meta WHERE name = ?1"},
    {Sql::WriteMeta, "INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)"},
}};

#undef WINDOW_POSITIONS
#undef IN_WINDOW

// Also catches a missing row: the array's size is fixed, so leaving out the last one fills slot 30
// with a zero entry, whose name is Upsert (0), and 0 does not match 30.
constexpr bool inOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].name) != i) return false;
    return true;
}
static_assert(inOrder(), "every statement sits at the place of its name");

}  // namespace

// The connection must already be open, with its tables and indexes in place, or the statements
// stay unprepared. It is held by reference and has to outlive this object.
Statements::Statements(Connection& connection) : connection_(connection) {
    // Room for the whole table up front, so no statement is moved while the rest are prepared.
    all_.reserve(kTable.size());
    for (const Entry& entry : kTable) all_.emplace_back(connection, entry.text);
}

Status Statements::ready() const {
    // Stops at the first statement without a handle; one is enough to refuse the connection.
    for (const Statement& statement : all_)
        if (!statement.prepared()) return fail(connection_.lastError());
    return done();
}

Status Using::run() {
    const Statement::Step step = s_.step();
    // Resetting before looking at the result frees the statement on both paths. SQLite keeps the
    // error of a failed step through the reset, so failure() can still read it. A step that yields
    // a row counts as success, and the row is dropped.
    s_.reset();
    if (step == Statement::Step::Error) return failure();
    return done();
}

// Reads the connection's latest error, so it must be called before anything else runs on that
// connection.
Failure Using::failure() const { return fail(connection_.lastError()); }

}  // namespace zumi::records
