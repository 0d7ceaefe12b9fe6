/*
 * Writes, restores, prunes and recovers restore points: compressed texts that hold records and
 * name month files by digest. RestorePointWriter::write asks its source what changed, saves the
 * months handed to it, then the point naming them, and settles the source last, because a settled
 * month may be left unread by the next backup. Reading runs the other way: expand the point, check
 * and expand its month files, merge each list by place. readPointHead parses only a point's start,
 * which gives the pruner its names and recovery its dates. Between calls the writer keeps a turn
 * counter and the pruner a cache.
 */
#include "records/restore_points.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "files/disk_names.h"
#include "files/file_ops.h"
#include "files/utf8.h"
#include "records/compressed_text.h"
#include "records/json_text.h"
#include "records/sha256.h"

namespace zumi::records {

namespace fs = std::filesystem;

namespace {

const std::string kUnreadableRecords = "no se pudieron leer los registros";

// For error messages only: the reader opens the file through an fs::path built from the backups
// folder instead.
std::string monthPath(std::string_view file) { return std::string(kMonthsFolderName) + "/" + std::string(file); }

// The regular files named like backups in one folder (links never), whatever their time says.
std::vector<std::string> backupNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    // Stepping with increment(ec) reports trouble through `ec`, where the ++ of a range-for would
    // throw.
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        std::optional<std::string> name = files::nameOf(entries->path());
        if (name && name->starts_with(kBackupPrefix) && files::regularFileWrittenAt(entries->path()))
            names.push_back(std::move(*name));
    }
    return names;
}

// Reads the head of a point's text: `ts` and the month files of "meses", which stand before
// the records. Stops once "meses" is read; `complete` tells whether it was.
struct HeadReader : nlohmann::json_sax<nlohmann::json> {
    // Open arrays and objects around the parser: 1 inside the point's object, 2 inside "meses", 3
    // inside one month entry.
    int depth = 0;
    std::string member;  // the last member name at depth 1
    int index = -1;    // the element's place within one month entry
    bool inMonths = false;
    bool complete = false;
    PointHead head;

    // Runs for every value, and for a nested array or object before `depth` grows, so that such a
    // value counts as one element of the entry that holds it.
    bool value() {
        if (inMonths && depth == 3) ++index;
        return true;
    }
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    // The parser sends negative numbers here and the others to number_unsigned, so both must fill
    // the same fields.
    bool number_integer(number_integer_t v) override {
        if (depth == 1 && member == "ts") head.ts = v;
        if (depth == 1 && member == "registros") head.records = v;
        return value();
    }
    bool number_unsigned(number_unsigned_t v) override {
        // A number above INT64_MAX would turn negative in the cast, so it is passed over and the
        // field keeps what it had.
        if (depth == 1 && v <= static_cast<number_unsigned_t>(INT64_MAX)) {
            if (member == "ts") head.ts = static_cast<std::int64_t>(v);
            if (member == "registros") head.records = static_cast<std::int64_t>(v);
        }
        return value();
    }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t& s) override {
        // The file name is the third element of a month entry. `index` still points at the element
        // before this one, since value() runs after: it is -1 when the entry opens, 0 after the
        // first element and 1 after the second, so here 1 + 1 == 2.
        if (inMonths && depth == 3 && index + 1 == 2) head.monthFiles.push_back(s);
        return value();
    }
    bool binary(binary_t&) override { return value(); }
    bool key(string_t& k) override {
        if (depth == 1) member = k;
        return true;
    }
    bool start_object(std::size_t) override {
        value();
        ++depth;
        return true;
    }
    bool end_object() override {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override {
        value();
        ++depth;
        if (depth == 2 && member == "meses") inMonths = true;
        if (inMonths && depth == 3) index = -1;
        return true;
    }
    bool end_array() override {
        --depth;
        // Closing one entry leaves depth 2; depth 1 means "meses" itself has closed. Returning
        // false makes the parser stop and report failure, so the caller must go by `complete` and
        // not by the parser's result.
        if (inMonths && depth == 1) {
            complete = true;
            return false;  // the rest is records
        }
        return true;
    }
    // A prefix cut in the middle of the text ends here as a matter of course. `complete` then
    // stays false, and readPointHead tries again with a longer prefix.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

// A list's elements, merged by place from the point and its month files, as one JSON text.
Result<std::string> mergedList(std::vector<PlacedItem>& own, std::vector<std::vector<PlacedItem>*>& filed,
                               std::int64_t count) {
    // Sorting moves pointers, not elements. They point into `own` and the month vectors, which
    // must not grow or shrink until the text is built.
    std::vector<PlacedItem*> all;
    std::size_t total = own.size();
    for (const auto* month : filed) total += month->size();
    // `count` is the total the point recorded for the list. With 12 elements in the point and
    // months of 300 and 280, it must be 592; anything else refuses the copy rather than restoring
    // a shorter list.
    if (static_cast<std::int64_t>(total) != count) return fail("la copia está dañada: faltan elementos de una lista");
    all.reserve(total);
    for (PlacedItem& item : own) all.push_back(&item);
    for (auto* month : filed)
        for (PlacedItem& item : *month) all.push_back(&item);
    std::sort(all.begin(), all.end(), [](const PlacedItem* a, const PlacedItem* b) { return a->pos < b->pos; });
    // Two bytes for the brackets, and one per element for its comma. Texts of 3 and 4 bytes
    // reserve 2 + 4 + 5 = 11 and use 10, as the first has no comma; an empty list gives "[]".
    std::size_t size = 2;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // After the sort, equal places are neighbours, so comparing each element with the one
        // before finds any duplicate.
        if (i > 0 && all[i]->pos == all[i - 1]->pos) return fail("la copia está dañada: dos elementos en un lugar");
        size += all[i]->text.size() + 1;
    }
    std::string text;
    text.reserve(size);
    text.push_back('[');
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i) text.push_back(',');
        text += all[i]->text;
        std::string().swap(all[i]->text);  // each element once in memory
    }
    text.push_back(']');
    return text;
}

