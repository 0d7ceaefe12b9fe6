#pragma once
// Automatic backups written by the host straight from the records: the page's thread never
// serialises the store. Same file name, format and atomic write as the backup commands.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/backup_commands.h"
#include "records/records_db.h"

namespace zumi::records {

using TextOverrides = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::size_t kBackupsKept = 15;

class BackupMaker {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    BackupMaker(RecordsDb& db, BackupCommands& files, std::filesystem::path folder,
                Clock clock = [] { return std::chrono::system_clock::now(); });

    // Writes a backup now and prunes the folder. `overrides` stand in for stored texts
    // (values the records could not keep). Answers the error text on failure.
    std::optional<std::string> make(const TextOverrides& overrides = {});
    // Writes one only when the records changed since the last backup of this run.
    std::optional<std::string> makeIfChanged();

    // The backup file's whole text: {"app":"varazivede","ver":1,"ts":…,"data":{…}} on one line.
    std::optional<std::string> text(std::int64_t ts, const TextOverrides& overrides);

private:
    RecordsDb& db_;
    BackupCommands& files_;
    std::filesystem::path folder_;
    Clock clock_;
    std::optional<std::uint64_t> backedUpAt_;
};

// "zumi-reposteria-AAAAMMDD-HHMMSS.json" for the local date and time of `when`.
std::string backupFileName(std::chrono::system_clock::time_point when);

// The regular files named like backups in `folder`, most recently written first (modification
// time, then name). Links and folders named like backups are not backups.
std::vector<std::string> backupFilesNewestFirst(const std::filesystem::path& folder);

// Keeps the kBackupsKept most recently written backup files (modification time, then name)
// and never `justWritten`; deletes the other regular files named like backups. Other files,
// folders and links are never touched. A clock set back, or a file named in the future,
// cannot make a new backup the one that goes.
void pruneBackups(const std::filesystem::path& folder, const std::string& justWritten);

}  // namespace zumi::records
