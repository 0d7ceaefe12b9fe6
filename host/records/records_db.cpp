#include "records/records_db.h"

#include <algorithm>

#include "files/file_ops.h"
#include "records/json_text.h"
#include "records/sqlite_handle.h"
#include "records/statements.h"

// Opening the records file: its checks, its schema and the move from older versions; and the
// transactions every change runs in. The list writes, the reads and the numbering's counters
// live in files of their own.

namespace zumi::records {

namespace {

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

// How long a connection waits for another's lock (a check running beside the open file).
constexpr int kLockWaitMs = 2000;

Status quickCheck(Connection& db) {
    Statement check(db, "PRAGMA quick_check");
    if (!check.prepared()) return fail(db.lastError());
    if (check.step() != Statement::Step::Row) return fail(db.lastError());
    if (check.text(0) != "ok") return fail("la comprobación de integridad falló: " + std::string(check.text(0)));
    return done();
}

// Runs `body` between BEGIN IMMEDIATE and COMMIT; on any failure, rolls back and answers it.
Status immediately(Connection& db, const std::function<Status()>& body) {
    if (Status begun = db.exec("BEGIN IMMEDIATE"); !begun) return begun;
    Status failure = body();
    if (failure) failure = db.exec("COMMIT");
    if (!failure) (void)db.exec("ROLLBACK");  // the failure that led here is the one to answer
    return failure;
}

}  // namespace

Status integrityProblem(const std::filesystem::path& file) {
    Connection db;
    if (Status opened = db.open(files::utf8Of(file), false); !opened) return opened;
    db.waitForLocks(kLockWaitMs);
    // Only reads, whatever a damaged file may hold.
    if (Status readOnly = db.exec("PRAGMA query_only=1"); !readOnly) return readOnly;
    return quickCheck(db);
}

RecordsDb::RecordsDb() : db_(std::make_unique<Connection>()) {}

Result<std::unique_ptr<RecordsDb>> RecordsDb::open(const std::filesystem::path& file, const OpenOptions& options) {
    std::unique_ptr<RecordsDb> db(new RecordsDb());
    if (Status opened = db->db_->open(files::utf8Of(file), true); !opened) return fail(opened.error());
    if (Status prepared = db->prepare(options); !prepared) return fail(prepared.error());
    return db;
}

RecordsDb::~RecordsDb() {
    sql_.reset();  // statements go before their connection
    db_->close();
}

Status RecordsDb::prepare(const OpenOptions& options) {
    db_->waitForLocks(kLockWaitMs);
    // Reading the version reads the file's header, schema and first pages: a file that is not
    // a database or has no readable version goes through the whole check below at once.
    const bool current = schemaIsCurrent();
    // The whole check reads every page of the file, before anything may write to it. A file
    // already of this version is opened without writing, so its check may run after.
    if (!current || !options.checkLater)
        if (Status checked = quickCheck(*db_); !checked) return checked;
    if (Status wal = db_->exec("PRAGMA journal_mode=WAL"); !wal) return wal;
    if (Status full = db_->exec("PRAGMA synchronous=FULL"); !full) return full;
    // Pages are read into SQLite's own cache, at most 16 MiB of it. Not mapped: an export or a
    // backup reads the whole file, and a map would keep every page of it counted against the
    // program for the rest of the run. Speed only: without it the file is read the slower way.
    (void)db_->exec("PRAGMA cache_size=-16384");
    if (options.maxBytes > 0) {
        const std::int64_t pages = std::max<std::int64_t>(1, options.maxBytes / 4096);
        if (Status limited = db_->exec(("PRAGMA max_page_count=" + std::to_string(pages)).c_str()); !limited)
            return limited;
    }
    if (!current) {
        Status made = immediately(*db_, [&]() -> Status {
            if (Status tables = db_->exec(kSchema); !tables) return tables;
            if (Status moved = migrate(); !moved) return moved;
            return db_->exec(kIndexes);
        });
        if (!made) return made;
    }
    sql_ = std::make_unique<Statements>(*db_);
    return sql_->ready();
}

// The tables and indexes of this version are all there (the version is written last, in the
// transaction that makes them).
bool RecordsDb::schemaIsCurrent() {
    Statement version(*db_, "SELECT value FROM meta WHERE name = 'esquema'");
    return version.prepared() && version.step() == Statement::Step::Row && version.text(0) == "2";
}

// A file of the first version keeps no `ts` beside its elements: each one's is read once,
// in the transaction that opens the file.
Status RecordsDb::migrate() {
    if (Statement probe(*db_, "SELECT ts, held FROM items LIMIT 0"); probe.prepared()) return done();
    if (Status added = db_->exec("ALTER TABLE items ADD COLUMN ts REAL"); !added) return added;
    if (Status added = db_->exec("ALTER TABLE items ADD COLUMN held INTEGER NOT NULL DEFAULT 0"); !added)
        return added;
    Statement rows(*db_, "SELECT key, pos, text FROM items");
    Statement setTs(*db_, "UPDATE items SET ts = ?3 WHERE key = ?1 AND pos = ?2");
    if (!rows.prepared() || !setTs.prepared()) return fail(db_->lastError());
    Statement::Step step;
    while ((step = rows.step()) == Statement::Step::Row) {
        const std::optional<double> ts = elementTs(rows.text(2));
        if (!ts) continue;
        setTs.bind(1, rows.text(0)).bind(2, rows.integer(1)).bind(3, *ts);
        const Statement::Step set = setTs.step();
        setTs.reset();
        if (set != Statement::Step::Done) return fail(db_->lastError());
    }
    if (step != Statement::Step::Done) return fail(db_->lastError());
    return done();
}

Status RecordsDb::inTransaction(const std::function<Status()>& body) {
    counters_.clear();
    Status stored = immediately(*db_, [&]() -> Status {
        if (Status changed = body(); !changed) return changed;
        return saveCounters();
    });
    counters_.clear();
    if (stored) ++changes_;
    return stored;
}

Status RecordsDb::apply(const std::vector<StoreOp>& ops, std::vector<GivenNumber>* given) {
    if (given) given->clear();
    Status applied = inTransaction([&]() -> Status {
        for (std::size_t i = 0; i < ops.size(); ++i) {
            Result<std::optional<StoreOp>> marked = numberElements(ops[i], i, given);
            if (!marked) return fail(marked.error());
            if (Status one = applyOne(*marked ? **marked : ops[i]); !one) return one;
        }
        return done();
    });
    // Numbers of a change that was not stored were never given.
    if (!applied && given) given->clear();
    return applied;
}

Status RecordsDb::applyOne(const StoreOp& op) {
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
    return fail("operación desconocida");
}

Status RecordsDb::importTexts(const std::vector<std::pair<std::string, std::string>>& entries, bool markMigrated) {
    return inTransaction([&]() -> Status {
        for (const auto& [key, text] : entries) {
            Status written = done();
            if (auto items = arrayElements(text)) written = writeList(key, *items);
            else written = writeValue(key, isJson(text) ? Kind::Json : Kind::Raw, text);
            if (!written) return written;
        }
        if (!markMigrated) return done();
        Using meta(*sql_, Sql::WriteMeta);
        meta->bind(1, std::string_view("migrado")).bind(2, std::string_view("1"));
        return meta.run();
    });
}

bool RecordsDb::migrated() {
    Using meta(*sql_, Sql::ReadMeta);
    meta->bind(1, std::string_view("migrado"));
    return meta->step() == Statement::Step::Row && meta->text(0) == "1";
}

}  // namespace zumi::records