// Builds the records of a compressed point, or fails as a whole: one missing, damaged or
// miscounted month file refuses the entire copy, so a caller does not get part of the lists.
Result<BackupRecords> pointRecords(const fs::path& backupsFolder, std::string_view bytes) {
    Result<std::string> expanded = expandText(bytes, kMaxExpandedBytes);
    if (!expanded) return fail("la copia está dañada: " + expanded.error());
    Result<PointContents> point = readPointText(*expanded);
    if (!point) return fail(point.error());
    // Frees the expanded text before the month files are loaded, so the two are not in memory
    // together.
    std::string().swap(*expanded);

    // A month of a key that is not a list here would have no record to be merged into, so it is
    // refused below instead of being dropped in silence.
    std::set<std::string> lists;
    for (const PointRecord& record : point->records)
        if (record.isList) lists.insert(record.key);
    // Every month file the point names, whole and the one it was made with.
    std::map<std::string, std::vector<std::vector<PlacedItem>>> filed;
    const fs::path months = backupsFolder / kMonthsFolderName;
    for (const MonthFileRef& ref : point->months) {
        if (!lists.contains(ref.key)) return fail("la copia está dañada");
        const Result<std::string> file = files::readRegularFile(months / files::fromUtf8(ref.file));
        if (!file) return fail("falta el archivo " + monthPath(ref.file) + " que la copia usa");
        // The file the point was made with, byte for byte: then its text is whole too.
        if (sha256Hex(*file) != ref.sha256) return fail("el archivo " + monthPath(ref.file) + " que la copia usa está dañado");
        const Result<std::string> text = expandText(*file, kMaxExpandedBytes);
        if (!text || !isValidUtf8(*text))
            return fail("el archivo " + monthPath(ref.file) + " que la copia usa está dañado");
        // The key and month the point expects go in with the text, and the number of elements must
        // match what the point recorded for this file.
        Result<std::vector<PlacedItem>> items = readMonthText(*text, ref.key, ref.month);
        if (!items || static_cast<std::int64_t>(items->size()) != ref.items)
            return fail("el archivo " + monthPath(ref.file) + " que la copia usa está dañado");
        filed[ref.key].push_back(std::move(*items));
    }

    BackupRecords out;
    out.ts = point->ts;
    for (PointRecord& record : point->records) {
        if (!record.isList) {
            out.entries.emplace_back(std::move(record.key), std::move(record.text));
            continue;
        }
        std::vector<std::vector<PlacedItem>*> parts;
        // Indexing makes an empty entry for a list without month files, which then merges from its
        // own elements alone. `parts` points into that entry, so it can be erased only after the
        // merge; erasing it there frees the list's elements before the next list.
        for (auto& month : filed[record.key]) parts.push_back(&month);
        Result<std::string> text = mergedList(record.items, parts, record.count);
        if (!text) return fail(text.error());
        filed.erase(record.key);
        out.entries.emplace_back(std::move(record.key), std::move(*text));
    }
    return out;
}

}  // namespace

