#pragma once
// The two kinds of file a restore point is made of, as texts (compressed on disk):
//
// - a month file holds the elements of one list whose `ts` falls in one calendar month (UTC),
//   each with its place in the list; it is shared by every point whose records hold those
//   elements, and named by the digest of its bytes (compressing is deterministic), so the same
//   elements are never written twice and a file rewritten whole repairs every point that
//   names it;
// - a point holds every other record as the records file keeps it (values, and the elements of
//   each list that lie in no month file, with their places), and names the month files it
//   uses with the digests of their bytes.
//
// A list comes back by merging its elements by place: the point's and those of its month
// files. The host alone writes and reads these files; nothing here trusts a text it reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/result.h"

namespace zumi::records {

// Months counted in UTC from year 0: year * 12 + (month - 1).
using Month = std::int64_t;

// Elements older than this month stay in the points (a `ts` of 1 or 2 in a test record, a
// clock that once read 1970): only realistic dates are worth a file of their own.
inline constexpr Month kFirstFiledMonth = 2000 * 12;

// The first millisecond of `month`, UTC.
std::int64_t monthStart(Month month);
// The month of a moment in milliseconds, UTC, for any finite moment.
Month monthOf(double ms);
// "2024-01".
std::string monthLabel(Month month);
std::optional<Month> monthFromLabel(std::string_view label);

// An element of a list and its place in it (the records file's own order; any 64-bit number).
struct PlacedItem {
    std::int64_t pos = 0;
    std::string text;
};

struct MonthFileRef {
    std::string key;
    Month month = 0;
    std::string file;    // its name in the months folder
    std::string sha256;  // of the file's bytes
    std::int64_t items = 0;
};

// One record of a point: a stored text, or a list (its `count` elements: `items` here, the
// rest in the point's month files of the same key).
struct PointRecord {
    std::string key;
    bool isList = false;
    std::string text;
    std::int64_t count = 0;
    std::vector<PlacedItem> items;
};

struct PointContents {
    std::int64_t ts = 0;      // when it was made, milliseconds since the epoch
    std::int64_t cutoff = 0;  // elements from then on stayed in the point
    std::vector<MonthFileRef> months;
    std::vector<PointRecord> records;
};

std::string pointText(const PointContents& point);
// Fails unless `text` is a point's text as this program writes it, whole and consistent.
Result<PointContents> readPointText(std::string_view text);

std::string monthText(std::string_view key, Month month, const std::vector<PlacedItem>& items);
// The elements of a month file's text, which must be the one of `key` and `month`.
Result<std::vector<PlacedItem>> readMonthText(std::string_view text, std::string_view key, Month month);

// "zumi-mes-202401-<the first 16 digits of the digest>.json.zz"
std::string monthFileName(Month month, std::string_view sha256Hex);
bool isMonthFileName(std::string_view name);

}  // namespace zumi::records
