#pragma once
// The records of one run, from the moment the file is opened. The file's whole integrity
// check reads every page, so it runs on a thread of its own while the window and the page come
// up; meanwhile only a first part may be read from the file (`unchecked`). Everything else
// waits for the check's answer (`records`): a file that failed it is set aside and replaced
// from the backups first (the run's `generation` then grows, and the owner's message says
// so); when no usable file can be had at all, the run goes on without records and read-only,
// and `unusable` says why.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "files/backups_folder.h"
#include "files/result.h"
#include "records/backup_maker.h"
#include "records/records_db.h"
#include "records/startup.h"

namespace zumi::records {

class RecordsOpening {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Place {
        std::filesystem::path file;
        std::filesystem::path backupsFolder;
        OpenOptions options;
    };

    // Opens the records file (or starts it from the newest readable backup), its whole check
    // left running. Fails only when no usable file can be had at all at open.
    static Result<std::unique_ptr<RecordsOpening>> open(Place place, Clock clock = systemClock);
    // Records already open and checked (a caller that opened them itself, and the tests): the
    // opening is settled from the start; `notice` is the owner's first message.
    static std::unique_ptr<RecordsOpening> ofChecked(RecordsDb& db, files::BackupsFolder backups,
                                                     std::string notice = {}, Clock clock = systemClock);

    ~RecordsOpening();
    RecordsOpening(const RecordsOpening&) = delete;
    RecordsOpening& operator=(const RecordsOpening&) = delete;

    // The records as opened, for a first part only: readable before the check has answered.
    // Null once no usable file is left.
    RecordsDb* unchecked();
    // The checked records, after waiting for the check (and replacing a file that failed it).
    // Null when none could be had: `unusable` says why.
    RecordsDb* records();
    // The backups made from `records`; null with them.
    BackupMaker* backups();
    // Whether the check has answered (nothing more to wait for).
    bool settled() const;

    // The owner's message when the run has no records (empty while it has).
    const std::string& unusable() const { return unusable_; }
    // Grows each time the file in use is replaced: what was read from an earlier one no
    // longer matches the records.
    std::uint64_t generation() const { return generation_; }
    // The owner's message about the start (a file that was damaged or missing), once.
    std::string takeNotice();

    static std::chrono::system_clock::time_point systemClock() { return std::chrono::system_clock::now(); }

private:
    RecordsOpening(Place place, files::BackupsFolder backups, Clock clock);
    void serve(RecordsDb& db);
    void settle();

    Place place_;
    files::BackupsFolder backupsFolder_;
    Clock clock_;
    OpenedRecords opened_;   // owns the file when this opened it
    RecordsDb* db_ = nullptr;
    std::unique_ptr<BackupMaker> backups_;
    std::string notice_;
    std::string unusable_;
    std::uint64_t generation_ = 1;
};

}  // namespace zumi::records