// ---- writing ----

RestorePointWriter::RestorePointWriter(RecordsDb& db, files::BackupsFolder folder)
    : db_(db), folder_(std::move(folder)), source_(db) {}

// Tells whether a filed month can be named again without reading its elements. The quick check
// compares only the size on disk; `readWhole` also reads the file and compares its digest, which
// finds changed bytes of the same length.
bool RestorePointWriter::fileIsSound(const FiledMonth& month, bool readWhole) const {
    // The name comes from the filed state and is about to be joined to a path, so it must first
    // have the form of a month file's name.
    if (!isMonthFileName(month.file)) return false;
    const fs::path path = folder_.path() / kMonthsFolderName / files::fromUtf8(month.file);
    if (!readWhole) {
        std::error_code ec;
        // symlink_status looks at the entry itself, so a link in the file's place does not count
        // as regular and the month is written again.
        const auto status = fs::symlink_status(path, ec);
        if (ec || status.type() != fs::file_type::regular) return false;
        const std::uintmax_t size = fs::file_size(path, ec);
        return !ec && size == static_cast<std::uintmax_t>(month.bytes);
    }
    const Result<std::string> bytes = files::readRegularFile(path);
    return bytes && static_cast<std::int64_t>(bytes->size()) == month.bytes && sha256Hex(*bytes) == month.sha256;
}

