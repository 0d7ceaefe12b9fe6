#include "records/restore_point_source.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "records/sqlite_handle.h"

namespace zumi::records {

namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS copias_cambios(key TEXT NOT NULL, dia INTEGER NOT NULL, PRIMARY KEY(key, dia)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS copias_meses(
  key TEXT NOT NULL,
  mes INTEGER NOT NULL,
  archivo TEXT NOT NULL,
  sha256 TEXT NOT NULL,
  filas INTEGER NOT NULL,
  bytes INTEGER NOT NULL,
  PRIMARY KEY(key, mes)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS copias_corte(id INTEGER PRIMARY KEY CHECK (id = 1), mes INTEGER NOT NULL);
DELETE FROM copias_meses;
DELETE FROM copias_corte;
CREATE TRIGGER IF NOT EXISTS copias_alta AFTER INSERT ON items WHEN NEW.ts IS NOT NULL
BEGIN INSERT OR IGNORE INTO copias_cambios(key, dia) VALUES(NEW.key, CAST(NEW.ts AS INTEGER) / 86400000); END;
CREATE TRIGGER IF NOT EXISTS copias_baja AFTER DELETE ON items WHEN OLD.ts IS NOT NULL
BEGIN INSERT OR IGNORE INTO copias_cambios(key, dia) VALUES(OLD.key, CAST(OLD.ts AS INTEGER) / 86400000); END;
CREATE TRIGGER IF NOT EXISTS copias_cambio AFTER UPDATE ON items
BEGIN
  INSERT OR IGNORE INTO copias_cambios(key, dia)
    SELECT NEW.key, CAST(NEW.ts AS INTEGER) / 86400000 WHERE NEW.ts IS NOT NULL;
  INSERT OR IGNORE INTO copias_cambios(key, dia)
    SELECT OLD.key, CAST(OLD.ts AS INTEGER) / 86400000 WHERE OLD.ts IS NOT NULL;
END;
)SQL";

// A day noted by the triggers: the whole part of a `ts` (from 1970 on, where months are
// filed) divided by a day's milliseconds, exactly, so its month is exactly the element's.
constexpr std::int64_t kDayMs = 86'400'000;

// Elements outside the filed months: without `ts`, older than the first filed month, or from
// the cutoff on. Found by their `ts` (left to itself, SQLite walks the whole list in order of
// place for the ORDER BY), then put in order.
constexpr const char* kUnfiled =
    "SELECT pos, text FROM items INDEXED BY items_ts WHERE key = ?1 AND ts IS NULL "
    "UNION ALL SELECT pos, text FROM items INDEXED BY items_ts WHERE key = ?1 AND ts < ?2 "
    "UNION ALL SELECT pos, text FROM items INDEXED BY items_ts WHERE key = ?1 AND ts >= ?3 ORDER BY pos";

using Step = Statement::Step;

// Runs `body` in one transaction begun with `begin`; rolled back whole when anything fails.
Status inTransaction(Connection& c, const char* begin, const std::function<Status()>& body) {
    if (Status begun = c.exec(begin); !begun) return begun;
    Status failure = body();
    if (failure) failure = c.exec("COMMIT");
    if (!failure) (void)c.exec("ROLLBACK");
    return failure;
}

// Every statement here resets on the way out.
class Use {
public:
    explicit Use(Statement& s) : s_(s) {}
    ~Use() { s_.reset(); }
    Statement* operator->() { return &s_; }

private:
    Statement& s_;
};

double at(Month month) { return static_cast<double>(monthStart(month)); }

}  // namespace

Status RestorePointSource::prepare() {
    // Asked each time (a quick look at the schema): a restore may have taken them away.
    prepared_ = false;
    Connection& c = db_.connection();
    {
        Statement present(c, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND "
                             "name IN ('copias_alta', 'copias_baja', 'copias_cambio')");
        if (present.prepared() && present.step() == Step::Row && present.integer(0) == 3) {
            prepared_ = true;
            return done();
        }
    }
    // Without the triggers nothing was noted: whatever state is there is forgotten with them.
    if (Status made = inTransaction(c, "BEGIN IMMEDIATE", [&] { return c.exec(kSchema); }); !made) return made;
    prepared_ = true;
    return done();
}

Status RestorePointSource::forgetAll() {
    prepared_ = false;
    Connection& c = db_.connection();
    // The triggers first: without them, whatever remains of the state is never believed.
    return inTransaction(c, "BEGIN IMMEDIATE", [&] {
        return c.exec("DROP TRIGGER IF EXISTS copias_alta; DROP TRIGGER IF EXISTS copias_baja; "
                      "DROP TRIGGER IF EXISTS copias_cambio; DROP TABLE IF EXISTS copias_cambios; "
                      "DROP TABLE IF EXISTS copias_meses; DROP TABLE IF EXISTS copias_corte;");
    });
}

Result<FiledState> RestorePointSource::filed() {
    FiledState state;
    if (!prepared_) return state;
    Connection& c = db_.connection();
    Statement cutoff(c, "SELECT mes FROM copias_corte WHERE id = 1");
    Statement months(c, "SELECT key, mes, archivo, sha256, filas, bytes FROM copias_meses");
    if (!cutoff.prepared() || !months.prepared()) return fail(c.lastError());
    Step rc = cutoff.step();
    if (rc == Step::Row) state.cutoff = cutoff.integer(0);
    else if (rc != Step::Done) return fail(c.lastError());
    while ((rc = months.step()) == Step::Row) {
        state.months[{std::string(months.text(0)), months.integer(1)}] =
            FiledMonth{std::string(months.text(2)), std::string(months.text(3)), months.integer(4), months.integer(5)};
    }
    if (rc != Step::Done) return fail(c.lastError());
    return state;
}

Result<RecordsRead> RestorePointSource::read(Month cutoff, std::optional<Month> since,
                                             const std::set<MonthKey>& reread, const MonthReader& onMonth) {
    Connection& c = db_.connection();
    Statement entries(c, "SELECT key, kind, text FROM entries ORDER BY rowid");
    Statement unfiled(c, kUnfiled);
    Statement month(c, "SELECT pos, text FROM items INDEXED BY items_ts WHERE key = ?1 AND ts >= ?2 AND ts < ?3 "
                       "ORDER BY pos");
    Statement oldest(c, "SELECT min(ts) FROM items WHERE key = ?1 AND ts >= ?2 AND ts < ?3");
    Statement newest(c, "SELECT max(ts) FROM items WHERE key = ?1 AND ts >= ?2 AND ts < ?3");
    if (!entries.prepared() || !unfiled.prepared() || !month.prepared() || !oldest.prepared() ||
        !newest.prepared())
        return fail(c.lastError());

    const double filedFrom = at(kFirstFiledMonth);
    const double filedTo = at(std::max(cutoff, kFirstFiledMonth));
    // One read transaction: the records, the log and every month read are one state of the file.
    if (Status begun = c.exec("BEGIN"); !begun) return fail(begun.error());
    struct EndRead {
        Connection& c;
        ~EndRead() { (void)c.exec("COMMIT"); }  // only read: nothing to lose when its end fails
    } endRead{c};
    const auto readItems = [&](Statement& s, std::vector<PlacedItem>& out) -> bool {
        Step rc;
        while ((rc = s.step()) == Step::Row) out.push_back({s.integer(0), std::string(s.text(1))});
        return rc == Step::Done;
    };

    RecordsRead out;
    std::set<MonthKey> wanted = reread;
    if (prepared_) {
        Statement notes(c, "SELECT key, dia FROM copias_cambios");
        if (!notes.prepared()) return fail(c.lastError());
        Step rc;
        while ((rc = notes.step()) == Step::Row) {
            out.notes.emplace_back(std::string(notes.text(0)), notes.integer(1));
            wanted.insert({out.notes.back().first, monthOf(static_cast<double>(notes.integer(1)) * kDayMs)});
        }
        if (rc != Step::Done) return fail(c.lastError());
    } else {
        since.reset();  // nothing noted: every month is read
    }

    Step rc;
    while ((rc = entries.step()) == Step::Row) {
        RecordsRead::Record record{std::string(entries.text(0)), static_cast<Kind>(entries.integer(1)),
                                   std::string(entries.text(2)), {}};
        if (record.kind == Kind::List) {
            Use rows(unfiled);
            rows->bind(1, record.key).bind(2, filedFrom).bind(3, filedTo);
            if (!readItems(unfiled, record.items)) return fail(c.lastError());
            record.text.clear();
        }
        out.records.push_back(std::move(record));
    }
    if (rc != Step::Done) return fail(c.lastError());

    for (const RecordsRead::Record& record : out.records) {
        if (record.kind != Kind::List) continue;
        // The months of this list that must be read whole: asked for or noted, and every
        // month from `since` on (all when unknown) between its oldest and newest filed element.
        std::set<Month> months;
        for (auto it = wanted.lower_bound({record.key, std::numeric_limits<Month>::min()});
             it != wanted.end() && it->first == record.key; ++it)
            if (it->second >= kFirstFiledMonth && it->second < cutoff) months.insert(it->second);
        const Month from = since ? std::max(*since, kFirstFiledMonth) : kFirstFiledMonth;
        if (from < cutoff) {
            Use first(oldest);
            first->bind(1, record.key).bind(2, at(from)).bind(3, filedTo);
            if (first->step() != Step::Row) return fail(c.lastError());
            if (!first->isNull(0)) {
                const double low = first->real(0);
                Use last(newest);
                last->bind(1, record.key).bind(2, at(from)).bind(3, filedTo);
                if (last->step() != Step::Row) return fail(c.lastError());
                for (Month m = monthOf(low); m <= monthOf(last->real(0)); ++m) months.insert(m);
            }
        }
        for (const Month m : months) {
            std::vector<PlacedItem> items;
            {
                Use rows(month);
                rows->bind(1, record.key).bind(2, at(m)).bind(3, at(m + 1));
                if (!readItems(month, items)) return fail(c.lastError());
            }
            out.monthsRead.insert({record.key, m});
            if (Status taken = onMonth({record.key, m}, std::move(items)); !taken) return fail(taken.error());
        }
    }
    return out;
}

Status RestorePointSource::settle(Month cutoff, const FiledState& before, const std::map<MonthKey, FiledMonth>& months,
                                  const std::vector<std::pair<std::string, std::int64_t>>& notes) {
    if (!prepared_) return fail("sin registro de cambios");
    Connection& c = db_.connection();
    Statement removeMonth(c, "DELETE FROM copias_meses WHERE key = ?1 AND mes = ?2");
    Statement putMonth(c, "INSERT OR REPLACE INTO copias_meses(key, mes, archivo, sha256, filas, bytes) "
                          "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    Statement putCutoff(c, "INSERT OR REPLACE INTO copias_corte(id, mes) VALUES(1, ?1)");
    Statement clearLog(c, "DELETE FROM copias_cambios WHERE key = ?1 AND dia = ?2");
    if (!removeMonth.prepared() || !putMonth.prepared() || !putCutoff.prepared() || !clearLog.prepared())
        return fail(c.lastError());
    const auto run = [&](Statement& s) -> Status {
        const Step rc = s.step();
        s.reset();
        if (rc == Step::Done) return done();
        return fail(c.lastError());
    };
    return inTransaction(c, "BEGIN IMMEDIATE", [&]() -> Status {
        // Only what differs is written: a backup after one sale changes no filed month.
        for (const auto& [key, old] : before.months) {
            if (months.contains(key)) continue;
            removeMonth.bind(1, key.first).bind(2, key.second);
            if (Status removed = run(removeMonth); !removed) return removed;
        }
        for (const auto& [key, now] : months) {
            const auto old = before.months.find(key);
            if (old != before.months.end() && old->second.file == now.file && old->second.sha256 == now.sha256 &&
                old->second.items == now.items && old->second.bytes == now.bytes)
                continue;
            putMonth.bind(1, key.first).bind(2, key.second).bind(3, now.file).bind(4, now.sha256).bind(5, now.items);
            putMonth.bind(6, now.bytes);
            if (Status put = run(putMonth); !put) return put;
        }
        if (before.cutoff != cutoff) {
            putCutoff.bind(1, cutoff);
            if (Status put = run(putCutoff); !put) return put;
        }
        for (const auto& [key, day] : notes) {
            clearLog.bind(1, key).bind(2, day);
            if (Status cleared = run(clearLog); !cleared) return cleared;
        }
        return done();
    });
}

}  // namespace zumi::records
