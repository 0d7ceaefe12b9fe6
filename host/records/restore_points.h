#pragma once
// Restore points: what an automatic backup is from this version on. A point is one small file
// (every record but the old elements of the lists) that names the month files holding those
// elements; month files are shared by every point that holds the same elements, and written
// again only when one of their elements changes. So a backup costs what changed and the
// current month, not the shop's years. See restore_point_format.h for the files, and
// restore_point_source.h for how a backup knows what changed.
//
// A point is written after every month file it names is safe on disk, each by an atomic
// replace: a kill leaves every point whole (and at worst month files that no point names,
// which the next pruning removes). Restoring one assembles every record exactly as the
// records file held it when the point was made, or refuses, naming the month file that is
// missing or damaged.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/backups_folder.h"
#include "files/result.h"
#include "records/backup_file.h"
#include "records/records_db.h"
#include "records/restore_point_format.h"
#include "records/restore_point_source.h"

namespace zumi::records {

// A file time or a backup's `ts` further than this ahead of the clock was not written by this
// clock: a file copied in from elsewhere, or a clock that ran far ahead.
inline constexpr std::chrono::hours kFutureSlack{24};

// The most a point or a month file may hold once expanded: far above any shop's (a month of
// a thousand sales a day is about 15 MB), far below what would take all the memory.
inline constexpr std::size_t kMaxExpandedBytes = std::size_t{1} << 30;

class RestorePointWriter {
public:
    RestorePointWriter(RecordsDb& db, files::BackupsFolder folder);

    struct Written {
        std::string bytes;          // the point's file as written: a copy elsewhere is the same point
        bool holdsRecords = false;  // any record at all
    };
    // Writes the point `name` into `shelf` ("" the backups folder itself), holding the records
    // as they are now, `overrides` standing in for theirs (and added after them). The elements
    // of the months before `cutoff` go to month files; the rest stay in the point.
    Result<Written> write(std::string_view shelf, const std::string& name, std::int64_t ts, Month cutoff,
                          const TextOverrides& overrides);

    // Before the records are replaced whole (a restore): see RestorePointSource::forgetAll.
    Status forgetFiledMonths() { return source_.forgetAll(); }

private:
    // A filed month whose file is gone, of another size, or (one per backup, in turn) whose
    // bytes no longer have their digest, must be read and written again.
    bool fileIsSound(const FiledMonth& month, bool readWhole) const;

    RecordsDb& db_;
    files::BackupsFolder folder_;
    RestorePointSource source_;
    std::size_t checkedInTurn_ = 0;
};

// The records a backup file restores, as the records file held them, in order; only records
// whose name begins with "dulce_".
struct BackupRecords {
    std::int64_t ts = 0;  // when it was made; 0 when an older file does not say
    TextOverrides entries;
};
// A restore point (its month files read from `backupsFolder`'s months folder) or the whole
// JSON of an older version. Fails when the file is damaged (naming a month file that is
// missing or damaged), and when a record nests deeper than kMaxNesting.
Result<BackupRecords> readBackupRecords(const std::filesystem::path& backupsFolder, std::string_view bytes);

// The head of a point's file, read without expanding the rest: when it was made, how many
// records it holds and the month files it names.
struct PointHead {
    std::int64_t ts = 0;
    std::int64_t records = 0;  // how many records it holds
    std::vector<std::string> monthFiles;
};
Result<PointHead> readPointHead(std::string_view bytes);

// The backups folder's shelves that hold points: the folder itself, the history, and the
// copies taken before an action.
std::vector<std::string> pointShelves();

// Removes the month files that no point names. Nothing goes when a point cannot be read (it
// may name any of them); links, folders, other names and files dated more than a day ahead
// are never touched. What each point names is remembered by its file's time and size, so only
// new points are read again.
class MonthFilePruner {
public:
    void prune(const std::filesystem::path& backupsFolder,
               std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

private:
    struct Known {
        std::int64_t written = 0;
        std::uintmax_t size = 0;
        std::vector<std::string> monthFiles;
    };
    std::map<std::filesystem::path, Known> known_;
};

// The backup recovery takes at start: the newest one (by the time written into it) that
// restores whole and holds records. A time more than kFutureSlack ahead of `now` is believed
// only when no other can be taken. `anyUnreadable` when nothing was found and some file
// named like a backup could not be read.
struct RecoveredBackup {
    TextOverrides entries;
    std::filesystem::path file;
    std::string name;
    std::int64_t ts = 0;
};
struct RecoverySearch {
    std::optional<RecoveredBackup> found;
    bool anyUnreadable = false;
};
RecoverySearch newestWholeBackup(const std::filesystem::path& backupsFolder, std::chrono::system_clock::time_point now);

}  // namespace zumi::records