// `filed` is what the last point left, `read` what this one reads again, and `months` the two
// combined: it supplies the new point's references and then becomes the filed state.
Result<RestorePointWriter::Written> RestorePointWriter::write(std::string_view shelf, const std::string& name,
                                                              std::int64_t ts, Month cutoff,
                                                              const TextOverrides& overrides) {
    // A cutoff before the first filed month is raised to it. The range of filed months is then
    // empty and the elements stay in the point.
    cutoff = std::max(cutoff, kFirstFiledMonth);
    // Without the log (a records file that cannot be written) every month is read each time.
    const bool logged = static_cast<bool>(source_.prepare());
    // Left empty when the log or the filed state cannot be had. Its cutoff is then unknown, which
    // makes the source read every month before `cutoff`.
    FiledState filed;
    if (logged) {
        Result<FiledState> known = source_.filed();
        if (known) filed = std::move(*known);
    }
    std::set<MonthKey> reread;
    {
        // Picks the one month checked by digest in this backup. With 3 months and a counter of 4,
        // turn is 1: the first month takes it to 0, the second is read whole, and the unsigned
        // value then wraps to its maximum, so it does not reach 0 again in this loop. The counter
        // starts from 0 with each writer.
        std::size_t turn = filed.months.empty() ? 0 : checkedInTurn_++ % filed.months.size();
        for (const auto& [key, month] : filed.months) {
            const bool whole = turn-- == 0;
            if (key.second >= kFirstFiledMonth && key.second < cutoff && !fileIsSound(month, whole)) reread.insert(key);
        }
    }
    // The months read whole are written as they come (one in memory at a time) when their
    // file is new: a digest already filed is the same file.
    std::map<MonthKey, FiledMonth> read;
    // Keeps a failed write apart from a failed read. Both come back as a failure of source_.read,
    // so this is looked at first; otherwise a full disk would be reported as unreadable records.
    std::optional<std::string> writeFailure;
    const auto onMonth = [&](const MonthKey& key, std::vector<PlacedItem> items) -> Status {
        // A month that lost its last element gets no file and no entry in `read`; `monthsRead`
        // then keeps its old file from being carried over below.
        if (items.empty()) return done();
        Result<std::string> compressed = compressText(monthText(key.first, key.second, items));
        if (!compressed) return fail(compressed.error());
        const auto count = static_cast<std::int64_t>(items.size());
        // The elements are freed once compressed, before the file is written, so their count has
        // to be taken first.
        std::vector<PlacedItem>().swap(items);
        const std::string digest = sha256Hex(*compressed);
        const auto known = filed.months.find(key);
        // An equal digest is not enough for a month in `reread`: its elements may be unchanged
        // while its file is gone or damaged, so it must be written again.
        if (known != filed.months.end() && known->second.sha256 == digest && !reread.contains(key)) {
            read.emplace(key, known->second);
            return done();
        }
        const std::string file = monthFileName(key.second, digest);
        if (Status written = folder_.write(file, *compressed, kMonthsFolderName); !written) {
            writeFailure = written.error();
            return written;
        }
        read.emplace(key, FiledMonth{file, digest, count, static_cast<std::int64_t>(compressed->size())});
        return done();
    };
    Result<RecordsRead> records = source_.read(cutoff, filed.cutoff, reread, onMonth);
    if (writeFailure) return fail(std::move(*writeFailure));
    if (!records) return fail(kUnreadableRecords + ": " + records.error());

    // The month files of the records as they are: those filed and not read again stay, with
    // those just read.
    std::set<std::string> lists;
    for (const RecordsRead::Record& record : records->records)
        if (record.kind == Kind::List) lists.insert(record.key);
    std::map<MonthKey, FiledMonth> months = std::move(read);
    for (const auto& [key, month] : filed.months) {
        // Months of a deleted list, or at or past a cutoff that moved back, drop out here. So do
        // those read again, whose new entry, if any, is already in `months`.
        if (lists.contains(key.first) && key.second >= kFirstFiledMonth && key.second < cutoff &&
            !records->monthsRead.contains(key))
            months.emplace(key, month);
    }

    // The point: every record in the file's order, texts the records could not keep after.
    std::unordered_set<std::string_view> overridden;
    // The set holds views into the keys of `overrides`, which outlives it.
    for (const auto& [key, _] : overrides) overridden.insert(key);
    PointContents point;
    point.ts = ts;
    point.cutoff = monthStart(cutoff);
    for (RecordsRead::Record& record : records->records) {
        // The months of an overridden list are not named by this point, yet they stay in `months`
        // and are settled. Should pruning remove their files, the next backup's fileIsSound finds
        // them gone and has them read again.
        if (!std::string_view(record.key).starts_with(kRecordPrefix) || overridden.contains(record.key)) continue;
        PointRecord out;
        out.key = record.key;
        if (record.kind != Kind::List) {
            out.text = std::move(record.text);
        } else {
            out.isList = true;
            out.items = std::move(record.items);
            out.count = static_cast<std::int64_t>(out.items.size());
            // The map is ordered by key and then month, so a list's months stand together, oldest
            // first, and the loop ends at the first entry of another key.
            for (auto it = months.lower_bound({record.key, kFirstFiledMonth}); it != months.end() && it->first.first == record.key;
                 ++it) {
                point.months.push_back({record.key, it->first.second, it->second.file, it->second.sha256, it->second.items});
                out.count += it->second.items;
            }
        }
        point.records.push_back(std::move(out));
    }
    for (const auto& [key, text] : overrides) {
        if (!std::string_view(key).starts_with(kRecordPrefix)) continue;
        // An override goes in as plain text even when the record is a list, so a restore gives it
        // back as it stands, with no merging.
        point.records.push_back({key, false, text, 0, {}});
    }
    Written out;
    out.holdsRecords = !point.records.empty();
    Result<std::string> bytes = compressText(pointText(point));
    if (!bytes) return fail(bytes.error());
    // By now the month files named in the point have been written. If this write fails, the
    // function returns before settling, so the filed state and the log still describe the previous
    // point.
    if (Status written = folder_.write(name, *bytes, shelf); !written) return fail(written.error());
    out.bytes = std::move(*bytes);
    // The point is safe: its months are the filed ones from now on. A settle that fails only
    // makes the next backup read more.
    if (logged) (void)source_.settle(cutoff, filed, months, records->notes);
    return out;
}

