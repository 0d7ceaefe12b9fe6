#include "records/records_db.h"

#include <limits>

#include "files/file_ops.h"
#include "records/json_text.h"

namespace zumi::records {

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
  PRIMARY KEY(key, pos)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS items_pos ON items(key, pos);
INSERT OR IGNORE INTO meta(name, value) VALUES('esquema', '1');
)SQL";

}  // namespace

struct RecordsDb::Statements {
    explicit Statements(Connection& c)
        : upsert(c, "INSERT INTO entries(key, kind, text, count) VALUES(?1, ?2, ?3, ?4) "
                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, text = excluded.text, "
                    "count = excluded.count"),
          entryInfo(c, "SELECT kind, count FROM entries WHERE key = ?1"),
          setCount(c, "UPDATE entries SET count = ?2 WHERE key = ?1"),
          removeEntry(c, "DELETE FROM entries WHERE key = ?1"),
          removeItems(c, "DELETE FROM items WHERE key = ?1"),
          removeRange(c, "DELETE FROM items WHERE key = ?1 AND pos > ?2 AND pos < ?3"),
          insertItem(c, "INSERT INTO items(key, pos, text) VALUES(?1, ?2, ?3)"),
          posAscending(c, "SELECT pos FROM items INDEXED BY items_pos WHERE key = ?1 ORDER BY pos LIMIT 1 OFFSET ?2"),
          posDescending(c,
                        "SELECT pos FROM items INDEXED BY items_pos WHERE key = ?1 ORDER BY pos DESC LIMIT 1 OFFSET ?2"),
          itemsOf(c, "SELECT text FROM items WHERE key = ?1 ORDER BY pos"),
          allEntries(c, "SELECT key, kind, text FROM entries ORDER BY rowid"),
          readMeta(c, "SELECT value FROM meta WHERE name = ?1"),
          writeMeta(c, "INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)") {}

    bool ready() const {
        for (const Statement* s : {&upsert, &entryInfo, &setCount, &removeEntry, &removeItems, &removeRange,
                                   &insertItem, &posAscending, &posDescending, &itemsOf, &allEntries, &readMeta,
                                   &writeMeta})
            if (!s->prepared()) return false;
        return true;
    }

    Statement upsert, entryInfo, setCount, removeEntry, removeItems, removeRange, insertItem, posAscending,
        posDescending, itemsOf, allEntries, readMeta, writeMeta;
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

std::unique_ptr<RecordsDb> RecordsDb::open(const std::filesystem::path& file, const OpenOptions& options,
                                           std::string& error) {
    std::unique_ptr<RecordsDb> db(new RecordsDb());
    if (auto failure = db->db_.open(files::utf8Of(file), true)) {
        error = *failure;
        return nullptr;
    }
    if (auto failure = db->prepare(options)) {
        error = *failure;
        return nullptr;
    }
    return db;
}

RecordsDb::~RecordsDb() {
    sql_.reset();  // statements go before their connection
    db_.close();
}

std::optional<std::string> RecordsDb::prepare(const OpenOptions& options) {
    sqlite3_busy_timeout(db_.get(), 2000);
    // The integrity check reads the file as it is, before anything may write to it.
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.prepared()) return db_.lastError();
        const int rc = check.step();
        if (rc != SQLITE_ROW) return db_.lastError();
        if (check.text(0) != "ok") return "la comprobación de integridad falló: " + std::string(check.text(0));
    }
    if (auto e = db_.exec("PRAGMA journal_mode=WAL")) return e;
    if (auto e = db_.exec("PRAGMA synchronous=FULL")) return e;
    // Reading years of sales at start goes through the page cache without copying pages.
    db_.exec("PRAGMA mmap_size=268435456");
    db_.exec("PRAGMA cache_size=-16384");
    if (options.maxBytes > 0) {
        const std::int64_t pages = std::max<std::int64_t>(1, options.maxBytes / 4096);
        if (auto e = db_.exec(("PRAGMA max_page_count=" + std::to_string(pages)).c_str())) return e;
    }
    if (auto e = db_.exec("BEGIN IMMEDIATE")) return e;
    if (auto e = db_.exec(kSchema)) {
        db_.exec("ROLLBACK");
        return e;
    }
    if (auto e = db_.exec("COMMIT")) {
        db_.exec("ROLLBACK");
        return e;
    }
    sql_ = std::make_unique<Statements>(db_);
    if (!sql_->ready()) return db_.lastError();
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
    std::optional<std::string> failure = body();
    if (!failure) failure = db_.exec("COMMIT");
    if (failure) {
        db_.exec("ROLLBACK");
        return failure;
    }
    ++changes_;
    return std::nullopt;
}

std::optional<std::string> RecordsDb::apply(const std::vector<StoreOp>& ops) {
    return inTransaction([&]() -> std::optional<std::string> {
        for (const StoreOp& op : ops)
            if (auto e = applyOne(op)) return e;
        return std::nullopt;
    });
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
            const std::vector<std::string_view> items(op.items.begin(), op.items.end());
            return writeList(op.key, items);
        }
        case StoreOp::Type::Splice: return splice(op);
        case StoreOp::Type::Remove: return removeKey(op.key);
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

std::optional<std::string> RecordsDb::writeList(const std::string& key, const std::vector<std::string_view>& items) {
    {
        Using removeItems(sql_->removeItems);
        removeItems->bind(1, key);
        if (auto e = stepDone(removeItems.get())) return e;
    }
    Using insert(sql_->insertItem);
    for (std::size_t i = 0; i < items.size(); ++i) {
        insert->bind(1, key).bind(2, static_cast<std::int64_t>(i) * kGap).bind(3, items[i]);
        if (auto e = stepDone(insert.get())) return e;
    }
    Using upsert(sql_->upsert);
    upsert->bind(1, key)
        .bind(2, std::int64_t{static_cast<int>(Kind::List)})
        .bind(3, std::string_view())
        .bind(4, static_cast<std::int64_t>(items.size()));
    return stepDone(upsert.get());
}

