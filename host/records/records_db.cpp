#include "records/records_db.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "files/file_ops.h"
#include "records/json_text.h"
#include "records/numbering.h"

namespace zumi::records {

namespace {

// The private steps answer their error text or nullopt; the class answers a Status.
Status statusOf(std::optional<std::string> error) { return error ? fail(std::move(*error)) : done(); }

}  // namespace

namespace {

// Room left between neighbouring rows, so that rows added at either end or between two
// others never renumber the rows already there.
constexpr std::int64_t kGap = std::int64_t{1} << 20;
constexpr std::int64_t kMinPos = std::numeric_limits<std::int64_t>::min() / 2;
constexpr std::int64_t kMaxPos = std::numeric_limits<std::int64_t>::max() / 2;

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS entries(
  key TEXT PRIMARY KEY,
  kind INTEGER NOT NULL,
  text TEXT NOT NULL DEFAULT '',
  count INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS items(
  key TEXT NOT NULL,
  pos INTEGER NOT NULL,
  text TEXT NOT NULL,
  ts REAL,
  held INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(key, pos)) WITHOUT ROWID;
INSERT OR IGNORE INTO meta(name, value) VALUES('esquema', '1');
)SQL";

// After the tables: every index may need the columns a file of the first version lacks.
// items_orden walks a list in order without reading its texts; items_ts finds a window or
// a range by `ts`; items_held finds the few elements the page wrote with an older `ts`.
constexpr const char* kIndexes = R"SQL(
DROP INDEX IF EXISTS items_pos;
CREATE INDEX IF NOT EXISTS items_orden ON items(key, pos, ts, held);
CREATE INDEX IF NOT EXISTS items_ts ON items(key, ts DESC, pos);
CREATE INDEX IF NOT EXISTS items_held ON items(key, pos) WHERE held = 1;
UPDATE meta SET value = '2' WHERE name = 'esquema';
)SQL";

// The elements of a list in the page's working window, as positions: without `ts`, with a
// `ts` on or after ?2, or written by the page itself with an older one.
#define WINDOW_POSITIONS                                                                   \
    "SELECT pos FROM items WHERE key = ?1 AND ts IS NULL "                                 \
    "UNION ALL SELECT pos FROM items WHERE key = ?1 AND ts >= ?2 "                         \
    "UNION ALL SELECT pos FROM items INDEXED BY items_held WHERE key = ?1 AND held = 1 AND ts < ?2"
#define IN_WINDOW "(ts IS NULL OR ts >= ?2 OR held = 1)"

// No cut: every position of a window lies below it.
constexpr std::int64_t kNoCut = std::numeric_limits<std::int64_t>::max();

}  // namespace

