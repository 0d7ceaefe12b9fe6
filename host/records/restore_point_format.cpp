/*
 * Turns restore points and month files into JSON text and back, and does the UTC calendar
 * arithmetic that sorts elements into months. Writing builds the text by hand in a fixed order. A
 * point is read back through a JSON tree, while a month file goes through a small cursor that
 * accepts only the exact layout written here. Both readers return either the whole contents or a
 * failure, and both require the places in a list to rise strictly. Month labels link the parts:
 * they appear in both texts and, without their dash, in the month files' names.
 */
#include "records/restore_point_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "files/disk_names.h"
#include "files/utf8.h"
#include "records/json_text.h"

namespace zumi::records {

namespace {

using json = nlohmann::json;

constexpr std::int64_t kDayMs = 86'400'000;
// Years 0 to 9999: further out a moment is simply the first or last month.
constexpr Month kLowestMonth = 0;
// December 9999, month 119999: the last one whose label has a four-digit year.
constexpr Month kHighestMonth = 9999 * 12 + 11;
// readPointText compares against this, but pointText, monthText and readMonthText spell the same
// name inside their literals: all must change together.
constexpr std::string_view kApp = "varazivede";
// Also written as a literal in pointText; if the two differ, readPointText refuses every point
// written.
constexpr std::int64_t kPointVersion = 2;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Years are counted from March, so a leap day falls at the end of its year: January 2024
    // belongs to year 2023 here.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1 and yoe 399, where plain division would
    // give era 0 and a negative yoe.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Five months from March on last 153 days, which gives the day of the year without a table:
    // January 1 is (153 * 10 + 2) / 5 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2024-01-01: 5 * 146097 + 8706 - 719468 = 19723.
    return era * 146097 + doe - 719468;
}

// Undoes daysFromCivil but keeps only the month: day 19723 gives era 5, doe 8706, yoe 23, doy 306,
// mp 10, so January 2024, month 24288.
Month monthOfDay(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
    // (146096 - 100 + 4 - 1) / 365 is 399, and without it the year would come out as 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    return y * 12 + (m - 1);
}

// Places travel as JSON strings, and posOf takes nothing else.
std::string posText(std::int64_t pos) { return std::to_string(pos); }

std::optional<std::int64_t> posOf(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    std::int64_t pos = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), pos);
    // The whole string must be the number: "12x" stops early, "+5" and an empty string do not
    // parse, and a value beyond 64 bits reports an error.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return pos;
}

void appendItems(std::string& out, const std::vector<PlacedItem>& items) {
    out.push_back('[');
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(',');
        out.push_back('[');
        appendJsonString(out, posText(items[i].pos));
        out.push_back(',');
        appendJsonString(out, items[i].text);
        out.push_back(']');
    }
    out.push_back(']');
}

// Elements as written by appendItems, in strictly rising places.
std::optional<std::vector<PlacedItem>> itemsOf(json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<PlacedItem> items;
    items.reserve(value.size());
    for (json& pair : value) {
        if (!pair.is_array() || pair.size() != 2 || !pair[1].is_string()) return std::nullopt;
        const std::optional<std::int64_t> pos = posOf(pair[0]);
        // An equal place fails as well as a lower one. The first element is compared with nothing,
        // so it may be negative.
        if (!pos || (!items.empty() && *pos <= items.back().pos)) return std::nullopt;
        // Moves the text out of the parsed tree, so `value` cannot be read again afterwards.
        items.push_back({*pos, std::move(pair[1].get_ref<std::string&>())});
    }
    return items;
}

bool isRecordKey(const json& value) {
    return value.is_string() && value.get_ref<const std::string&>().starts_with(kRecordPrefix);
}