// The position of the element at `index` (0-based) of a list of `count`, read from the
// nearer end so that a change near either end never walks the whole list.
std::optional<std::int64_t> RecordsDb::positionAt(const std::string& key, std::int64_t index, std::int64_t count) {
    const bool fromFront = index <= count - 1 - index;
    Using query(fromFront ? sql_->posAscending : sql_->posDescending);
    query->bind(1, key).bind(2, fromFront ? index : count - 1 - index);
    if (query->step() != SQLITE_ROW) return std::nullopt;
    return query->integer(0);
}

std::optional<std::string> RecordsDb::splice(const StoreOp& op) {
    std::int64_t count = -1;
    {
        Using info(sql_->entryInfo);
        info->bind(1, op.key);
        if (info->step() == SQLITE_ROW && info->integer(0) == static_cast<int>(Kind::List)) count = info->integer(1);
    }
    // The page diffs against what it last wrote; if that is not what is stored, the change
    // must not land on another list. The page then writes the list whole.
    if (count < 0 || op.at < 0 || op.removed < 0 || op.kept < 0 || op.at + op.removed + op.kept != count)
        return "la lista guardada no coincide con el cambio";

    std::optional<std::int64_t> low, high;
    if (op.at > 0 && !(low = positionAt(op.key, op.at - 1, count))) return db_.lastError();
    if (op.kept > 0 && !(high = positionAt(op.key, count - op.kept, count))) return db_.lastError();

    const auto k = static_cast<std::int64_t>(op.items.size());
    std::vector<std::int64_t> positions;
    positions.reserve(op.items.size());
    bool room = true;
    if (!low && !high) {
        for (std::int64_t i = 0; i < k; ++i) positions.push_back(i * kGap);
    } else if (!low) {
        room = *high - kMinPos > k * kGap;
        for (std::int64_t i = 0; room && i < k; ++i) positions.push_back(*high - (k - i) * kGap);
    } else if (!high) {
        room = kMaxPos - *low > k * kGap;
        for (std::int64_t i = 0; room && i < k; ++i) positions.push_back(*low + (i + 1) * kGap);
    } else {
        const std::int64_t span = *high - *low;  // both within ±2^62: no overflow
        room = span - 1 >= k;
        const std::int64_t step = room ? span / (k + 1) : 0;
        for (std::int64_t i = 0; room && i < k; ++i) positions.push_back(*low + step * (i + 1));
    }

    if (!room) {
        // Rare: the gap is used up. Rewrite the list whole with fresh positions.
        std::vector<std::string> all;
        {
            Using read(sql_->itemsOf);
            read->bind(1, op.key);
            int rc;
            while ((rc = read->step()) == SQLITE_ROW) all.emplace_back(read->text(0));
            if (rc != SQLITE_DONE) return db_.lastError();
        }
        std::vector<std::string_view> next;
        next.reserve(all.size() - op.removed + op.items.size());
        for (std::int64_t i = 0; i < op.at; ++i) next.push_back(all[i]);
        for (const std::string& item : op.items) next.push_back(item);
        for (std::int64_t i = count - op.kept; i < count; ++i) next.push_back(all[i]);
        return writeList(op.key, next);
    }

    {
        Using remove(sql_->removeRange);
        remove->bind(1, op.key)
            .bind(2, low.value_or(std::numeric_limits<std::int64_t>::min()))
            .bind(3, high.value_or(std::numeric_limits<std::int64_t>::max()));
        if (auto e = stepDone(remove.get())) return e;
        if (sqlite3_changes64(db_.get()) != op.removed) return "la lista guardada no coincide con el cambio";
    }
    {
        Using insert(sql_->insertItem);
        for (std::size_t i = 0; i < op.items.size(); ++i) {
            insert->bind(1, op.key).bind(2, positions[i]).bind(3, op.items[i]);
            if (auto e = stepDone(insert.get())) return e;
        }
    }
    Using setCount(sql_->setCount);
    setCount->bind(1, op.key).bind(2, count - op.removed + k);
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

std::optional<std::string> RecordsDb::importTexts(const std::vector<std::pair<std::string, std::string>>& entries,
                                                  bool markMigrated) {
    return inTransaction([&]() -> std::optional<std::string> {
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
    });
}

bool RecordsDb::migrated() {
    Using meta(sql_->readMeta);
    meta->bind(1, std::string_view("migrado"));
    return meta->step() == SQLITE_ROW && meta->text(0) == "1";
}

std::optional<std::string> RecordsDb::visit(const EntryVisitor& visitor) {
    // One read transaction, so the visit sees one state of the file.
    if (auto e = db_.exec("BEGIN")) return e;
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
            visitor.listBegin(key);
            Using items(sql_->itemsOf);
            items->bind(1, key);
            bool first = true;
            int itemRc = SQLITE_DONE;
            while ((itemRc = items->step()) == SQLITE_ROW) {
                visitor.listItem(items->text(0), first);
                first = false;
            }
            if (itemRc != SQLITE_DONE) failure = db_.lastError();
            visitor.listEnd();
        }
        if (!failure && rc != SQLITE_DONE) failure = db_.lastError();
    }
    db_.exec("COMMIT");
    return failure;
}

}  // namespace zumi::records
