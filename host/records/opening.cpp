#include "records/opening.h"

#include <utility>

namespace zumi::records {

RecordsOpening::RecordsOpening(Place place, files::BackupsFolder backups, Clock clock)
    : place_(std::move(place)), backupsFolder_(std::move(backups)), clock_(std::move(clock)) {}

RecordsOpening::~RecordsOpening() {
    backups_.reset();  // made over the records, which go after it
    // A check still running holds no reference to this object; its answer is simply dropped.
    if (opened_.check.valid()) opened_.check.wait();
}

Result<std::unique_ptr<RecordsOpening>> RecordsOpening::open(Place place, Clock clock) {
    Result<OpenedRecords> opened = openRecords(place.file, place.backupsFolder, place.options, clock());
    if (!opened) return fail(opened.error());
    files::BackupsFolder backups(place.backupsFolder);
    std::unique_ptr<RecordsOpening> opening(new RecordsOpening(std::move(place), std::move(backups), std::move(clock)));
    opening->opened_ = std::move(*opened);
    opening->notice_ = std::move(opening->opened_.notice);
    opening->serve(*opening->opened_.db);
    return opening;
}

std::unique_ptr<RecordsOpening> RecordsOpening::ofChecked(RecordsDb& db, files::BackupsFolder backups,
                                                          std::string notice, Clock clock) {
    std::unique_ptr<RecordsOpening> opening(new RecordsOpening({}, std::move(backups), std::move(clock)));
    opening->notice_ = std::move(notice);
    opening->serve(db);
    return opening;
}

void RecordsOpening::serve(RecordsDb& db) {
    backups_.reset();
    db_ = &db;
    backups_ = std::make_unique<BackupMaker>(db, backupsFolder_, clock_);
}

bool RecordsOpening::settled() const { return !opened_.check.valid(); }

RecordsDb* RecordsOpening::unchecked() { return db_; }

void RecordsOpening::settle() {
    if (settled()) return;
    backups_.reset();
    db_ = nullptr;
    // The open's own message was taken at open: a message now means the file was replaced
    // (a damaged one set aside), or that none could be had.
    opened_.notice.clear();
    const Status kept = settleRecords(opened_, place_.file, place_.backupsFolder, place_.options, clock_());
    if (!kept) {
        // No file at all: nothing read from the old one may be shown or written any more.
        ++generation_;
        unusable_ = std::move(opened_.notice);
        opened_.db.reset();
        return;
    }
    if (!opened_.notice.empty()) {
        ++generation_;
        notice_ = std::move(opened_.notice);
    }
    serve(*opened_.db);
}

RecordsDb* RecordsOpening::records() {
    settle();
    return db_;
}

BackupMaker* RecordsOpening::backups() {
    settle();
    return backups_.get();
}

std::string RecordsOpening::takeNotice() { return std::exchange(notice_, std::string()); }

}  // namespace zumi::records