// ---- reading ----

Result<BackupRecords> readBackupRecords(const fs::path& backupsFolder, std::string_view bytes) {
    // A Result needs a value or an error to start with; this empty error is replaced or left
    // behind on both paths.
    Result<BackupRecords> records = fail("");
    if (looksCompressed(bytes)) {
        records = pointRecords(backupsFolder, bytes);
        if (!records) return records;
    } else {
        if (!isValidUtf8(bytes)) return fail("la copia no es texto UTF-8");
        const std::string text(bytes);
        std::optional<TextOverrides> entries = restorableEntries(text);
        if (!entries) return fail("la copia no es un objeto JSON");
        return BackupRecords{backupWrittenAt(text), std::move(*entries)};
    }
    // As for an older file: records of ours only, and none the page could never write back.
    std::erase_if(records->entries, [](const auto& entry) { return !entry.first.starts_with(kRecordPrefix); });
    // Runs after the filter above, so a record that would not be restored anyway cannot refuse the
    // copy by its depth.
    for (const auto& [key, text] : records->entries)
        if (nestedTooDeep(text)) return fail("un registro de la copia está anidado demasiado hondo");
    return records;
}

// Expands a growing prefix, 64 KB, 256 KB, 1 MB and so on, and parses each from its start with a
// new reader, until "meses" has been read to its end.
Result<PointHead> readPointHead(std::string_view bytes) {
    // The head is small; a point of many month files needs a longer one.
    for (std::size_t size = 64 * 1024;; size *= 4) {
        const Result<std::string> head = expandPrefix(bytes, size);
        if (!head) return fail(head.error());
        HeadReader reader;
        // Non-strict parsing allows text after the value. The result is not used: the parse
        // reports failure both when the reader stops early on purpose and when the prefix is cut.
        nlohmann::json::sax_parse(*head, &reader, nlohmann::json::input_format_t::json, /*strict=*/false);
        if (reader.complete) {
            for (const std::string& file : reader.head.monthFiles)
                if (!isMonthFileName(file)) return fail("la copia está dañada");
            return std::move(reader.head);
        }
        // A prefix shorter than asked for was the whole text, so a longer one would bring nothing
        // new. The sizes grow fourfold from 2^16 and meet the limit of 2^30 exactly, which ends
        // the loop.
        if (head->size() < size || size >= kMaxExpandedBytes) return fail("la copia está dañada");
    }
}

// Pruning and recovery both walk this list. A shelf that holds points must be in it, or the month
// files named only by those points would be deleted as unused.
std::vector<std::string> pointShelves() {
    std::vector<std::string> shelves{"", kHistoryFolderName};
    for (const std::string_view action : kBeforeActions)
        shelves.push_back(std::string(kBeforeFolderPrefix) + std::string(action));
    return shelves;
}

// ---- pruning ----

