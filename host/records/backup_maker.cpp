#include "records/backup_maker.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "files/file_ops.h"
#include "records/compressed_text.h"

namespace zumi::records {

namespace fs = std::filesystem;

namespace {

struct DatedBackup {
    std::string name;
    std::int64_t written;  // nanoseconds since the epoch
};

std::time_t secondsOf(std::int64_t nanoseconds) { return static_cast<std::time_t>(nanoseconds / 1000000000); }

// Regular files named like backups, not dated past the slack, most recently written first.
std::vector<DatedBackup> datedBackupsNewestFirst(const fs::path& folder, std::chrono::system_clock::time_point now) {
    const std::time_t latest = std::chrono::system_clock::to_time_t(now + kFutureSlack);
    std::vector<DatedBackup> found;
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        std::optional<std::string> name = files::nameOf(entries->path());
        if (!name || !name->starts_with(kBackupPrefix)) continue;
        // A link named like a backup is not ours to count, read or delete.
        const std::optional<std::int64_t> written = files::regularFileWrittenAt(entries->path());
        if (!written) continue;
        if (*written / 1000000000 > latest) continue;
        found.push_back({std::move(*name), *written});
    }
    std::sort(found.begin(), found.end(), [](const DatedBackup& a, const DatedBackup& b) {
        if (a.written != b.written) return a.written > b.written;
        return a.name > b.name;
    });
    return found;
}

int dayKey(const std::tm& t) { return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday; }
int monthKey(const std::tm& t) { return (t.tm_year + 1900) * 100 + t.tm_mon + 1; }

bool holdsRecords(const fs::path& file) {
    const Result<std::string> bytes = readBackupFile(file);
    if (!bytes) return false;
    // A point says so in its head; an older file must be read.
    if (looksCompressed(*bytes)) {
        const Result<PointHead> head = readPointHead(*bytes);
        return head && head->records > 0;
    }
    const std::optional<TextOverrides> entries = restorableEntries(*bytes);
    return entries && !entries->empty();
}

}  // namespace

std::vector<std::string> backupFilesNewestFirst(const fs::path& folder, std::chrono::system_clock::time_point now) {
    std::vector<std::string> names;
    for (DatedBackup& b : datedBackupsNewestFirst(folder, now)) names.push_back(std::move(b.name));
    return names;
}

void pruneBackups(const fs::path& folder, const std::string& justWritten, bool justWrittenHoldsRecords,
                  std::chrono::system_clock::time_point now) {
    std::vector<std::string> names = backupFilesNewestFirst(folder, now);
    // The file just written stays whatever its time says.
    std::stable_partition(names.begin(), names.end(), [&](const std::string& n) { return n == justWritten; });
    if (names.size() <= kBackupsKept) return;
    // Backups of an empty start must not push out the last one that holds the shop's records.
    std::size_t keepAlso = names.size();
    if (!justWrittenHoldsRecords) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == justWritten) continue;
            if (holdsRecords(folder / names[i])) {
                keepAlso = i;
                break;
            }
        }
    }
    for (std::size_t i = kBackupsKept; i < names.size(); ++i) {
        if (i == keepAlso) continue;
        std::error_code ignored;  // a file that cannot go now goes with a later backup
        fs::remove(folder / names[i], ignored);
    }
}

Status keepInHistory(const files::BackupsFolder& backups, const std::string& justWritten, std::string_view contents,
                     bool holdsRecords, std::chrono::system_clock::time_point now) {
    const fs::path& folder = backups.path();
    const fs::path history = folder / kHistoryFolderName;
    const int today = dayKey(files::localTime(std::chrono::system_clock::to_time_t(now)));
    for (const DatedBackup& b : datedBackupsNewestFirst(history, now)) {
        if (dayKey(files::localTime(secondsOf(b.written))) == today) return done();
    }
    // Written by the same atomic path as every backup, under its own name.
    if (Status written = backups.write(justWritten, contents, kHistoryFolderName); !written) return written;
    pruneHistory(history, justWritten, holdsRecords, now);
    // Copies taken before an action have done their job once a later day's copy exists.
    for (const std::string_view action : kBeforeActions) {
        const fs::path before = folder / (std::string(kBeforeFolderPrefix) + std::string(action));
        for (const DatedBackup& b : datedBackupsNewestFirst(before, now)) {
            if (dayKey(files::localTime(secondsOf(b.written))) >= today) continue;
            std::error_code ignored;
            fs::remove(before / b.name, ignored);
        }
    }
    return done();
}