struct RecordsDb::Statements {
    explicit Statements(Connection& c)
        : upsert(c, "INSERT INTO entries(key, kind, text, count) VALUES(?1, ?2, ?3, ?4) "
                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, text = excluded.text, "
                    "count = excluded.count"),
          entryInfo(c, "SELECT kind, count FROM entries WHERE key = ?1"),
          entryOf(c, "SELECT kind, text FROM entries WHERE key = ?1"),
          setCount(c, "UPDATE entries SET count = ?2 WHERE key = ?1"),
          removeEntry(c, "DELETE FROM entries WHERE key = ?1"),
          removeItems(c, "DELETE FROM items WHERE key = ?1"),
          removeRange(c, "DELETE FROM items WHERE key = ?1 AND pos > ?2 AND pos < ?3"),
          removeWindowRange(c, "DELETE FROM items WHERE key = ?1 AND pos > ?3 AND pos < ?4 AND pos < ?5 AND " IN_WINDOW),
          removeWindow(c, "DELETE FROM items WHERE key = ?1 AND pos < ?3 AND " IN_WINDOW),
          insertItem(c, "INSERT INTO items(key, pos, text, ts, held) VALUES(?1, ?2, ?3, ?4, ?5)"),
          posAscending(c, "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 ORDER BY pos LIMIT 1 OFFSET ?2"),
          posDescending(
              c, "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 ORDER BY pos DESC LIMIT 1 OFFSET ?2"),
          windowPosAscending(c, "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 AND pos < ?4 AND " IN_WINDOW
                                " ORDER BY pos LIMIT 1 OFFSET ?3"),
          windowPosDescending(c, "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 AND pos < ?4 AND " IN_WINDOW
                                 " ORDER BY pos DESC LIMIT 1 OFFSET ?3"),
          windowCount(c,
                      "SELECT (SELECT count(*) FROM items WHERE key = ?1 AND ts IS NULL) + "
                      "(SELECT count(*) FROM items WHERE key = ?1 AND ts >= ?2) + "
                      "(SELECT count(*) FROM items INDEXED BY items_held WHERE key = ?1 AND held = 1 AND ts < ?2)"),
          // A first part lies at the front of its list: read from there up to its cut.
          cutCount(c, "SELECT count(*) FROM items INDEXED BY items_orden WHERE key = ?1 AND pos < ?3 AND " IN_WINDOW),
          firstPartEnd(c, "SELECT max(pos) FROM (SELECT pos FROM items WHERE key = ?1 AND ts IS NULL "
                          "UNION ALL SELECT pos FROM items WHERE key = ?1 AND ts >= ?2 "
                          "UNION ALL SELECT pos FROM items INDEXED BY items_held WHERE key = ?1 AND held = 1)"),
          firstPos(c, "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 ORDER BY pos LIMIT 1"),
          nextPos(c, "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 AND pos > ?2 ORDER BY pos LIMIT 1"),
          prevPos(c,
                  "SELECT pos FROM items INDEXED BY items_orden WHERE key = ?1 AND pos < ?2 ORDER BY pos DESC LIMIT 1"),
          itemsOf(c, "SELECT text, pos FROM items WHERE key = ?1 ORDER BY pos"),
          windowItems(c, "SELECT text, pos FROM items WHERE key = ?1 AND pos IN (" WINDOW_POSITIONS ") ORDER BY pos"),
          itemsBeforeCut(c, "SELECT text, pos FROM items WHERE key = ?1 AND pos < ?3 AND " IN_WINDOW " ORDER BY pos"),
          itemsFromCut(c, "SELECT text, pos FROM items WHERE key = ?1 AND pos >= ?3 AND pos IN (" WINDOW_POSITIONS
                          ") ORDER BY pos"),
          rowsOf(c, "SELECT pos, text, ts, held FROM items WHERE key = ?1 ORDER BY pos"),
          range(c,
                "SELECT ts, pos, text FROM items INDEXED BY items_ts WHERE key = ?1 AND ts >= ?2 AND ts < ?3 "
                "AND (ts < ?4 OR (ts = ?4 AND pos > ?5)) ORDER BY ts DESC, pos LIMIT ?6"),
          rangeCount(c, "SELECT count(*) FROM items INDEXED BY items_ts WHERE key = ?1 AND ts >= ?2 AND ts < ?3"),
          archivedItems(c, "SELECT text FROM items INDEXED BY items_orden WHERE key = ?1 AND ts < ?2 AND held = 0 "
                           "ORDER BY pos"),
          allEntries(c, "SELECT key, kind, text FROM entries ORDER BY rowid"),
          readMeta(c, "SELECT value FROM meta WHERE name = ?1"),
          writeMeta(c, "INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)") {}

    bool ready() const {
        for (const Statement* s :
             {&upsert, &entryInfo, &entryOf, &setCount, &removeEntry, &removeItems, &removeRange, &removeWindowRange,
              &removeWindow, &insertItem, &posAscending, &posDescending, &windowPosAscending, &windowPosDescending,
              &windowCount, &cutCount, &firstPartEnd, &firstPos, &nextPos, &prevPos, &itemsOf, &windowItems,
              &itemsBeforeCut, &itemsFromCut, &rowsOf, &range, &rangeCount, &archivedItems, &allEntries, &readMeta,
              &writeMeta})
            if (!s->prepared()) return false;
        return true;
    }

    Statement upsert, entryInfo, entryOf, setCount, removeEntry, removeItems, removeRange, removeWindowRange,
        removeWindow, insertItem, posAscending, posDescending, windowPosAscending, windowPosDescending, windowCount,
        cutCount, firstPartEnd, firstPos, nextPos, prevPos, itemsOf, windowItems, itemsBeforeCut, itemsFromCut, rowsOf,
        range, rangeCount, archivedItems, allEntries, readMeta, writeMeta;
};

// Resets a statement on every way out of a scope.
class Using {
public:
    explicit Using(Statement& s) : s_(s) {}
    ~Using() { s_.reset(); }
    Statement* operator->() { return &s_; }
    Statement& get() { return s_; }

private:
    Statement& s_;
};

Result<std::unique_ptr<RecordsDb>> RecordsDb::open(const std::filesystem::path& file, const OpenOptions& options) {
    std::unique_ptr<RecordsDb> db(new RecordsDb());
    if (auto failure = db->db_.open(files::utf8Of(file), true)) return fail(std::move(*failure));
    if (auto failure = db->prepare(options)) return fail(std::move(*failure));
    return db;
}

RecordsDb::~RecordsDb() {
    sql_.reset();  // statements go before their connection
    db_.close();
}

