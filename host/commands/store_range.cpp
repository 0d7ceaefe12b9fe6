/*
 * Answers one page of a range read and gives the caller a cursor to go on from. The arguments are
 * checked into a RangeQuery, readRange fills a RangePage, and the answer is put together as text
 * around the stored elements. cursorText and readCursor are inverses: what goes out as "siguiente"
 * is what is expected back as "despues".
 */
#include "commands/store_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "files/disk_names.h"
#include "records/json_text.h"

namespace zumi {

using namespace records;

namespace {

// A range read's cursor as the page carries it back: "<ts>/<pos>". Written and read without
// the process locale (the desktop's may write 1,5).
std::string cursorText(const RangeCursor& cursor) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that from_chars reads back to the
    // same value, so no position is lost between pages. A ts of 1.5 and a pos of 3 give "1.5/3".
    char* end = std::to_chars(buffer, buffer + sizeof buffer, cursor.ts).ptr;
    *end++ = '/';
    end = std::to_chars(end, buffer + sizeof buffer, cursor.pos).ptr;
    return std::string(buffer, end);
}

std::optional<RangeCursor> readCursor(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    RangeCursor cursor;
    const char* tsEnd = text.data() + slash;
    const char* end = text.data() + text.size();
    // Each half must be consumed whole: "1.5x/3" stops before the slash and is refused.
    if (auto [p, ec] = std::from_chars(text.data(), tsEnd, cursor.ts); ec != std::errc() || p != tsEnd)
        return std::nullopt;
    if (auto [p, ec] = std::from_chars(tsEnd + 1, end, cursor.pos); ec != std::errc() || p != end)
        return std::nullopt;
    // from_chars also accepts "inf" and "nan", which are no usable position.
    if (!std::isfinite(cursor.ts)) return std::nullopt;
    return cursor;
}

}  // namespace

BridgeAnswer StoreCommands::range(const Arguments& args) {
    RangeQuery query;
    Result<std::string> key = args.text("k");
    if (!key) return args.refuse("falta la clave \"k\"");
    query.key = std::move(*key);
    if (!query.key.starts_with(kRecordPrefix)) return args.refuse("clave inválida");
    Result<std::optional<double>> from = args.optionalMoment("desde");
    if (!from) return BridgeAnswer::failure(from.error());
    Result<std::optional<double>> to = args.optionalMoment("hasta");
    if (!to) return BridgeAnswer::failure(to.error());
    query.from = *from;
    query.to = *to;
    if (const nlohmann::json* after = args.find("despues")) {
        // The cursor is stored inside the condition, so an unreadable one is refused instead of
        // silently restarting from the beginning.
        if (!after->is_string() || !(query.after = readCursor(after->get<std::string>())))
            return args.refuse("\"despues\" no es una marca de esta lectura");
    }
    Result<std::optional<std::int64_t>> limit = args.optionalPositive("limite");
    if (!limit) return BridgeAnswer::failure(limit.error());
    // A limit above kMaxRangePage is lowered to it, not refused.
    query.limit = std::min(limit->value_or(200), kMaxRangePage);
    const Result<RecordsDb*> db = checked(args);
    if (!db) return BridgeAnswer::failure(db.error());
    RangePage page;
    if (const Status read = (*db)->readRange(query, page); !read) return BridgeAnswer::failure(read.error());
    // The elements go as they are stored: the page parses the answer once.
    std::string out = R"({"items":[)";
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        if (i) out.push_back(',');
        out += page.items[i];
    }
    out += R"(],"siguiente":)";
    if (page.next) appendJsonString(out, cursorText(*page.next));
    else out += "null";
    out.push_back('}');
    return BridgeAnswer::text(std::move(out));
}

}  // namespace zumi