void pruneHistory(const fs::path& history, const std::string& justWritten, bool justWrittenHoldsRecords,
                  std::chrono::system_clock::time_point now) {
    const std::vector<DatedBackup> found = datedBackupsNewestFirst(history, now);
    std::unordered_set<std::string> keep{justWritten};
    // Oldest first, so that the first file seen of a day or month is its first backup.
    std::vector<int> days, months;
    std::unordered_map<int, std::string> firstOfDay, firstOfMonth;
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        const std::tm t = files::localTime(secondsOf(it->written));
        if (firstOfDay.emplace(dayKey(t), it->name).second) days.push_back(dayKey(t));
        if (firstOfMonth.emplace(monthKey(t), it->name).second) months.push_back(monthKey(t));
    }
    std::sort(days.rbegin(), days.rend());
    std::sort(months.rbegin(), months.rend());
    for (std::size_t i = 0; i < days.size() && i < kDaysKept; ++i) keep.insert(firstOfDay[days[i]]);
    for (std::size_t i = 0; i < months.size() && i < kMonthsKept; ++i) keep.insert(firstOfMonth[months[i]]);
    if (!justWrittenHoldsRecords) {
        for (const DatedBackup& b : found) {
            if (b.name != justWritten && holdsRecords(history / b.name)) {
                keep.insert(b.name);
                break;
            }
        }
    }
    for (const DatedBackup& b : found) {
        if (keep.contains(b.name)) continue;
        (void)files::removeEntry(history / b.name);  // a file that cannot go now goes with a later backup
    }
}

BackupMaker::BackupMaker(RecordsDb& db, files::BackupsFolder folder, Clock clock, Clock filesClock)
    : db_(db), folder_(folder), clock_(std::move(clock)), filesClock_(std::move(filesClock)), points_(db, std::move(folder)) {}

Status BackupMaker::make(const TextOverrides& overrides) {
    Result<std::string> written = makeNamed(overrides);
    if (!written) return fail(written.error());
    return done();
}

Result<std::string> BackupMaker::makeNamed(const TextOverrides& overrides) {
    const auto now = clock_();
    const std::uint64_t changesBefore = db_.changeCount();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::string name = backupFileName(now);
    // The months before this one go to month files; this month's elements stay in the point.
    Result<RestorePointWriter::Written> point = points_.write({}, name, ms, monthOf(static_cast<double>(ms)), overrides);
    if (!point) return fail(point.error());
    if (overrides.empty()) backedUpAt_ = changesBefore;
    const auto writtenAt = filesClock_();
    pruneBackups(folder_.path(), name, point->holdsRecords, writtenAt);
    // The recent backup is safe on disk; a history copy that fails is tried with the next one.
    (void)keepInHistory(folder_, name, point->bytes, point->holdsRecords, writtenAt);
    // Last: month files that no point kept names any more.
    months_.prune(folder_.path(), writtenAt);
    return name;
}

Result<std::string> BackupMaker::makeBefore(std::string_view action, const TextOverrides& overrides) {
    if (std::find(std::begin(kBeforeActions), std::end(kBeforeActions), action) == std::end(kBeforeActions))
        return fail("acción desconocida");
    const auto now = clock_();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::string name = backupFileName(now);
    const std::string shelf = std::string(kBeforeFolderPrefix) + std::string(action);
    Result<RestorePointWriter::Written> point = points_.write(shelf, name, ms, monthOf(static_cast<double>(ms)), overrides);
    if (!point) return fail(point.error());
    return name;
}

Status BackupMaker::makeIfChanged() {
    if (backedUpAt_ ? *backedUpAt_ == db_.changeCount() : db_.changeCount() == 0) return done();
    return make();
}

}  // namespace zumi::records