// Lower case only: a digest written in capitals is refused.
bool isHexDigest(const json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::int64_t monthStart(Month month) {
    // One month past the highest is let through, because monthOf needs the end of December 9999 as
    // a limit. After the clamp `m` is never negative, so the division and remainder below hold.
    const Month m = std::clamp(month, kLowestMonth, kHighestMonth + 1);
    const std::int64_t year = m / 12;
    return daysFromCivil(year, m % 12 + 1, 1) * kDayMs;
}

Month monthOf(double ms) {
    // Written as a negation so that NaN also ends here. This check and the next keep the value
    // within range of the integer cast below.
    if (!(ms >= static_cast<double>(monthStart(kLowestMonth)))) return kLowestMonth;
    if (ms >= static_cast<double>(monthStart(kHighestMonth + 1))) return kHighestMonth;
    // Month starts are whole milliseconds: the whole part decides.
    const auto whole = static_cast<std::int64_t>(std::floor(ms));
    // Rounds down before 1970: -1 ms is day -1, in December 1969, where plain division would give
    // day 0 and January 1970.
    const std::int64_t day = whole >= 0 ? whole / kDayMs : -((-whole + kDayMs - 1) / kDayMs);
    return monthOfDay(day);
}

std::string monthLabel(Month month) {
    char text[48];
    // The year is padded to four digits, so months 0 to 119999 give seven characters, the length
    // monthFromLabel requires and the shape monthFileName cuts.
    std::snprintf(text, sizeof text, "%04lld-%02lld", static_cast<long long>(month / 12),
                  static_cast<long long>(month % 12 + 1));
    return text;
}

std::optional<Month> monthFromLabel(std::string_view label) {
    if (label.size() != 7 || label[4] != '-') return std::nullopt;
    int year = 0, month = 0;
    const auto y = std::from_chars(label.data(), label.data() + 4, year);
    const auto m = std::from_chars(label.data() + 5, label.data() + 7, month);
    // Both numbers must fill their places: "20a4-01" stops after two digits and fails.
    if (y.ec != std::errc() || y.ptr != label.data() + 4 || m.ec != std::errc() || m.ptr != label.data() + 7)
        return std::nullopt;
    // from_chars accepts a minus sign, so "-001-05" gets this far and is refused by its year.
    if (year < 0 || month < 1 || month > 12) return std::nullopt;
    return Month{year} * 12 + (month - 1);
}

// Each month is written as [key, label, file, digest, items]. A record is [key, text] or [key,
// count, items], and readPointText tells the two apart by their length.
std::string pointText(const PointContents& point) {
    std::string out = R"({"app":"varazivede","ver":2,"ts":)" + std::to_string(point.ts) +
                      R"(,"corte":)" + std::to_string(point.cutoff) + R"(,"registros":)" +
                      std::to_string(point.records.size()) + R"(,"meses":[)";
    for (std::size_t i = 0; i < point.months.size(); ++i) {
        const MonthFileRef& ref = point.months[i];
        if (i) out.push_back(',');
        out.push_back('[');
        appendJsonString(out, ref.key);
        out.push_back(',');
        appendJsonString(out, monthLabel(ref.month));
        out.push_back(',');
        appendJsonString(out, ref.file);
        out.push_back(',');
        appendJsonString(out, ref.sha256);
        out += "," + std::to_string(ref.items) + "]";
    }
    out += R"(],"data":[)";
    for (std::size_t i = 0; i < point.records.size(); ++i) {
        const PointRecord& record = point.records[i];
        if (i) out.push_back(',');
        out.push_back('[');
        appendJsonString(out, record.key);
        out.push_back(',');
        if (record.isList) {
            out += std::to_string(record.count) + ",";
            // A list with no elements here still writes "[]", which keeps its three parts.
            appendItems(out, record.items);
        } else {
            appendJsonString(out, record.text);
        }
        out.push_back(']');
    }
    out += "]}";
    return out;
}

Result<PointContents> readPointText(std::string_view text) {
    const auto damaged = [] { return fail("la copia está dañada"); };
    // Without exceptions, a text that does not parse yields a discarded value, which is no object
    // and so fails the next check.
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) return damaged();
    const auto app = parsed.find("app");
    const auto version = parsed.find("ver");
    const auto ts = parsed.find("ts");
    const auto cutoff = parsed.find("corte");
    const auto count = parsed.find("registros");
    const auto months = parsed.find("meses");
    const auto data = parsed.find("data");
    // The order counts: each field is looked for, then checked for its type, and only then read,
    // since `get` throws on a wrong type. The number of records must also match: "registros" 3
    // with two entries in "data" fails.
    if (app == parsed.end() || *app != kApp || version == parsed.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != kPointVersion || ts == parsed.end() || !ts->is_number_integer() ||
        cutoff == parsed.end() || !cutoff->is_number_integer() || months == parsed.end() || !months->is_array() ||
        data == parsed.end() || !data->is_array() || count == parsed.end() || !count->is_number_integer() ||
        count->get<std::int64_t>() != static_cast<std::int64_t>(data->size()))
        return damaged();
    PointContents point;
    point.ts = ts->get<std::int64_t>();
    point.cutoff = cutoff->get<std::int64_t>();
    for (json& entry : *months) {
        if (!entry.is_array() || entry.size() != 5 || !isRecordKey(entry[0]) || !entry[1].is_string() ||
            !entry[2].is_string() || !isHexDigest(entry[3]) || !entry[4].is_number_integer())
            return damaged();
        MonthFileRef ref;
        ref.key = entry[0].get<std::string>();
        const std::optional<Month> month = monthFromLabel(entry[1].get_ref<const std::string&>());
        ref.file = entry[2].get<std::string>();
        ref.sha256 = entry[3].get<std::string>();
        ref.items = entry[4].get<std::int64_t>();
        // The month is checked here, before it is dereferenced below.
        if (!month || !isMonthFileName(ref.file) || ref.items < 0) return damaged();
        ref.month = *month;
        point.months.push_back(std::move(ref));
    }
    for (json& entry : *data) {
        if (!entry.is_array() || entry.size() < 2 || !isRecordKey(entry[0])) return damaged();
        PointRecord record;
        record.key = entry[0].get<std::string>();
        if (entry.size() == 2 && entry[1].is_string()) {
            record.text = std::move(entry[1].get_ref<std::string&>());
        } else if (entry.size() == 3 && entry[1].is_number_integer()) {
            record.isList = true;
            record.count = entry[1].get<std::int64_t>();
            std::optional<std::vector<PlacedItem>> items = itemsOf(entry[2]);
            // `count` covers the whole list, including elements in month files, so it may exceed
            // the items here but not fall below them: 5 with two items passes, 1 with two fails.
            if (!items || record.count < static_cast<std::int64_t>(items->size())) return damaged();
            record.items = std::move(*items);
        } else {
            return damaged();
        }
        point.records.push_back(std::move(record));
    }
    return point;
}

