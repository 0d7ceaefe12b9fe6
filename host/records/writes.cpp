#include <limits>

#include "records/json_text.h"
#include "records/numbering.h"
#include "records/records_db.h"
#include "records/sqlite_handle.h"
#include "records/statements.h"

// The writes: values, and lists kept one row per element in the order of their positions.
// A change to a list touches only the rows it changes: new rows take positions between their
// neighbours', and the list is renumbered only when the room between two rows is used up.

namespace zumi::records {

namespace {

// Room left between neighbouring rows, so that rows added at either end or between two
// others never renumber the rows already there.
constexpr std::int64_t kGap = std::int64_t{1} << 20;
constexpr std::int64_t kMinPos = std::numeric_limits<std::int64_t>::min() / 2;
constexpr std::int64_t kMaxPos = std::numeric_limits<std::int64_t>::max() / 2;

// No cut: every position of a window lies below it.
constexpr std::int64_t kNoCut = std::numeric_limits<std::int64_t>::max();

constexpr const char* kMismatch = "la lista guardada no coincide con el cambio";
constexpr const char* kNoRoom = "no hay lugar en la lista para el cambio";

bool holdsList(Using& info) {
    return info->step() == Statement::Step::Row && info->integer(0) == static_cast<int>(Kind::List);
}

}  // namespace

Status RecordsDb::writeValue(const std::string& key, Kind kind, std::string_view text) {
    Using removeItems(*sql_, Sql::RemoveItems);
    removeItems->bind(1, key);
    if (Status removed = removeItems.run(); !removed) return removed;
    Using upsert(*sql_, Sql::Upsert);
    upsert->bind(1, key).bind(2, std::int64_t{static_cast<int>(kind)}).bind(3, text).bind(4, std::int64_t{0});
    return upsert.run();
}

Status RecordsDb::insertItem(const std::string& key, std::int64_t pos, std::string_view text,
                             std::optional<double> window) {
    const std::optional<double> ts = elementTs(text);
    // An element the page holds although its `ts` is older than its window (a clock set back)
    // stays in the window, or the page and the records would count it differently.
    const bool held = window && ts && *ts < *window;
    {
        Using insert(*sql_, Sql::InsertItem);
        insert->bind(1, key).bind(2, pos).bind(3, text).bind(4, ts).bind(5, std::int64_t{held ? 1 : 0});
        if (Status inserted = insert.run(); !inserted) return inserted;
    }
    // A numbered element coming in (a restore, an import, another computer's records) keeps its
    // series from ever giving that number again.
    if (auto number = heldNumber(text)) return raiseCounter(number->series, number->number);
    return done();
}

Status RecordsDb::writeList(const std::string& key, const std::vector<std::string_view>& items) {
    {
        Using removeItems(*sql_, Sql::RemoveItems);
        removeItems->bind(1, key);
        if (Status removed = removeItems.run(); !removed) return removed;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Status inserted = insertItem(key, static_cast<std::int64_t>(i) * kGap, items[i], std::nullopt); !inserted)
            return inserted;
    Using upsert(*sql_, Sql::Upsert);
    upsert->bind(1, key)
        .bind(2, std::int64_t{static_cast<int>(Kind::List)})
        .bind(3, std::string_view())
        .bind(4, static_cast<std::int64_t>(items.size()));
    return upsert.run();
}

std::optional<RecordsDb::Part> RecordsDb::partOf(const StoreOp& op) {
    if (!op.window) return std::nullopt;
    return Part{*op.window, op.cut.value_or(kNoCut)};
}

// The page writes its whole window (after a refused write, or a first write): the common
// start and end of what the window holds stay, the middle is replaced. Older elements
// are never among the changed ones, nor, in a first part, those from its cut on.
Status RecordsDb::writeWindow(const StoreOp& op) {
    {
        Using info(*sql_, Sql::EntryInfo);
        info->bind(1, op.key);
        if (!holdsList(info)) {
            info.get().reset();
            // Nothing is archived under a key that holds no list.
            if (Status emptied = writeList(op.key, {}); !emptied) return emptied;
        }
    }
    std::vector<std::string> held;
    {
        Using read(*sql_, op.cut ? Sql::ItemsBeforeCut : Sql::WindowItems);
        read->bind(1, op.key).bind(2, *op.window);
        if (op.cut) read->bind(3, *op.cut);
        Statement::Step step;
        while ((step = read->step()) == Statement::Step::Row) held.emplace_back(read->text(0));
        if (step != Statement::Step::Done) return read.failure();
    }
    const std::size_t n = held.size(), m = op.items.size();
    std::size_t prefix = 0, suffix = 0;
    while (prefix < n && prefix < m && held[prefix] == op.items[prefix]) ++prefix;
    while (suffix < n - prefix && suffix < m - prefix && held[n - 1 - suffix] == op.items[m - 1 - suffix]) ++suffix;
    StoreOp change;
    change.type = StoreOp::Type::Splice;
    change.key = op.key;
    change.window = op.window;
    change.cut = op.cut;
    change.at = static_cast<std::int64_t>(prefix);
    change.removed = static_cast<std::int64_t>(n - prefix - suffix);
    change.kept = static_cast<std::int64_t>(suffix);
    change.items.assign(op.items.begin() + static_cast<std::ptrdiff_t>(prefix),
                        op.items.end() - static_cast<std::ptrdiff_t>(suffix));
    return splice(change);
}

// How many elements the change counts from: the whole list, or its window (or the part of
// the window before a cut). nullopt when the key holds no list.
std::optional<std::int64_t> RecordsDb::listCount(const std::string& key, std::optional<Part> part) {
    {
        Using info(*sql_, Sql::EntryInfo);
        info->bind(1, key);
        if (!holdsList(info)) return std::nullopt;
        if (!part) return info->integer(1);
    }
    Using count(*sql_, part->before == kNoCut ? Sql::WindowCount : Sql::CutCount);
    count->bind(1, key).bind(2, part->from);
    if (part->before != kNoCut) count->bind(3, part->before);
    if (count->step() != Statement::Step::Row) return std::nullopt;
    return count->integer(0);
}

// The position of the element at `index` (0-based) of a list (or window) of `count`, read
// from the nearer end so that a change near either end never walks the whole list.
Result<std::int64_t> RecordsDb::positionAt(const std::string& key, std::int64_t index, std::int64_t count,
                                           std::optional<Part> part) {
    const bool fromFront = index <= count - 1 - index;
    const std::int64_t offset = fromFront ? index : count - 1 - index;
    if (part) {
        Using query(*sql_, fromFront ? Sql::WindowPosAscending : Sql::WindowPosDescending);
        query->bind(1, key).bind(2, part->from).bind(3, offset).bind(4, part->before);
        if (query->step() != Statement::Step::Row) return query.failure();
        return query->integer(0);
    }
    Using query(*sql_, fromFront ? Sql::PosAscending : Sql::PosDescending);
    query->bind(1, key).bind(2, offset);
    if (query->step() != Statement::Step::Row) return query.failure();
    return query->integer(0);
}

// Rare: the room between two rows is used up. Every row of the list gets a fresh
// position, in the same order. In a first part (`before`), only the rows below the cut move,
// to end one gap below it: the rows from the cut on, and the cut the page holds, stay valid.
Status RecordsDb::renumber(const std::string& key, std::optional<std::int64_t>& anchor,
                           std::optional<std::int64_t> before) {
    struct Row {
        std::int64_t pos;
        std::string text;
        std::optional<double> ts;
        bool held;
    };
    std::vector<Row> rows;
    {
        Using read(*sql_, Sql::RowsOf);
        read->bind(1, key);
        Statement::Step step;
        while ((step = read->step()) == Statement::Step::Row) {
            if (before && read->integer(0) >= *before) break;
            rows.push_back({read->integer(0), std::string(read->text(1)),
                            read->isNull(2) ? std::nullopt : std::optional<double>(read->real(2)),
                            read->integer(3) != 0});
        }
        if (step == Statement::Step::Error) return read.failure();
    }
    const auto n = static_cast<std::int64_t>(rows.size());
    const std::int64_t start = before ? *before - n * kGap : 0;
    if (before && start <= kMinPos) return fail(kNoRoom);
    std::optional<std::int64_t> renumbered;
    for (std::int64_t i = 0; i < n; ++i) {
        if (anchor && rows[static_cast<std::size_t>(i)].pos == *anchor) renumbered = start + i * kGap;
    }
    anchor = renumbered;
    {
        Using remove(*sql_, before ? Sql::RemoveRange : Sql::RemoveItems);
        remove->bind(1, key);
        if (before) remove->bind(2, std::numeric_limits<std::int64_t>::min()).bind(3, *before);
        if (Status removed = remove.run(); !removed) return removed;
    }
    Using insert(*sql_, Sql::InsertItem);
    for (std::int64_t i = 0; i < n; ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        insert->bind(1, key)
            .bind(2, start + i * kGap)
            .bind(3, row.text)
            .bind(4, row.ts)
            .bind(5, std::int64_t{row.held ? 1 : 0});
        if (Status inserted = insert.run(); !inserted) return inserted;
    }
    return done();
}

Status RecordsDb::splice(const StoreOp& op) {
    const std::optional<Part> part = partOf(op);
    const std::optional<std::int64_t> counted = listCount(op.key, part);
    // The page diffs against what it last wrote; if that is not what is stored, the change
    // must not land on another list. The page then writes the list whole.
    if (!counted || op.at < 0 || op.removed < 0 || op.kept < 0 || op.at + op.removed + op.kept != *counted)
        return fail(kMismatch);
    const std::int64_t count = *counted;

    std::optional<std::int64_t> low, high, firstRemoved;
    const auto positionOf = [&](std::int64_t index, std::optional<std::int64_t>& out) -> Status {
        Result<std::int64_t> pos = positionAt(op.key, index, count, part);
        if (!pos) return fail(pos.error());
        out = *pos;
        return done();
    };
    if (op.at > 0)
        if (Status found = positionOf(op.at - 1, low); !found) return found;
    if (op.kept > 0)
        if (Status found = positionOf(count - op.kept, high); !found) return found;
    if (op.removed > 0)
        if (Status found = positionOf(op.at, firstRemoved); !found) return found;

    if (op.removed > 0) {
        Using remove(*sql_, part ? Sql::RemoveWindowRange : Sql::RemoveRange);
        const int from = part ? 3 : 2;
        remove->bind(1, op.key)
            .bind(from, low.value_or(std::numeric_limits<std::int64_t>::min()))
            .bind(from + 1, high.value_or(std::numeric_limits<std::int64_t>::max()));
        if (part) remove->bind(2, part->from).bind(5, part->before);
        if (Status removed = remove.run(); !removed) return removed;
        if (db_->changedRows() != op.removed) return fail(kMismatch);
    }

    const auto k = static_cast<std::int64_t>(op.items.size());
    if (k > 0) {
        // The row the new elements follow: the one before those they replace, so that they
        // take their place among older elements; else the one before them in the window; none
        // when they open the list.
        std::optional<std::int64_t> anchor = low;
        if (firstRemoved) {
            anchor.reset();
            Using query(*sql_, Sql::PrevPos);
            query->bind(1, op.key).bind(2, *firstRemoved);
            const Statement::Step step = query->step();
            if (step == Statement::Step::Row) anchor = query->integer(0);
            else if (step == Statement::Step::Error) return query.failure();
        }
        std::vector<std::int64_t> positions;
        for (int attempt = 0; attempt < 2 && positions.empty(); ++attempt) {
            if (attempt == 1)
                if (Status renumbered = renumber(op.key, anchor, op.window ? op.cut : std::nullopt); !renumbered)
                    return renumbered;
            std::optional<std::int64_t> next;
            {
                Using query(*sql_, anchor ? Sql::NextPos : Sql::FirstPos);
                query->bind(1, op.key);
                if (anchor) query->bind(2, *anchor);
                const Statement::Step step = query->step();
                if (step == Statement::Step::Row) next = query->integer(0);
                else if (step == Statement::Step::Error) return query.failure();
            }
            if (!anchor && !next) {
                for (std::int64_t i = 0; i < k; ++i) positions.push_back(i * kGap);
            } else if (!anchor) {
                if (*next - kMinPos > k * kGap)
                    for (std::int64_t i = 0; i < k; ++i) positions.push_back(*next - (k - i) * kGap);
            } else if (!next) {
                if (kMaxPos - *anchor > k * kGap)
                    for (std::int64_t i = 0; i < k; ++i) positions.push_back(*anchor + (i + 1) * kGap);
            } else if (*next - *anchor - 1 >= k) {
                const std::int64_t step = (*next - *anchor) / (k + 1);  // both within ±2^62: no overflow
                for (std::int64_t i = 0; i < k; ++i) positions.push_back(*anchor + step * (i + 1));
            }
        }
        if (positions.empty()) return fail(kNoRoom);
        for (std::int64_t i = 0; i < k; ++i)
            if (Status inserted = insertItem(op.key, positions[static_cast<std::size_t>(i)],
                                             op.items[static_cast<std::size_t>(i)], op.window);
                !inserted)
                return inserted;
    }
    std::int64_t total = count;
    if (op.window) {
        Using info(*sql_, Sql::EntryInfo);
        info->bind(1, op.key);
        if (info->step() != Statement::Step::Row) return info.failure();
        total = info->integer(1);
    }
    Using setCount(*sql_, Sql::SetCount);
    setCount->bind(1, op.key).bind(2, total - op.removed + k);
    return setCount.run();
}

Status RecordsDb::removeKey(const std::string& key) {
    {
        Using removeItems(*sql_, Sql::RemoveItems);
        removeItems->bind(1, key);
        if (Status removed = removeItems.run(); !removed) return removed;
    }
    Using removeEntry(*sql_, Sql::RemoveEntry);
    removeEntry->bind(1, key);
    return removeEntry.run();
}

// The page drops its window of a list: the older elements stay, and so does the key
// while any is left.
Status RecordsDb::removeWindow(const StoreOp& op) {
    std::int64_t total = 0;
    {
        Using info(*sql_, Sql::EntryInfo);
        info->bind(1, op.key);
        if (!holdsList(info)) {
            info.get().reset();
            return removeKey(op.key);
        }
        total = info->integer(1);
    }
    {
        Using remove(*sql_, Sql::RemoveWindow);
        remove->bind(1, op.key).bind(2, *op.window).bind(3, op.cut.value_or(kNoCut));
        if (Status removed = remove.run(); !removed) return removed;
    }
    const std::int64_t left = total - db_->changedRows();
    if (left <= 0) return removeKey(op.key);
    Using setCount(*sql_, Sql::SetCount);
    setCount->bind(1, op.key).bind(2, left);
    return setCount.run();
}

}  // namespace zumi::records
