/*
 * Reads and rewrites the numbering members of a list element, working on its JSON text.
 * numberRequest looks for the mark and tells whether the element wants a number, keeps its own or
 * is malformed. That answer goes to numbered, which writes the element again without the mark and,
 * when given a number, with the number and series at the end. heldNumber reads such a pair back.
 * The element must be valid JSON, since topMembers does not check it.
 */
#include "records/numbering.h"

#include <charconv>
#include <vector>

#include "records/json_text.h"

namespace zumi::records {

namespace {

constexpr std::string_view kMark = "numerar";
constexpr std::string_view kNumber = "nro";
constexpr std::string_view kSeries = "serie";

// A series name written as a JSON string with nothing to unescape: "venta".
std::optional<std::string_view> seriesToken(std::string_view value) {
    // The size test keeps a lone quote from passing as both the first and the last.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    const std::string_view name = value.substr(1, value.size() - 2);
    return isSeriesName(name) ? std::optional(name) : std::nullopt;
}

// A whole number above 0 written plainly (no sign, fraction or exponent), as JavaScript
// writes one.
std::optional<std::int64_t> wholeNumber(std::string_view value) {
    // The first digit rules out 0, signs and leading zeros. 1.5 and 1e3 fail below because reading
    // stops before the end, and a number too large for 64 bits fails through ec.
    if (value.empty() || value.front() < '1' || value.front() > '9') return std::nullopt;
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return n;
}

std::string_view valueOf(std::string_view text, const TopMember& m) {
    return text.substr(m.valueBegin, m.valueEnd - m.valueBegin);
}

}  // namespace

bool isSeriesName(std::string_view name) {
    if (name.empty() || name.size() > kMaxSeriesName || name.front() < 'a' || name.front() > 'z') return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

NumberRequest numberRequest(std::string_view element) {
    // A backslash also lets an element past the quick look below, since an escaped name could
    // spell the mark.
    NumberRequest request;
    // Most elements carry no mark: a look for the name spares reading their members.
    if (element.find(kMark) == std::string_view::npos && element.find('\\') == std::string_view::npos) return request;
    const auto members = topMembers(element);
    if (!members) return request;
    int marks = 0;
    bool holdsNumber = false;
    for (const TopMember& m : *members) {
        if (memberNamed(m.name, kMark)) {
            ++marks;
            const auto series = seriesToken(valueOf(element, m));
            if (!series) return {NumberRequest::Kind::Invalid, {}};
            request.series = std::string(*series);
        } else if (memberNamed(m.name, kNumber)) {
            // Set again at each repeat, so the last one counts.
            holdsNumber = wholeNumber(valueOf(element, m)).has_value();
        }
    }
    if (marks == 0) return request;
    if (marks > 1) return {NumberRequest::Kind::Invalid, {}};
    request.kind = holdsNumber ? NumberRequest::Kind::Keep : NumberRequest::Kind::Number;
    return request;
}

std::string numbered(std::string_view element, const NumberRequest& request, std::optional<std::int64_t> number) {
    const auto members = topMembers(element);
    std::string out = "{";
    for (const TopMember& m : members.value_or(std::vector<TopMember>{})) {
        if (memberNamed(m.name, kMark)) continue;
        // A new number takes the place of any left-over number or series.
        if (number && (memberNamed(m.name, kNumber) || memberNamed(m.name, kSeries))) continue;
        if (out.size() > 1) out.push_back(',');
        // Name and value are copied as written. {"numerar":"venta","total":5} with number 7
        // becomes {"total":5,"nro":7,"serie":"venta"}.
        out.append(element.substr(m.nameBegin, m.valueEnd - m.nameBegin));
    }
    if (number) {
        if (out.size() > 1) out.push_back(',');
        out += "\"nro\":";
        out += std::to_string(*number);
        out += ",\"serie\":";
        appendJsonString(out, request.series);
    }
    out.push_back('}');
    return out;
}

std::optional<HeldNumber> heldNumber(std::string_view element) {
    if (element.find(kSeries) == std::string_view::npos && element.find('\\') == std::string_view::npos) return std::nullopt;
    const auto members = topMembers(element);
    if (!members) return std::nullopt;
    std::optional<std::string_view> series;
    std::optional<std::int64_t> number;
    // As JavaScript reads a repeated name: the last one counts.
    for (const TopMember& m : *members) {
        // A last value of the wrong form clears an earlier good one, and the element then holds no
        // number.
        if (memberNamed(m.name, kSeries)) series = seriesToken(valueOf(element, m));
        else if (memberNamed(m.name, kNumber)) number = wholeNumber(valueOf(element, m));
    }
    if (!series || !number) return std::nullopt;
    return HeldNumber{std::string(*series), *number};
}

}  // namespace zumi::records