// readMonthText matches this layout byte for byte, so even an added space or a changed field order
// makes the files unreadable to it.
std::string monthText(std::string_view key, Month month, const std::vector<PlacedItem>& items) {
    std::string out = R"({"app":"varazivede","clave":)";
    appendJsonString(out, key);
    out += R"(,"mes":)";
    appendJsonString(out, monthLabel(month));
    out += R"(,"filas":)";
    appendItems(out, items);
    out.push_back('}');
    return out;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the month files' own layout, written by monthText, and nothing else: a month of a
// long history holds thousands of elements, read far faster so than as a JSON tree.
struct MonthReader {
    std::string_view text;
    // The next unread byte, never past the end of `text`. A failed `string` may leave it midway,
    // so callers give up then.
    std::size_t i = 0;

    // Moves on only when it matches, so a caller may try "]" and then "," at the same spot.
    bool literal(std::string_view expected) {
        if (text.substr(i, expected.size()) != expected) return false;
        i += expected.size();
        return true;
    }
    // A JSON string, unescaped.
    bool string(std::string& out) {
        out.clear();
        if (i >= text.size() || text[i] != '"') return false;
        ++i;
        for (;;) {
            // Plain characters are copied as one run up to the next quote, backslash or control
            // character.
            const std::size_t from = i;
            while (i < text.size() && text[i] != '"' && text[i] != '\\' && static_cast<unsigned char>(text[i]) >= 0x20) ++i;
            out.append(text.substr(from, i - from));
            // The cast matters where char is signed: bytes of UTF-8 from 0x80 on would be negative
            // and pass for control characters.
            if (i >= text.size() || static_cast<unsigned char>(text[i]) < 0x20) return false;
            if (text[i] == '"') {
                ++i;
                return true;
            }
            if (++i >= text.size()) return false;
            switch (text[i++]) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    // Reads four hexadecimal digits, moving on only when all four are valid.
                    const auto unit = [&](std::uint32_t& value) {
                        if (i + 4 > text.size()) return false;
                        value = 0;
                        for (int k = 0; k < 4; ++k) {
                            const int h = hexValue(text[i + k]);
                            if (h < 0) return false;
                            value = value * 16 + static_cast<std::uint32_t>(h);
                        }
                        i += 4;
                        return true;
                    };
                    std::uint32_t cp = 0;
                    // A low surrogate cannot come first; a high one must be followed at once by
                    // its low half.
                    if (!unit(cp) || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (!literal("\\u") || !unit(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default: return false;
            }
        }
    }
};

}  // namespace

Result<std::vector<PlacedItem>> readMonthText(std::string_view text, std::string_view key, Month month) {
    const auto damaged = [] { return fail("el archivo de mes está dañado"); };
    MonthReader in{text};
    std::string value;
    if (!in.literal(R"({"app":"varazivede","clave":)") || !in.string(value)) return damaged();
    // A well-formed file of another list or month gets its own message, apart from damage, before
    // its elements are read.
    if (value != key) return fail("no es el archivo de mes que la copia nombra");
    if (!in.literal(R"(,"mes":)") || !in.string(value)) return damaged();
    if (value != monthLabel(month)) return fail("no es el archivo de mes que la copia nombra");
    if (!in.literal(R"(,"filas":[)")) return damaged();
    std::vector<PlacedItem> items;
    // An empty list is settled here, as the loop expects an element each time round; that also
    // makes a comma before the closing bracket fail.
    if (!in.literal("]")) {
        for (;;) {
            PlacedItem item;
            // `value` serves again, now for the place; `string` empties it first.
            if (!in.literal("[") || !in.string(value) || !in.literal(",") || !in.string(item.text) || !in.literal("]"))
                return damaged();
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), item.pos);
            if (value.empty() || ec != std::errc() || end != value.data() + value.size()) return damaged();
            // The same rule as in itemsOf: places rise strictly.
            if (!items.empty() && item.pos <= items.back().pos) return damaged();
            items.push_back(std::move(item));
            if (in.literal("]")) break;
            if (!in.literal(",")) return damaged();
        }
    }
    // Nothing may follow the brace, not even a line break.
    if (!in.literal("}") || in.i != text.size()) return damaged();
    return items;
}

