/*
 * Hands the stored entries back to the caller, either through a visitor, so that a large list is
 * never gathered in memory here, or into a vector for older elements and ranges. Loading in two
 * parts takes three steps in order: firstPartCut finds a position, visit gets it in its window's
 * cuts and stops each such list below it, and visitRest goes on from the same position. Both paths
 * end in readRows, which reports the elements and closes the list.
 */
#include <algorithm>
#include <limits>

#include "records/records_db.h"
#include "records/sqlite_handle.h"
#include "records/statements.h"

// The reads: every key or some, a list's window or its first part and the rest, ranges by
// `ts`, and the elements older than the window.

namespace zumi::records {

namespace {

// The rows of a list as `statement` answers them (its text first), through listItem and
// listEnd.
Status readRows(Using& statement, const EntryVisitor& visitor) {
    bool first = true;
    Statement::Step step;
    while ((step = statement->step()) == Statement::Step::Row) {
        visitor.listItem(statement->text(0), first);
        first = false;
    }
    // The list is closed even when a step failed, so listEnd does not mean success: the returned
    // Status does.
    visitor.listEnd();
    if (step != Statement::Step::Done) return statement.failure();
    return done();
}

// Runs `body` in one read transaction, so that it sees one state of the file.
Status reading(Connection& db, const std::function<Status()>& body) {
    // SQLite refuses a BEGIN inside another transaction, so a visitor called from `body` must not
    // start a second visit on this connection.
    if (Status begun = db.exec("BEGIN"); !begun) return begun;
    Status read = body();
    // A transaction that only read has nothing to lose when its end fails.
    (void)db.exec("COMMIT");
    return read;
}

}  // namespace

Status RecordsDb::visitList(const std::string& key, const EntryVisitor& visitor, std::optional<double> window,
                            std::optional<ListCut> cut) {
    visitor.listBegin(key);
    // A cut needs a window beside it, since parameter 2 is bound from the window alone; visit
    // looks for a cut just in windowed lists.
    Using items(*sql_, cut ? Sql::ItemsBeforeCut : window ? Sql::WindowItems : Sql::ItemsOf);
    items->bind(1, key);
    if (window) items->bind(2, *window);
    if (cut) items->bind(3, *cut);
    return readRows(items, visitor);
}

// With rows at 0, 1048576 and 2097152 and a first part ending at 1048576, the cut is 2097152.
// Taking the larger of `from` and `first` keeps the first part from reaching back past the window.
Result<std::optional<ListCut>> RecordsDb::firstPartCut(const std::string& key, double from, double first) {
    std::optional<std::int64_t> last;
    {
        Using end(*sql_, Sql::FirstPartEnd);
        end->bind(1, key).bind(2, std::max(from, first));
        if (end->step() != Statement::Step::Row) return end.failure();
        // Null means that no element belongs to the first part: the cut is then the list's first
        // position, which leaves everything to visitRest.
        if (!end->isNull(0)) last = end->integer(0);
    }
    // The first element stored after the first part's last one: any element, so that what the
    // page adds at the end of its part is placed below the cut.
    Using next(*sql_, last ? Sql::NextPos : Sql::FirstPos);
    next->bind(1, key);
    if (last) next->bind(2, *last);
    const Statement::Step step = next->step();
    // Nothing is stored after the first part, so there is no rest to read and no cut.
    if (step == Statement::Step::Done) return std::optional<ListCut>();
    if (step != Statement::Step::Row) return next.failure();
    return std::optional<ListCut>(next->integer(0));
}

// `from` and `cut` must be those the first part was read with, or elements could be missed or
// repeated between the two.
Status RecordsDb::visitRest(const std::string& key, double from, ListCut cut, const EntryVisitor& visitor) {
    visitor.listBegin(key);
    Using items(*sql_, Sql::ItemsFromCut);
    items->bind(1, key).bind(2, from).bind(3, cut);
    return readRows(items, visitor);
}

Status RecordsDb::visit(const EntryVisitor& visitor, const ListWindow* window) {
    return reading(*db_, [&]() -> Status {
        Using entries(*sql_, Sql::AllEntries);
        Statement::Step step;
        while ((step = entries->step()) == Statement::Step::Row) {
            const std::string key(entries->text(0));
            const auto kind = static_cast<Kind>(entries->integer(1));
            if (kind != Kind::List) {
                visitor.value(key, kind, entries->text(2));
                continue;
            }
            const bool windowed =
                window && std::find(window->keys.begin(), window->keys.end(), key) != window->keys.end();
            // A key listed twice in `cuts` takes its last position, as the loop does not stop at a
            // match.
            std::optional<ListCut> cut;
            if (windowed)
                for (const auto& [cutKey, at] : window->cuts)
                    if (cutKey == key) cut = at;
            if (Status listed = visitList(key, visitor, windowed ? std::optional(window->from) : std::nullopt, cut);
                !listed)
                return listed;
        }
        if (step != Statement::Step::Done) return entries.failure();
        return done();
    });
}

// Follows the order of `keys`: a key not stored is skipped without a call, a repeated one is
// visited again, and lists come whole.
Status RecordsDb::visitKeys(const std::vector<std::string>& keys, const EntryVisitor& visitor) {
    return reading(*db_, [&]() -> Status {
        for (const std::string& key : keys) {
            std::optional<Kind> kind;
            // Copied, because the column's text does not outlive the statement's reset at the end
            // of the block below.
            std::string text;
            {
                Using entry(*sql_, Sql::EntryOf);
                entry->bind(1, key);
                const Statement::Step step = entry->step();
                if (step == Statement::Step::Error) return entry.failure();
                if (step == Statement::Step::Row) {
                    kind = static_cast<Kind>(entry->integer(0));
                    text = entry->text(1);
                }
            }
            if (!kind) continue;
            if (*kind != Kind::List) visitor.value(key, *kind, text);
            else if (Status listed = visitList(key, visitor, std::nullopt); !listed) return listed;
        }
        return done();
    });
}

// Adds to `out` without clearing it; after a failure the rows already read stay there.
Status RecordsDb::archived(const std::string& key, double from, std::vector<std::string>& out) {
    Using read(*sql_, Sql::ArchivedItems);
    read->bind(1, key).bind(2, from);
    Statement::Step step;
    while ((step = read->step()) == Statement::Step::Row) out.emplace_back(read->text(0));
    if (step != Statement::Step::Done) return read.failure();
    return done();
}

Status RecordsDb::readRange(const RangeQuery& query, RangePage& out) {
    out = {};
    const double inf = std::numeric_limits<double>::infinity();
    // A limit of zero or less still reads one element, so paging moves forward.
    const std::int64_t limit = std::max<std::int64_t>(1, query.limit);
    Using read(*sql_, Sql::Range);
    read->bind(1, query.key)
        .bind(2, query.from.value_or(-inf))
        .bind(3, query.to.value_or(inf))
        .bind(4, query.after ? query.after->ts : inf)
        .bind(5, query.after ? query.after->pos : std::numeric_limits<std::int64_t>::min())
        .bind(6, limit + 1);  // one more tells whether another page follows
    Statement::Step step;
    RangeCursor last;
    while ((step = read->step()) == Statement::Step::Row) {
        if (static_cast<std::int64_t>(out.items.size()) == limit) {
            // `last` is still the final element kept, not the extra row. With limit 2 and `ts` 30,
            // 20, 10, the cursor points at 20 and the next page opens with 10.
            out.next = last;
            break;
        }
        last = {read->real(0), read->integer(1)};
        out.items.emplace_back(read->text(2));
    }
    // Leaving at the extra row ends on Row, not Done, so just Error counts as a failure.
    if (step == Statement::Step::Error) return read.failure();
    return done();
}

Result<std::int64_t> RecordsDb::countRange(const std::string& key, double from, double to) {
    Using read(*sql_, Sql::RangeCount);
    read->bind(1, key).bind(2, from).bind(3, to);
    // A count answers a row even when nothing matches, so having no row is a failure, not zero.
    if (read->step() != Statement::Step::Row) return read.failure();
    return read->integer(0);
}

}  // namespace zumi::records