namespace {

std::optional<std::string> quickCheck(Connection& db) {
    Statement check(db, "PRAGMA quick_check");
    if (!check.prepared()) return db.lastError();
    const int rc = check.step();
    if (rc != SQLITE_ROW) return db.lastError();
    if (check.text(0) != "ok") return "la comprobación de integridad falló: " + std::string(check.text(0));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> integrityProblem(const std::filesystem::path& file) {
    Connection db;
    if (auto failure = db.open(files::utf8Of(file), false)) return failure;
    sqlite3_busy_timeout(db.get(), 2000);
    // Only reads, whatever a damaged file may hold.
    if (auto e = db.exec("PRAGMA query_only=1")) return e;
    return quickCheck(db);
}

std::optional<std::string> RecordsDb::prepare(const OpenOptions& options) {
    sqlite3_busy_timeout(db_.get(), 2000);
    // Reading the version reads the file's header, schema and first pages: a file that is not
    // a database or has no readable version goes through the whole check below at once.
    const bool current = schemaIsCurrent();
    // The whole check reads every page of the file, before anything may write to it. A file
    // already of this version is opened without writing, so its check may run after.
    if (!current || !options.checkLater)
        if (auto e = quickCheck(db_)) return e;
    if (auto e = db_.exec("PRAGMA journal_mode=WAL")) return e;
    if (auto e = db_.exec("PRAGMA synchronous=FULL")) return e;
    // Pages are read into SQLite's own cache, at most 16 MiB of it. Not mapped: an export or a
    // backup reads the whole file, and a map would keep every page of it counted against the
    // program for the rest of the run. Speed only: without it the file is read the slower way.
    (void)db_.exec("PRAGMA cache_size=-16384");
    if (options.maxBytes > 0) {
        const std::int64_t pages = std::max<std::int64_t>(1, options.maxBytes / 4096);
        if (auto e = db_.exec(("PRAGMA max_page_count=" + std::to_string(pages)).c_str())) return e;
    }
    if (!current) {
        if (auto e = db_.exec("BEGIN IMMEDIATE")) return e;
        std::optional<std::string> failure = db_.exec(kSchema);
        if (!failure) failure = migrate();
        if (!failure) failure = db_.exec(kIndexes);
        if (!failure) failure = db_.exec("COMMIT");
        if (failure) {
            (void)db_.exec("ROLLBACK");  // the failure that led here is the one to answer
            return failure;
        }
    }
    sql_ = std::make_unique<Statements>(db_);
    if (!sql_->ready()) return db_.lastError();
    return std::nullopt;
}

// The tables and indexes of this version are all there (the version is written last, in the
// transaction that makes them).
bool RecordsDb::schemaIsCurrent() {
    Statement version(db_, "SELECT value FROM meta WHERE name = 'esquema'");
    return version.prepared() && version.step() == SQLITE_ROW && version.text(0) == "2";
}

// A file of the first version keeps no `ts` beside its elements: each one's is read once,
// in the transaction that opens the file.
std::optional<std::string> RecordsDb::migrate() {
    if (Statement probe(db_, "SELECT ts, held FROM items LIMIT 0"); probe.prepared()) return std::nullopt;
    if (auto e = db_.exec("ALTER TABLE items ADD COLUMN ts REAL")) return e;
    if (auto e = db_.exec("ALTER TABLE items ADD COLUMN held INTEGER NOT NULL DEFAULT 0")) return e;
    Statement rows(db_, "SELECT key, pos, text FROM items");
    Statement setTs(db_, "UPDATE items SET ts = ?3 WHERE key = ?1 AND pos = ?2");
    if (!rows.prepared() || !setTs.prepared()) return db_.lastError();
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
        const std::optional<double> ts = elementTs(rows.text(2));
        if (!ts) continue;
        setTs.bind(1, rows.text(0)).bind(2, rows.integer(1)).bind(3, *ts);
        const int done = setTs.step();
        setTs.reset();
        if (done != SQLITE_DONE) return db_.lastError();
    }
    if (rc != SQLITE_DONE) return db_.lastError();
    return std::nullopt;
}

std::optional<std::string> RecordsDb::stepDone(Statement& statement) {
    const int rc = statement.step();
    statement.reset();
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return std::nullopt;
    return db_.lastError();
}

std::optional<std::string> RecordsDb::inTransaction(const std::function<std::optional<std::string>()>& body) {
    if (auto e = db_.exec("BEGIN IMMEDIATE")) return e;
    counters_.clear();
    std::optional<std::string> failure = body();
    if (!failure) failure = saveCounters();
    if (!failure) failure = db_.exec("COMMIT");
    counters_.clear();
    if (failure) {
        (void)db_.exec("ROLLBACK");  // the failure that led here is the one to answer
        return failure;
    }
    ++changes_;
    return std::nullopt;
}

Status RecordsDb::apply(const std::vector<StoreOp>& ops, std::vector<GivenNumber>* given) {
    if (given) given->clear();
    Status applied = statusOf(inTransaction([&]() -> std::optional<std::string> {
        for (std::size_t i = 0; i < ops.size(); ++i) {
            std::optional<StoreOp> marked;
            if (auto e = numberElements(ops[i], i, marked, given)) return e;
            if (auto e = applyOne(marked ? *marked : ops[i])) return e;
        }
        return std::nullopt;
    }));
    // Numbers of a change that was not stored were never given.
    if (!applied && given) given->clear();
    return applied;
}

// ---- numbers that count ----

namespace {

constexpr std::string_view kCounterPrefix = "nro:";

std::string counterName(std::string_view series) { return std::string(kCounterPrefix).append(series); }

std::optional<std::int64_t> counterValue(std::string_view text) {
    std::int64_t n = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

}  // namespace

// The counter of a series as this transaction sees it, read from the file the first time.
// A stored counter that cannot be read (a file changed by hand) is worked out again from the
// numbered elements, so it never starts over below a number already given.
std::optional<std::string> RecordsDb::counter(const std::string& series, std::int64_t*& out) {
    if (auto found = counters_.find(series); found != counters_.end()) {
        out = &found->second;
        return std::nullopt;
    }
    std::int64_t last = 0;
    std::optional<std::string> stored;
    {
        Using meta(sql_->readMeta);
        meta->bind(1, counterName(series));
        const int rc = meta->step();
        if (rc == SQLITE_ROW) stored = std::string(meta->text(0));
        else if (rc != SQLITE_DONE) return db_.lastError();
    }
    if (stored && counterValue(*stored)) {
        last = *counterValue(*stored);
    } else if (stored) {
        Statement all(db_, "SELECT text FROM items");
        if (!all.prepared()) return db_.lastError();
        int rc;
        while ((rc = all.step()) == SQLITE_ROW)
            if (auto held = heldNumber(all.text(0)); held && held->series == series) last = std::max(last, held->number);
        if (rc != SQLITE_DONE) return db_.lastError();
    }
    out = &counters_.emplace(series, last).first->second;
    return std::nullopt;
}

std::optional<std::string> RecordsDb::raiseCounter(const std::string& series, std::int64_t number) {
    std::int64_t* last = nullptr;
    if (auto e = counter(series, last)) return e;
    *last = std::max(*last, number);
    return std::nullopt;
}

std::optional<std::string> RecordsDb::saveCounters() {
    for (const auto& [series, last] : counters_) {
        Using meta(sql_->writeMeta);
        meta->bind(1, counterName(series)).bind(2, std::to_string(last));
        if (auto e = stepDone(meta.get())) return e;
    }
    return std::nullopt;
}

std::optional<std::string> RecordsDb::numberElements(const StoreOp& op, std::size_t index, std::optional<StoreOp>& out,
                                                     std::vector<GivenNumber>* given) {
    if (op.type != StoreOp::Type::List && op.type != StoreOp::Type::Splice && op.type != StoreOp::Type::Set)
        return std::nullopt;
    // A list sent whole as one JSON text is numbered element by element too.
    std::vector<std::string_view> elements;
    if (op.type == StoreOp::Type::Set) {
        auto items = arrayElements(op.text);
        if (!items) return std::nullopt;
        elements = std::move(*items);
    } else {
        elements.assign(op.items.begin(), op.items.end());
    }
    std::vector<NumberRequest> requests(elements.size());
    bool any = false;
    for (std::size_t j = 0; j < elements.size(); ++j) {
        requests[j] = numberRequest(elements[j]);
        if (requests[j].kind == NumberRequest::Kind::Invalid) return "marca de número inválida";
        any = any || requests[j].kind != NumberRequest::Kind::None;
    }
    if (!any) return std::nullopt;
    // Numbered elements stored by the same change count first: a new number is above them all.
    for (std::size_t j = 0; j < elements.size(); ++j)
        if (requests[j].kind == NumberRequest::Kind::None)
            if (auto held = heldNumber(elements[j]))
                if (auto e = raiseCounter(held->series, held->number)) return e;
    std::vector<std::optional<std::string>> rewritten(elements.size());
    for (std::size_t j = 0; j < elements.size(); ++j) {
        const NumberRequest& request = requests[j];
        if (request.kind == NumberRequest::Kind::None) continue;
        std::optional<std::int64_t> number;
        if (request.kind == NumberRequest::Kind::Number) {
            std::int64_t* last = nullptr;
            if (auto e = counter(request.series, last)) return e;
            if (*last == std::numeric_limits<std::int64_t>::max()) return "no quedan números en la serie";
            number = ++*last;
            if (given) given->push_back({index, j, request.series, *number});
        }
        rewritten[j] = numbered(elements[j], request, number);
    }
    out = op;
    if (op.type == StoreOp::Type::Set) {
        std::string text = "[";
        for (std::size_t j = 0; j < elements.size(); ++j) {
            if (j) text.push_back(',');
            text.append(rewritten[j] ? std::string_view(*rewritten[j]) : elements[j]);
        }
        text.push_back(']');
        out->text = std::move(text);
    } else {
        for (std::size_t j = 0; j < elements.size(); ++j)
            if (rewritten[j]) out->items[j] = std::move(*rewritten[j]);
    }
    return std::nullopt;
}

Result<std::int64_t> RecordsDb::lastNumber(const std::string& series) {
    Using meta(sql_->readMeta);
    meta->bind(1, counterName(series));
    const int rc = meta->step();
    if (rc == SQLITE_DONE) return std::int64_t{0};
    if (rc != SQLITE_ROW) return fail(db_.lastError());
    const auto value = counterValue(meta->text(0));
    if (!value) return fail("contador ilegible");
    return *value;
}

std::optional<std::string> RecordsDb::applyOne(const StoreOp& op) {
    switch (op.type) {
        case StoreOp::Type::Set:
            // A list sent whole as one JSON text is kept as a list all the same, so later
            // changes to it can be sent as changes.
            if (auto items = arrayElements(op.text)) return writeList(op.key, *items);
            return writeValue(op.key, Kind::Json, op.text);
        case StoreOp::Type::Raw: return writeValue(op.key, Kind::Raw, op.text);
        case StoreOp::Type::List: {
            if (op.window) return writeWindow(op);
            const std::vector<std::string_view> items(op.items.begin(), op.items.end());
            return writeList(op.key, items);
        }
        case StoreOp::Type::Splice: return splice(op);
        case StoreOp::Type::Remove: return op.window ? removeWindow(op) : removeKey(op.key);
    }
    return "operación desconocida";
}

std::optional<std::string> RecordsDb::writeValue(const std::string& key, Kind kind, std::string_view text) {
    Using removeItems(sql_->removeItems);
    removeItems->bind(1, key);
    if (auto e = stepDone(removeItems.get())) return e;
    Using upsert(sql_->upsert);
    upsert->bind(1, key).bind(2, std::int64_t{static_cast<int>(kind)}).bind(3, text).bind(4, std::int64_t{0});
    return stepDone(upsert.get());
}

std::optional<std::string> RecordsDb::insertItem(const std::string& key, std::int64_t pos, std::string_view text,
                                                 std::optional<double> window) {
    const std::optional<double> ts = elementTs(text);
    // An element the page holds although its `ts` is older than its window (a clock set back)
    // stays in the window, or the page and the records would count it differently.
    const bool held = window && ts && *ts < *window;
    {
        Using insert(sql_->insertItem);
        insert->bind(1, key).bind(2, pos).bind(3, text).bind(4, ts).bind(5, std::int64_t{held ? 1 : 0});
        if (auto e = stepDone(insert.get())) return e;
    }
    // A numbered element coming in (a restore, an import, another computer's records) keeps its
    // series from ever giving that number again.
    if (auto number = heldNumber(text)) return raiseCounter(number->series, number->number);
    return std::nullopt;
}

std::optional<std::string> RecordsDb::writeList(const std::string& key, const std::vector<std::string_view>& items) {
    {
        Using removeItems(sql_->removeItems);
        removeItems->bind(1, key);
        if (auto e = stepDone(removeItems.get())) return e;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (auto e = insertItem(key, static_cast<std::int64_t>(i) * kGap, items[i], std::nullopt)) return e;
    Using upsert(sql_->upsert);
    upsert->bind(1, key)
        .bind(2, std::int64_t{static_cast<int>(Kind::List)})
        .bind(3, std::string_view())
        .bind(4, static_cast<std::int64_t>(items.size()));
    return stepDone(upsert.get());
}

std::optional<RecordsDb::Part> RecordsDb::partOf(const StoreOp& op) {
    if (!op.window) return std::nullopt;
    return Part{*op.window, op.cut.value_or(kNoCut)};
}

// The page writes its whole window (after a refused write, or a first write): the common
// start and end of what the window holds stay, the middle is replaced. Older elements
// are never among the changed ones, nor, in a first part, those from its cut on.
std::optional<std::string> RecordsDb::writeWindow(const StoreOp& op) {
    {
        Using info(sql_->entryInfo);
        info->bind(1, op.key);
        const bool isList = info->step() == SQLITE_ROW && info->integer(0) == static_cast<int>(Kind::List);
        if (!isList) {
            info.get().reset();
            // Nothing is archived under a key that holds no list.
            if (auto e = writeList(op.key, {})) return e;
        }
    }
    std::vector<std::string> held;
    {
        Using read(op.cut ? sql_->itemsBeforeCut : sql_->windowItems);
        read->bind(1, op.key).bind(2, *op.window);
        if (op.cut) read->bind(3, *op.cut);
        int rc;
        while ((rc = read->step()) == SQLITE_ROW) held.emplace_back(read->text(0));
        if (rc != SQLITE_DONE) return db_.lastError();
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
        Using info(sql_->entryInfo);
        info->bind(1, key);
        if (info->step() != SQLITE_ROW || info->integer(0) != static_cast<int>(Kind::List)) return std::nullopt;
        if (!part) return info->integer(1);
    }
    Using count(part->before == kNoCut ? sql_->windowCount : sql_->cutCount);
    count->bind(1, key).bind(2, part->from);
    if (part->before != kNoCut) count->bind(3, part->before);
    if (count->step() != SQLITE_ROW) return std::nullopt;
    return count->integer(0);
}

// The position of the element at `index` (0-based) of a list (or window) of `count`, read
// from the nearer end so that a change near either end never walks the whole list.
std::optional<std::int64_t> RecordsDb::positionAt(const std::string& key, std::int64_t index, std::int64_t count,
                                                  std::optional<Part> part) {
    const bool fromFront = index <= count - 1 - index;
    const std::int64_t offset = fromFront ? index : count - 1 - index;
    if (part) {
        Using query(fromFront ? sql_->windowPosAscending : sql_->windowPosDescending);
        query->bind(1, key).bind(2, part->from).bind(3, offset).bind(4, part->before);
        if (query->step() != SQLITE_ROW) return std::nullopt;
        return query->integer(0);
    }
    Using query(fromFront ? sql_->posAscending : sql_->posDescending);
    query->bind(1, key).bind(2, offset);
    if (query->step() != SQLITE_ROW) return std::nullopt;
    return query->integer(0);
}

// Rare: the room between two rows is used up. Every row of the list gets a fresh
// position, in the same order. In a first part (`before`), only the rows below the cut move,
// to end one gap below it: the rows from the cut on, and the cut the page holds, stay valid.
std::optional<std::string> RecordsDb::renumber(const std::string& key, std::optional<std::int64_t>& anchor,
                                               std::optional<std::int64_t> before) {
    struct Row {
        std::int64_t pos;
        std::string text;
        std::optional<double> ts;
        bool held;
    };
    std::vector<Row> rows;
    {
        Using read(sql_->rowsOf);
        read->bind(1, key);
        int rc;
        while ((rc = read->step()) == SQLITE_ROW) {
            if (before && read->integer(0) >= *before) break;
            rows.push_back({read->integer(0), std::string(read->text(1)),
                            read->isNull(2) ? std::nullopt : std::optional<double>(read->real(2)),
                            read->integer(3) != 0});
        }
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) return db_.lastError();
    }
    const auto n = static_cast<std::int64_t>(rows.size());
    const std::int64_t start = before ? *before - n * kGap : 0;
    if (before && start <= kMinPos) return "no hay lugar en la lista para el cambio";
    std::optional<std::int64_t> renumbered;
    for (std::int64_t i = 0; i < n; ++i) {
        if (anchor && rows[static_cast<std::size_t>(i)].pos == *anchor) renumbered = start + i * kGap;
    }
    anchor = renumbered;
    {
        Using remove(before ? sql_->removeRange : sql_->removeItems);
        remove->bind(1, key);
        if (before) remove->bind(2, std::numeric_limits<std::int64_t>::min()).bind(3, *before);
        if (auto e = stepDone(remove.get())) return e;
    }
    Using insert(sql_->insertItem);
    for (std::int64_t i = 0; i < n; ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        insert->bind(1, key)
            .bind(2, start + i * kGap)
            .bind(3, row.text)
            .bind(4, row.ts)
            .bind(5, std::int64_t{row.held ? 1 : 0});
        if (auto e = stepDone(insert.get())) return e;
    }
    return std::nullopt;
}

std::optional<std::string> RecordsDb::splice(const StoreOp& op) {
    const std::optional<Part> part = partOf(op);
    const std::optional<std::int64_t> counted = listCount(op.key, part);
    // The page diffs against what it last wrote; if that is not what is stored, the change
    // must not land on another list. The page then writes the list whole.
    if (!counted || op.at < 0 || op.removed < 0 || op.kept < 0 || op.at + op.removed + op.kept != *counted)
        return "la lista guardada no coincide con el cambio";
    const std::int64_t count = *counted;

    std::optional<std::int64_t> low, high, firstRemoved;
    if (op.at > 0 && !(low = positionAt(op.key, op.at - 1, count, part))) return db_.lastError();
    if (op.kept > 0 && !(high = positionAt(op.key, count - op.kept, count, part))) return db_.lastError();
    if (op.removed > 0 && !(firstRemoved = positionAt(op.key, op.at, count, part))) return db_.lastError();

    if (op.removed > 0) {
        Using remove(part ? sql_->removeWindowRange : sql_->removeRange);
        const int from = part ? 3 : 2;
        remove->bind(1, op.key)
            .bind(from, low.value_or(std::numeric_limits<std::int64_t>::min()))
            .bind(from + 1, high.value_or(std::numeric_limits<std::int64_t>::max()));
        if (part) remove->bind(2, part->from).bind(5, part->before);
        if (auto e = stepDone(remove.get())) return e;
        if (sqlite3_changes64(db_.get()) != op.removed) return "la lista guardada no coincide con el cambio";
    }

    const auto k = static_cast<std::int64_t>(op.items.size());
    if (k > 0) {
        // The row the new elements follow: the one before those they replace, so that they
        // take their place among older elements; else the one before them in the window; none
        // when they open the list.
        std::optional<std::int64_t> anchor = low;
        if (firstRemoved) {
            anchor.reset();
            Using query(sql_->prevPos);
            query->bind(1, op.key).bind(2, *firstRemoved);
            const int rc = query->step();
            if (rc == SQLITE_ROW) anchor = query->integer(0);
            else if (rc != SQLITE_DONE) return db_.lastError();
        }
        std::vector<std::int64_t> positions;
        for (int attempt = 0; attempt < 2 && positions.empty(); ++attempt) {
            if (attempt == 1)
                if (auto e = renumber(op.key, anchor, op.window ? op.cut : std::nullopt)) return e;
            std::optional<std::int64_t> next;
            {
                Using query(anchor ? sql_->nextPos : sql_->firstPos);
                query->bind(1, op.key);
                if (anchor) query->bind(2, *anchor);
                const int rc = query->step();
                if (rc == SQLITE_ROW) next = query->integer(0);
                else if (rc != SQLITE_DONE) return db_.lastError();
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
        if (positions.empty()) return "no hay lugar en la lista para el cambio";
        for (std::int64_t i = 0; i < k; ++i)
            if (auto e = insertItem(op.key, positions[static_cast<std::size_t>(i)], op.items[static_cast<std::size_t>(i)],
                                    op.window))
                return e;
    }
    std::int64_t total = count;
    if (op.window) {
        Using info(sql_->entryInfo);
        info->bind(1, op.key);
        if (info->step() != SQLITE_ROW) return db_.lastError();
        total = info->integer(1);
    }
    Using setCount(sql_->setCount);
    setCount->bind(1, op.key).bind(2, total - op.removed + k);
    return stepDone(setCount.get());
}

std::optional<std::string> RecordsDb::removeKey(const std::string& key) {
    {
        Using removeItems(sql_->removeItems);
        removeItems->bind(1, key);
        if (auto e = stepDone(removeItems.get())) return e;
    }
    Using removeEntry(sql_->removeEntry);
    removeEntry->bind(1, key);
    return stepDone(removeEntry.get());
}

// The page drops its window of a list: the older elements stay, and so does the key
// while any is left.
std::optional<std::string> RecordsDb::removeWindow(const StoreOp& op) {
    std::int64_t total = 0;
    {
        Using info(sql_->entryInfo);
        info->bind(1, op.key);
        if (info->step() != SQLITE_ROW || info->integer(0) != static_cast<int>(Kind::List)) {
            info.get().reset();
            return removeKey(op.key);
        }
        total = info->integer(1);
    }
    {
        Using remove(sql_->removeWindow);
        remove->bind(1, op.key).bind(2, *op.window).bind(3, op.cut.value_or(kNoCut));
        if (auto e = stepDone(remove.get())) return e;
    }
    const std::int64_t left = total - sqlite3_changes64(db_.get());
    if (left <= 0) return removeKey(op.key);
    Using setCount(sql_->setCount);
    setCount->bind(1, op.key).bind(2, left);
    return stepDone(setCount.get());
}

Status RecordsDb::importTexts(const std::vector<std::pair<std::string, std::string>>& entries, bool markMigrated) {
    return statusOf(inTransaction([&]() -> std::optional<std::string> {
        for (const auto& [key, text] : entries) {
            std::optional<std::string> e;
            if (auto items = arrayElements(text)) e = writeList(key, *items);
            else e = writeValue(key, isJson(text) ? Kind::Json : Kind::Raw, text);
            if (e) return e;
        }
        if (!markMigrated) return std::nullopt;
        Using meta(sql_->writeMeta);
        meta->bind(1, std::string_view("migrado")).bind(2, std::string_view("1"));
        return stepDone(meta.get());
    }));
}

bool RecordsDb::migrated() {
    Using meta(sql_->readMeta);
    meta->bind(1, std::string_view("migrado"));
    return meta->step() == SQLITE_ROW && meta->text(0) == "1";
}

std::optional<std::string> RecordsDb::readRows(Statement& statement, const EntryVisitor& visitor) {
    bool first = true;
    int rc = SQLITE_DONE;
    while ((rc = statement.step()) == SQLITE_ROW) {
        visitor.listItem(statement.text(0), first);
        first = false;
    }
    visitor.listEnd();
    if (rc != SQLITE_DONE) return db_.lastError();
    return std::nullopt;
}

std::optional<std::string> RecordsDb::visitList(const std::string& key, const EntryVisitor& visitor,
                                                std::optional<double> window, std::optional<ListCut> cut) {
    visitor.listBegin(key);
    Using items(cut ? sql_->itemsBeforeCut : window ? sql_->windowItems : sql_->itemsOf);
    items->bind(1, key);
    if (window) items->bind(2, *window);
    if (cut) items->bind(3, *cut);
    return readRows(items.get(), visitor);
}

Result<std::optional<ListCut>> RecordsDb::firstPartCut(const std::string& key, double from, double first) {
    std::optional<std::int64_t> last;
    {
        Using end(sql_->firstPartEnd);
        end->bind(1, key).bind(2, std::max(from, first));
        if (end->step() != SQLITE_ROW) return fail(db_.lastError());
        if (!end->isNull(0)) last = end->integer(0);
    }
    // The first element stored after the first part's last one: any element, so that what the
    // page adds at the end of its part is placed below the cut.
    Using next(last ? sql_->nextPos : sql_->firstPos);
    next->bind(1, key);
    if (last) next->bind(2, *last);
    const int rc = next->step();
    if (rc == SQLITE_DONE) return std::optional<ListCut>();
    if (rc != SQLITE_ROW) return fail(db_.lastError());
    return std::optional<ListCut>(next->integer(0));
}

Status RecordsDb::visitRest(const std::string& key, double from, ListCut cut, const EntryVisitor& visitor) {
    visitor.listBegin(key);
    Using items(sql_->itemsFromCut);
    items->bind(1, key).bind(2, from).bind(3, cut);
    return statusOf(readRows(items.get(), visitor));
}

Status RecordsDb::visit(const EntryVisitor& visitor, const ListWindow* window) {
    // One read transaction, so the visit sees one state of the file.
    if (auto e = db_.exec("BEGIN")) return fail(std::move(*e));
    std::optional<std::string> failure;
    {
        Using entries(sql_->allEntries);
        int rc = SQLITE_DONE;
        while (!failure && (rc = entries->step()) == SQLITE_ROW) {
            const std::string key(entries->text(0));
            const auto kind = static_cast<Kind>(entries->integer(1));
            if (kind != Kind::List) {
                visitor.value(key, kind, entries->text(2));
                continue;
            }
            const bool windowed =
                window && std::find(window->keys.begin(), window->keys.end(), key) != window->keys.end();
            std::optional<ListCut> cut;
            if (windowed)
                for (const auto& [cutKey, at] : window->cuts)
                    if (cutKey == key) cut = at;
            failure = visitList(key, visitor, windowed ? std::optional(window->from) : std::nullopt, cut);
        }
        if (!failure && rc != SQLITE_DONE) failure = db_.lastError();
    }
    // A transaction that only read has nothing to lose when its end fails.
    (void)db_.exec("COMMIT");
    return statusOf(std::move(failure));
}

Status RecordsDb::visitKeys(const std::vector<std::string>& keys, const EntryVisitor& visitor) {
    if (auto e = db_.exec("BEGIN")) return fail(std::move(*e));
    std::optional<std::string> failure;
    for (const std::string& key : keys) {
        std::optional<Kind> kind;
        std::string text;
        {
            Using entry(sql_->entryOf);
            entry->bind(1, key);
            const int rc = entry->step();
            if (rc == SQLITE_ROW) {
                kind = static_cast<Kind>(entry->integer(0));
                text = entry->text(1);
            } else if (rc != SQLITE_DONE) {
                failure = db_.lastError();
            }
        }
        if (failure) break;
        if (!kind) continue;
        if (*kind != Kind::List) visitor.value(key, *kind, text);
        else if ((failure = visitList(key, visitor, std::nullopt))) break;
    }
    // A transaction that only read has nothing to lose when its end fails.
    (void)db_.exec("COMMIT");
    return statusOf(std::move(failure));
}

Status RecordsDb::archived(const std::string& key, double from, std::vector<std::string>& out) {
    Using read(sql_->archivedItems);
    read->bind(1, key).bind(2, from);
    int rc;
    while ((rc = read->step()) == SQLITE_ROW) out.emplace_back(read->text(0));
    if (rc != SQLITE_DONE) return fail(db_.lastError());
    return done();
}

Status RecordsDb::readRange(const RangeQuery& query, RangePage& out) {
    out = {};
    const double inf = std::numeric_limits<double>::infinity();
    const std::int64_t limit = std::max<std::int64_t>(1, query.limit);
    Using read(sql_->range);
    read->bind(1, query.key)
        .bind(2, query.from.value_or(-inf))
        .bind(3, query.to.value_or(inf))
        .bind(4, query.after ? query.after->ts : inf)
        .bind(5, query.after ? query.after->pos : std::numeric_limits<std::int64_t>::min())
        .bind(6, limit + 1);  // one more tells whether another page follows
    int rc;
    RangeCursor last;
    while ((rc = read->step()) == SQLITE_ROW) {
        if (static_cast<std::int64_t>(out.items.size()) == limit) {
            out.next = last;
            break;
        }
        last = {read->real(0), read->integer(1)};
        out.items.emplace_back(read->text(2));
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) return fail(db_.lastError());
    return done();
}

Result<std::int64_t> RecordsDb::countRange(const std::string& key, double from, double to) {
    Using read(sql_->rangeCount);
    read->bind(1, key).bind(2, from).bind(3, to);
    if (read->step() != SQLITE_ROW) return fail(db_.lastError());
    return read->integer(0);
}

}  // namespace zumi::records
