#pragma once
// Opening the records at start. A file that cannot be opened or fails its integrity check is
// never overwritten or deleted: it is moved aside under a name that says so, and the records
// start again from the newest automatic backup that restores whole (by the time written into
// it; a restore point whose month file is missing or damaged is passed over), with a message
// for the owner naming the file taken. A missing file while backups exist is recovered
// the same way.

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "files/result.h"
#include "records/records_db.h"

namespace zumi::records {

struct OpenedRecords {
    std::unique_ptr<RecordsDb> db;
    // Empty, or what the owner must be told (a damaged file was kept aside).
    std::string notice;
    // When valid, the whole integrity check of the file still running: nothing may read or
    // write `db` before `settleRecords`.
    std::future<Status> check;
};

// Fails only when no usable file can be had at all (the folder cannot be written, the
// damaged file cannot be moved aside).
Result<OpenedRecords> openRecords(const std::filesystem::path& file, const std::filesystem::path& backupsFolder,
                                  const OpenOptions& options,
                                  std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Waits for the whole integrity check still running, if any. A file that fails it is closed,
// moved aside and replaced as at open, `opened` then holding the new records and the owner's
// message. Fails only when no usable file can be had at all: `opened` then holds no records,
// and in `notice` what the owner must be told.
Status settleRecords(OpenedRecords& opened, const std::filesystem::path& file,
                     const std::filesystem::path& backupsFolder, const OpenOptions& options,
                     std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace zumi::records
