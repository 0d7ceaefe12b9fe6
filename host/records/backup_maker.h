#pragma once
// Automatic backups written by the host straight from the records: the page's thread never
// serialises the store. Each backup is a restore point (restore_points.h) under the backup
// file name, written atomically; the folder keeps the newest points, a history of the first
// of each day and month, and the copies taken before an action, all sharing one folder of
// month files.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/backups_folder.h"
#include "files/disk_names.h"
#include "files/result.h"
#include "records/backup_file.h"
#include "records/records_db.h"
#include "records/restore_points.h"

namespace zumi::records {

inline constexpr std::size_t kBackupsKept = 15;
// Backups that reach back: the first of each of the newest kDaysKept days and of each of the
// newest kMonthsKept months, in the history subfolder of the backups folder.
inline constexpr std::size_t kDaysKept = 30;
inline constexpr std::size_t kMonthsKept = 12;

class BackupMaker {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `clock` names the points and says which months are old enough for month files;
    // `filesClock` is the clock the file system dates files by (another only in a simulation
    // that dates its files itself).
    BackupMaker(RecordsDb& db, files::BackupsFolder folder,
                Clock clock = [] { return std::chrono::system_clock::now(); },
                Clock filesClock = [] { return std::chrono::system_clock::now(); });

    // Writes a backup now and prunes the folder. `overrides` stand in for stored texts
    // (values the records could not keep).
    Status make(const TextOverrides& overrides = {});
    // Writes one only when the records changed since the last backup of this run: a start
    // that changes nothing writes none, so restarts never push the real history out.
    Status makeIfChanged();

    // Like make, answering the written file's name.
    Result<std::string> makeNamed(const TextOverrides& overrides = {});
    // A backup taken before an import, a restore or a reset ("importar", "restaurar",
    // "reiniciar"), written apart in copias/antes-de-<action>: it never pushes out one of the
    // recent backups, and goes once the history holds a later day's first backup. Answers
    // the written file's name.
    Result<std::string> makeBefore(std::string_view action, const TextOverrides& overrides = {});

    // Before a restore replaces the records whole: the next backup reads every month again,
    // and the restore's writing notes nothing (a failure only costs that next backup time).
    void recordsReplacedWhole() { (void)points_.forgetFiledMonths(); }

private:
    RecordsDb& db_;
    files::BackupsFolder folder_;
    Clock clock_;
    Clock filesClock_;
    RestorePointWriter points_;
    MonthFilePruner months_;
    std::optional<std::uint64_t> backedUpAt_;
};

// The regular files named like backups in `folder`, most recently written first (modification
// time, then name). Links and folders named like backups are not backups, and neither is a
// file whose time lies more than kFutureSlack ahead of `now`: it would always count as newest.
std::vector<std::string> backupFilesNewestFirst(
    const std::filesystem::path& folder,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Keeps the kBackupsKept most recently written backup files (modification time, then name)
// and never `justWritten`; deletes the other regular files named like backups. Other files,
// folders, links and files dated far in the future are never touched. A clock set back, or a
// file named in the future, cannot make a new backup the one that goes. When `justWritten`
// holds no records, the newest backup that holds some is kept as well.
void pruneBackups(const std::filesystem::path& folder, const std::string& justWritten,
                  bool justWrittenHoldsRecords = true,
                  std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// After `justWritten` was written into `folder`: when its history subfolder holds no backup
// written on the same local day as `now`, the same text goes there under the same name (the
// first backup of the day), and the history is pruned.
Status keepInHistory(const files::BackupsFolder& folder, const std::string& justWritten, std::string_view contents,
                     bool holdsRecords, std::chrono::system_clock::time_point now);

// Keeps in `history` the first backup (by modification time) of each of the kDaysKept newest
// local days and of each of the kMonthsKept newest months among its files, and `justWritten`;
// deletes the other regular files named like backups, by the same safe rules as pruneBackups
// (far-future files, links and foreign entries untouched; the newest backup with records
// kept when `justWritten` holds none).
void pruneHistory(const std::filesystem::path& history, const std::string& justWritten,
                  bool justWrittenHoldsRecords = true,
                  std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace zumi::records