std::string monthFileName(Month month, std::string_view sha256Hex) {
    std::string label = monthLabel(month);
    // "2024-01" becomes "202401"; this relies on a four-digit year.
    label.erase(4, 1);
    // A digest shorter than 16 digits would give a name that isMonthFileName refuses.
    return std::string(kMonthFilePrefix) + label + "-" + std::string(sha256Hex.substr(0, 16)) +
           std::string(kRestorePointExtension);
}

bool isMonthFileName(std::string_view name) {
    // "zumi-mes-" + 6 digits + "-" + 16 hexadecimal digits + ".json.zz", nothing else.
    if (!name.starts_with(kMonthFilePrefix) || !name.ends_with(kRestorePointExtension)) return false;
    const std::string_view middle =
        name.substr(kMonthFilePrefix.size(), name.size() - kMonthFilePrefix.size() - kRestorePointExtension.size());
    // 23 characters between prefix and extension, with the dash at index 6.
    if (middle.size() != 6 + 1 + 16 || middle[6] != '-') return false;
    for (std::size_t i = 0; i < middle.size(); ++i) {
        if (i == 6) continue;
        const char c = middle[i];
        const bool digit = c >= '0' && c <= '9';
        // Decimal digits before the dash, lower-case hexadecimal after it.
        if (i < 6 ? !digit : !(digit || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace zumi::records
