#pragma once
// What a restore point reads from the records file, and what the file remembers of the month
// files last written, so that a backup reads and writes only what changed:
//
// - a change log: triggers on the list elements note the key and the day (UTC) of the `ts` of
//   every element added, removed or changed, in the same transaction as the change (a crash
//   cannot lose a note); a day is noted once however many of its elements change;
// - the filed state: the month files the last point named (by key and month) and where its
//   months stopped (its cutoff).
//
// A backup reads, in one transaction, every record but the elements of the filed months, plus
// the months the log names or that became old enough since; it then writes its files, and
// only then settles: the filed state becomes its own, and the log up to its read is cleared.
// A settle that fails leaves a larger log, never a smaller one: the next backup reads more.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/result.h"
#include "records/records_db.h"
#include "records/restore_point_format.h"

namespace zumi::records {

using MonthKey = std::pair<std::string, Month>;

struct FiledMonth {
    std::string file;
    // Of the file's bytes, as a point names it. Compressing is deterministic, so the same
    // elements are the same bytes: the same digest is the same file.
    std::string sha256;
    std::int64_t items = 0;
    std::int64_t bytes = 0;  // the file's size on disk
};

struct FiledState {
    // Where the months of the last point stopped; none when nothing is known (a new or
    // recovered records file, or one written by a version without the log).
    std::optional<Month> cutoff;
    std::map<MonthKey, FiledMonth> months;
};

struct RecordsRead {
    struct Record {
        std::string key;
        Kind kind = Kind::Raw;
        std::string text;              // a value's
        std::vector<PlacedItem> items;  // a list's elements outside the filed months, by place
    };
    std::vector<Record> records;  // in the file's order of keys
    // The months handed over whole (see `read`), by key.
    std::set<MonthKey> monthsRead;
    // The log's notes this read covered (key, day), cleared by `settle`.
    std::vector<std::pair<std::string, std::int64_t>> notes;
};

// A month read whole, its elements by place; none when it holds no element any more.
using MonthReader = std::function<Status(const MonthKey& month, std::vector<PlacedItem> items)>;

class RestorePointSource {
public:
    explicit RestorePointSource(RecordsDb& db) : db_(db) {}

    // Creates the log, its triggers and the filed state when the file lacks them (the state
    // then starts unknown). Writes nothing when they are there. Before every point.
    Status prepare();
    // What the file remembers; unknown when prepare has not succeeded.
    Result<FiledState> filed();
    // Every record as it is now; of each list, the elements in the months from
    // kFirstFiledMonth up to `cutoff` (excluded) are left out, and handed to `onMonth` month by
    // month instead (one month in memory at a time) where `reread` names them, the log names
    // them, or they lie from `since` on; with `since` unknown, every such month is read. A
    // failure of `onMonth` ends the read with it.
    Result<RecordsRead> read(Month cutoff, std::optional<Month> since, const std::set<MonthKey>& reread,
                             const MonthReader& onMonth);
    // After a point made from `read` is safe on disk: `months` (the point's) and `cutoff`
    // become the filed state, written over `before`, and the notes the read covered are
    // cleared. Nothing writes the records between the two: both run on the program's one
    // thread of commands.
    Status settle(Month cutoff, const FiledState& before, const std::map<MonthKey, FiledMonth>& months,
                  const std::vector<std::pair<std::string, std::int64_t>>& notes);

    // Before the records are written whole (a restore): the log and its triggers go, and
    // with them what is filed, so the next point reads every month, as it must; and the
    // writing of hundreds of thousands of elements notes nothing. The next `prepare` puts the
    // triggers back. Should the program stop in between, the missing triggers say the same.
    Status forgetAll();

private:
    RecordsDb& db_;
    bool prepared_ = false;
};

}  // namespace zumi::records