void MonthFilePruner::prune(const fs::path& backupsFolder, std::chrono::system_clock::time_point now) {
    // Names are gathered from all the shelves before anything is deleted, because points on
    // different shelves may share a month file. An early return in this first part deletes nothing
    // and leaves `known_` as it was.
    std::unordered_set<std::string> named;
    std::map<fs::path, Known> seen;
    for (const std::string& shelf : pointShelves()) {
        const fs::path folder = shelf.empty() ? backupsFolder : backupsFolder / shelf;
        for (const std::string& name : backupNamesIn(folder)) {
            const fs::path path = folder / files::fromUtf8(name);
            const std::optional<std::int64_t> written = files::regularFileWrittenAt(path);
            std::error_code ec;
            const std::uintmax_t size = fs::file_size(path, ec);
            if (!written || ec) return;  // changed under us: try again with the next backup
            Known known;
            if (const auto found = known_.find(path);
                found != known_.end() && found->second.written == *written && found->second.size == size) {
                known = found->second;
            } else {
                const Result<std::string> bytes = files::readRegularFile(path);
                if (!bytes) return;
                // A backup that is not compressed is the whole JSON of an older version. It names
                // no month files and is remembered with an empty list.
                if (looksCompressed(*bytes)) {
                    Result<PointHead> head = readPointHead(*bytes);
                    if (!head) return;  // it may name any month file
                    known.monthFiles = std::move(head->monthFiles);
                }
                known.written = *written;
                known.size = size;
            }
            for (const std::string& file : known.monthFiles) named.insert(file);
            seen.emplace(path, std::move(known));
        }
    }
    // Replacing the cache, rather than adding to it, forgets backups that have since been removed.
    known_ = std::move(seen);

    // In nanoseconds, to compare with file times; recovery below uses milliseconds, the unit of a
    // backup's `ts`.
    const std::int64_t latest =
        std::chrono::duration_cast<std::chrono::nanoseconds>((now + kFutureSlack).time_since_epoch()).count();
    const fs::path months = backupsFolder / kMonthsFolderName;
    std::error_code ec;
    // Only the folder itself: a link in its place is never followed to delete anything.
    if (fs::symlink_status(months, ec).type() != fs::file_type::directory) return;
    fs::directory_iterator entries(months, ec);
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        const std::optional<std::string> name = files::nameOf(entries->path());
        if (!name || !isMonthFileName(*name) || named.contains(*name)) continue;
        // Only a regular file of ours, not written in a future this clock has not reached.
        const std::optional<std::int64_t> written = files::regularFileWrittenAt(entries->path());
        if (!written || *written > latest) continue;
        (void)files::removeEntry(entries->path());  // one that cannot go now goes with a later backup
    }
}

// ---- recovery ----

RecoverySearch newestWholeBackup(const fs::path& backupsFolder, std::chrono::system_clock::time_point now) {
    // Holds no contents, so the first pass keeps one backup in memory at a time. The second pass
    // reads a file again when its turn comes.
    struct Candidate {
        fs::path file;
        std::string name;
        std::int64_t ts = 0;
    };
    RecoverySearch out;
    std::vector<Candidate> candidates;
    for (const std::string& shelf : pointShelves()) {
        const fs::path folder = shelf.empty() ? backupsFolder : backupsFolder / shelf;
        for (std::string& name : backupNamesIn(folder)) {
            const fs::path file = folder / files::fromUtf8(name);
            const Result<std::string> bytes = files::readRegularFile(file);
            if (!bytes) {
                out.anyUnreadable = true;
                continue;
            }
            std::int64_t ts = 0;
            if (looksCompressed(*bytes)) {
                // The head is enough to date a point. Whether its month files are present and
                // whole is found out only when it is tried below.
                const Result<PointHead> head = readPointHead(*bytes);
                if (!head) {
                    out.anyUnreadable = true;
                    continue;
                }
                ts = head->ts;
            } else {
                ts = backupWrittenAt(*bytes);
            }
            candidates.push_back({file, std::move(name), ts});
        }
    }
    // By the time written into each: file times are easily wrong (a copy, a clock set back).
    const std::int64_t latest =
        std::chrono::duration_cast<std::chrono::milliseconds>((now + kFutureSlack).time_since_epoch()).count();
    // Times within the slack come first, then the newest, then the greater name so that ties have
    // a fixed order. If today is day 10, the limit is day 11, and backups of days 8, 15 and 9 are
    // tried as 9, 8, 15.
    std::sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
        const bool aSound = a.ts <= latest, bSound = b.ts <= latest;
        if (aSound != bSound) return aSound;
        return a.ts != b.ts ? a.ts > b.ts : a.name > b.name;
    });
    for (Candidate& candidate : candidates) {
        const Result<std::string> bytes = files::readRegularFile(candidate.file);
        // The first candidate that restores whole and holds records wins. One that fails, for
        // instance for want of a month file, is noted and the next older one is tried.
        Result<BackupRecords> records = bytes ? readBackupRecords(backupsFolder, *bytes) : Result<BackupRecords>(fail(""));
        if (!records) {
            out.anyUnreadable = true;
            continue;
        }
        if (records->entries.empty()) continue;  // an empty shop's: nothing to recover
        out.found = RecoveredBackup{std::move(records->entries), std::move(candidate.file), std::move(candidate.name),
                                    candidate.ts};
        return out;
    }
    return out;
}

}  // namespace zumi::records
