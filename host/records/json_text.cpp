/*
 * Checks, repairs, splits and rewrites JSON texts without building a tree of values. Two ways of
 * reading stand side by side: isJson and its helpers test the bytes and keep a list of what is
 * open, while Cursor walks a text already known to be valid and checks nothing. So a text has to
 * pass isJson, or normalizeJson when it may hold lone surrogates, before it reaches topMembers,
 * elementTs or appendIndentedJson; arrayElements makes that check itself. The pieces handed back
 * are views or offsets into the caller's text, which must outlive them.
 */
#include "records/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "files/utf8.h"

namespace zumi::records {

void appendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    appendJsonStringBody(out, text);
    out.push_back('"');
}

// Plain bytes are copied in runs: plainFrom marks the start of the run not yet written, and a byte
// that needs an escape flushes that run first. For a"b the run a goes out, then \", and the last
// append writes b.
void appendJsonStringBody(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Read as unsigned, so the bytes of a UTF-8 sequence (0x80 and up) pass through; as
        // negative chars they would fall below 0x20 and be taken for control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(plainFrom, i - plainFrom));
        plainFrom = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
        }
    }
    out.append(text.substr(plainFrom));
}

namespace {

// One JSON number at the start of `text` (RFC 8259), its length; 0 when none is there, or when
// it lies beyond a double's range (1e400), which the JSON reader here refuses.
std::size_t numberLength(std::string_view text) {
    // The token is measured first and its size judged afterwards from the place of its first
    // non-zero digit, so from_chars is needed only at the very edge of the range.
    std::size_t i = 0;
    const auto digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t integerFrom = i;
    if (!digit(i)) return 0;
    // A leading zero stands alone: 01 gives length 1, and isJson then refuses the 1 it finds where
    // a comma or an end should be.
    if (text[i] == '0') ++i;
    else
        while (digit(i)) ++i;
    const std::size_t integerTo = i;
    // Without a fraction the two stay equal, so the search through the fraction digits below finds
    // nothing.
    std::size_t fractionFrom = i, fractionTo = i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digit(i)) return 0;
        fractionFrom = i;
        while (digit(i)) ++i;
        fractionTo = i;
    }
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (!digit(i)) return 0;
        // Held at 1,000,000, so a very long exponent cannot overflow the integer.
        for (; digit(i); ++i) exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000);
        if (negative) exponent = -exponent;
    }
    // The power of ten of the first significant digit: only near 308 can the number overflow.
    std::int64_t power = std::numeric_limits<std::int64_t>::min();
    // In 1200 the first significant digit has three digits after it, so power is 3.
    for (std::size_t k = integerFrom; k < integerTo; ++k)
        if (text[k] != '0') {
            power = static_cast<std::int64_t>(integerTo - k) - 1;
            break;
        }
    // The integer part is all zeros: in 0.05 the 5 is at index 1 of the fraction, which gives -2.
    if (power == std::numeric_limits<std::int64_t>::min())
        for (std::size_t k = fractionFrom; k < fractionTo; ++k)
            if (text[k] != '0') {
                power = -static_cast<std::int64_t>(k - fractionFrom) - 1;
                break;
            }
    // Zero stays zero whatever its exponent, so 0e999 is accepted.
    if (power == std::numeric_limits<std::int64_t>::min()) return i;  // zero
    power += exponent;
    // There is no lower limit: 1e-400 is accepted here, as it does not overflow.
    if (power > 308) return 0;
    // The greatest double is about 1.797e308, so at this power the digits decide: 1.7e308 passes
    // and 1.8e308 does not.
    if (power == 308) {
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + i, value);
        if (ec != std::errc() || !std::isfinite(value)) return 0;
    }
    return i;
}

// One JSON string at the start of `text` (which begins with '"'), its length; 0 when it is not
// one: a control character, an unknown escape, a surrogate escaped alone, bytes that are not
// UTF-8.
std::size_t stringLength(std::string_view text) {
    // Reads exactly four hex digits, in either case; a text that ends too early fails before any
    // of them is read.
    const auto hex = [&](std::size_t at, std::uint32_t& value) {
        if (at + 4 > text.size()) return false;
        value = 0;
        for (std::size_t k = at; k < at + 4; ++k) {
            const char c = text[k];
            const int h = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (h < 0) return false;
            value = value * 16 + static_cast<std::uint32_t>(h);
        }
        return true;
    };
    // Starts past the opening quote, which the caller has already seen.
    std::size_t i = 1;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"') return i + 1;
        if (c < 0x20) return 0;
        if (c == '\\') {
            if (i + 1 >= text.size()) return 0;
            const char e = text[i + 1];
            if (e == 'u') {
                std::uint32_t unit = 0;
                // A low surrogate may only come second in a pair, so one met here stands alone.
                if (!hex(i + 2, unit) || (unit >= 0xDC00 && unit <= 0xDFFF)) return 0;
                i += 6;
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (i + 1 >= text.size() || text[i] != '\\' || text[i + 1] != 'u' || !hex(i + 2, low) || low < 0xDC00 ||
                        low > 0xDFFF)
                        return 0;
                    i += 6;
                }
                continue;
            }
            if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' && e != 'r' && e != 't') return 0;
            i += 2;
            continue;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        // UTF-8: the first continuation's range excludes overlongs, surrogates and past U+10FFFF.
        std::size_t length = 0;
        // E0 80 80 is overlong and fails because 80 is below A0; ED A0 80 would be the surrogate
        // U+D800 and fails because A0 is above 9F.
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c == 0xE0) length = 3, low = 0xA0;
        else if (c >= 0xE1 && c <= 0xEC) length = 3;
        else if (c == 0xED) length = 3, high = 0x9F;
        else if (c >= 0xEE && c <= 0xEF) length = 3;
        else if (c == 0xF0) length = 4, low = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) length = 4;
        else if (c == 0xF4) length = 4, high = 0x8F;
        else return 0;
        // Tested before the following bytes are read, so a sequence cut off by the end of the text
        // is refused and not read past it.
        if (i + length > text.size()) return 0;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return 0;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
        i += length;
    }
    // The text ended before a closing quote.
    return 0;
}

bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// The outer loop reads a scalar or opens an array or object; the inner loop closes what ends there
// and reads the comma. A member's name and colon are consumed before the outer loop goes round, so
// it has only values to expect. For [1,{"a":2}] the list holds [, then [ and {, and is empty again
// at the end.
bool isJson(std::string_view text) {
    // Without recursion, so any depth of nesting is read: what is open, innermost last.
    std::vector<char> open;
    // A byte order mark may open the text, as the JSON reader allows.
    std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const auto blanks = [&] {
        while (i < text.size() && isBlankByte(text[i])) ++i;
    };
    // Matches only the start of what is left, so truex passes here and is refused by the test of
    // what follows the value.
    const auto literal = [&](std::string_view word) {
        if (text.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    };
    for (;;) {
        // A value is expected here.
        blanks();
        if (i >= text.size()) return false;
        const char c = text[i];
        if (c == '{' || c == '[') {
            ++i;
            blanks();
            // A closing bracket in place of a value is accepted only right after the opening one.
            // After a comma a value or a name must come, so [1,] and {"a":1,} are refused.
            if (i < text.size() && text[i] == (c == '{' ? '}' : ']')) {
                ++i;  // empty: a whole value
            } else {
                open.push_back(c);
                if (c == '{') {
                    if (i >= text.size() || text[i] != '"') return false;
                    const std::size_t n = stringLength(text.substr(i));
                    if (n == 0) return false;
                    i += n;
                    blanks();
                    if (i >= text.size() || text[i] != ':') return false;
                    ++i;
                }
                continue;
            }
        } else if (c == '"') {
            const std::size_t n = stringLength(text.substr(i));
            if (n == 0) return false;
            i += n;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t n = numberLength(text.substr(i));
            if (n == 0) return false;
            i += n;
        } else if (!literal("true") && !literal("false") && !literal("null")) {
            return false;
        }
        // After a whole value: the next member or element, or the end of what holds it.
        for (;;) {
            blanks();
            // With nothing open the value was the whole text, and only blanks may follow it: 1 2
            // is refused.
            if (open.empty()) return i == text.size();
            if (i >= text.size()) return false;
            const char holder = open.back();
            // Only the bracket that matches the innermost opening one closes it, so [1} fails.
            if (text[i] == (holder == '{' ? '}' : ']')) {
                ++i;
                // What was just closed is itself a whole value inside the next holder, so the
                // inner loop goes on and does not look for a new value.
                open.pop_back();
                continue;
            }
            if (text[i] != ',') return false;
            ++i;
            if (holder == '{') {
                blanks();
                if (i >= text.size() || text[i] != '"') return false;
                const std::size_t n = stringLength(text.substr(i));
                if (n == 0) return false;
                i += n;
                blanks();
                if (i >= text.size() || text[i] != ':') return false;
                ++i;
            }
            break;
        }
    }
}

// Counts open brackets in one pass and stops at the first level past the limit: a depth of 1000
// passes, 1001 does not. Both kinds of bracket share one count and are not matched, so a text that
// is not JSON gets an answer too.
bool nestedTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The test for depth above 0 keeps a stray closing bracket from lowering the count for
            // what follows.
            --depth;
        }
    }
    return false;
}


namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Rewrites every escaped surrogate (\uD800 to \uDFFF) that is not half of an escaped
// pair as \ufffd. Same length, so it works in place.
void replaceLoneSurrogates(std::string& text) {
    // The digit after the d tells the halves apart: 8 to b is a high surrogate, c to f a low one.
    // The | 0x20 turns letters to lower case and leaves digits as they are.
    const auto surrogateAt = [&](std::size_t i, bool high) {
        if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u' || (text[i + 2] | 0x20) != 'd') return false;
        if (!isHex(text[i + 3]) || !isHex(text[i + 4]) || !isHex(text[i + 5])) return false;
        const char third = static_cast<char>(text[i + 3] | 0x20);
        return high ? (third >= '8' && third <= 'b') : (third >= 'c' && third <= 'f');
    };
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inString) {
            if (c == '"') inString = true;
            continue;
        }
        if (c == '"') {
            inString = false;
        } else if (c == '\\') {
            if (surrogateAt(i, true) && surrogateAt(i + 6, false)) {
                // These 11 and the loop's own step cover the 12 characters of the pair.
                i += 11;  // a proper pair
            } else if (surrogateAt(i, true) || surrogateAt(i, false)) {
                text.replace(i, 6, "\\ufffd");
                i += 5;
            } else {
                ++i;  // the escaped character
            }
        }
    }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

bool normalizeJson(std::string& text) {
    if (isJson(text)) return true;
    if (text.find("\\u") == std::string::npos) return false;
    replaceLoneSurrogates(text);
    return isJson(text);
}

std::optional<std::vector<std::string_view>> arrayElements(std::string_view text) {
    const std::string_view whole = trimmed(text);
    if (whole.empty() || whole.front() != '[' || !isJson(whole)) return std::nullopt;
    // Valid JSON from here on: only strings and nesting need tracking to find the commas
    // that separate the top-level elements.
    std::vector<std::string_view> elements;
    int depth = 0;
    bool inString = false;
    // Index 0 is the opening bracket, so the first element starts at 1.
    std::size_t start = 1;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const char c = whole[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[': case '{': ++depth; break;
            case ']': case '}':
                if (--depth == 0) {
                    const std::string_view last = trimmed(whole.substr(start, i - start));
                    // Nothing but blanks, with no element before, means an empty array: [] and [ ]
                    // both give an empty list.
                    if (!last.empty() || !elements.empty()) elements.push_back(last);
                }
                break;
            case ',':
                // Deeper commas belong to an element: [1, [2,3]] gives 1 and [2,3].
                if (depth == 1) {
                    elements.push_back(trimmed(whole.substr(start, i - start)));
                    start = i + 1;
                }
                break;
            default: break;
        }
    }
    return elements;
}

namespace {

// Reads valid JSON: every function here trusts the text, so none checks for errors.
struct Cursor {
    std::string_view text;
    std::size_t i = 0;

    void skipBlanks() {
        while (i < text.size() && isBlank(text[i])) ++i;
    }
    // '\0' stands for the end of the text and begins no JSON token, so callers can compare the
    // result without a bounds test of their own.
    char peek() const { return i < text.size() ? text[i] : '\0'; }
    // The string token at i (quotes included); leaves i after it.
    std::string_view stringToken() {
        // i must stand on the opening quote. A backslash takes the next character along, so \"
        // does not end the token.
        const std::size_t from = i++;
        while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
        ++i;
        return text.substr(from, i - from);
    }
    // A number or a literal (true, false, null); leaves i after it.
    std::string_view scalarToken() {
        const std::size_t from = i;
        while (i < text.size() && !isBlank(text[i]) && text[i] != ',' && text[i] != ']' && text[i] != '}') ++i;
        return text.substr(from, i - from);
    }
    // Leaves i right after the value, before any blank, so topMembers can take it as valueEnd.
    // Arrays and objects are passed by counting brackets, without recursion, and strings are
    // skipped whole so that brackets inside them do not count.
    void skipValue() {
        skipBlanks();
        const char c = peek();
        if (c == '"') {
            stringToken();
            return;
        }
        if (c != '{' && c != '[') {
            scalarToken();
            return;
        }
        int depth = 0;
        do {
            const char d = text[i];
            if (d == '"') {
                stringToken();
                continue;
            }
            if (d == '{' || d == '[') ++depth;
            else if (d == '}' || d == ']') --depth;
            ++i;
        } while (depth > 0 && i < text.size());
    }
};

// c must be a hex digit. c | 0x20 turns F into f, which gives 15.
unsigned hexValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

// A string token written again as JavaScript writes the string it stands for: escapes
// that JavaScript does not use (\/, \u0041, an escaped emoji) become the characters.
void appendCanonicalString(std::string& out, std::string_view token) {
    const std::string_view body = token.substr(1, token.size() - 2);
    out.push_back('"');
    std::string one;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\') {
            const std::size_t from = i;
            while (i + 1 < body.size() && body[i + 1] != '\\') ++i;
            out.append(body.substr(from, i - from + 1));  // raw text needs no escape in valid JSON
            continue;
        }
        const char e = body[++i];
        one.clear();
        switch (e) {
            case 'b': one = "\b"; break;
            case 'f': one = "\f"; break;
            case 'n': one = "\n"; break;
            case 'r': one = "\r"; break;
            case 't': one = "\t"; break;
            case 'u': {
                const auto unit = [&](std::size_t at) {
                    return (hexValue(body[at]) << 12) | (hexValue(body[at + 1]) << 8) | (hexValue(body[at + 2]) << 4) |
                           hexValue(body[at + 3]);
                };
                // i is on the u and the four digits follow. Afterwards i is on the last digit, and
                // the loop's step moves past it.
                std::uint32_t cp = unit(i + 1);
                i += 4;
                const bool high = cp >= 0xD800 && cp <= 0xDBFF;
                if (high && i + 6 < body.size() + 0 && body[i + 1] == '\\' && body[i + 2] == 'u') {
                    const std::uint32_t low = unit(i + 3);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    }
                }
                if (cp >= 0xD800 && cp <= 0xDFFF) {
                    // A lone surrogate: JavaScript writes it escaped, in lower case.
                    static constexpr char kHex[] = "0123456789abcdef";
                    // Written straight to `out`, since appendJsonStringBody would double the
                    // backslash.
                    out += "\\u";
                    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(cp >> shift) & 0xF]);
                    continue;
                }
                appendUtf8(one, cp);
                break;
            }
            default: one.push_back(e); break;  // " \ /
        }
        appendJsonStringBody(out, one);
    }
    out.push_back('"');
}

// "0" to "4294967294" written canonically: JavaScript puts such member names first.
std::optional<std::uint32_t> arrayIndexName(std::string_view quoted) {
    const std::string_view name = quoted.substr(1, quoted.size() - 2);
    // A name counts only when its number prints back the same: "7" does, "07" does not. Ten digits
    // are the length of the greatest index, and 64 bits hold any number of ten digits.
    if (name.empty() || name.size() > 10 || (name.size() > 1 && name[0] == '0')) return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (n >= 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(n);
}

void newline(std::string& out, int depth) {
    out.push_back('\n');
    out.append(static_cast<std::size_t>(depth), ' ');
}

// writeObject and writeArray call this for the values inside them and it calls them in turn, so
// each level of nesting adds a level of calls.
void writeIndented(std::string& out, Cursor& in, int depth);

// The members are gathered before any is written, since a later one can change the value or the
// place of an earlier one. Leaves the cursor after the closing brace.
void writeObject(std::string& out, Cursor& in, int depth) {
    ++in.i;  // {
    struct Member {
        std::string name;  // quoted, canonical
        std::string value;
    };
    std::vector<Member> members;
    bool reorder = false;
    for (;;) {
        in.skipBlanks();
        if (in.peek() == '}') break;
        Member m;
        appendCanonicalString(m.name, in.stringToken());
        in.skipBlanks();
        ++in.i;  // :
        writeIndented(m.value, in, depth + 1);
        reorder = reorder || arrayIndexName(m.name).has_value();
        members.push_back(std::move(m));
        in.skipBlanks();
        if (in.peek() == ',') ++in.i;
    }
    ++in.i;  // }
    if (members.empty()) {
        out += "{}";
        return;
    }
    if (members.size() > 1) {
        // A repeated name keeps its first place and takes its last value.
        std::unordered_map<std::string, std::size_t> placeOf;
        std::vector<Member> unique;
        unique.reserve(members.size());
        for (Member& m : members) {
            // The map keeps its own copy of the name, so the member can then be moved.
            // {"a":1,"b":2,"a":3} leaves a with 3, then b with 2.
            const auto [at, added] = placeOf.try_emplace(m.name, unique.size());
            if (added) unique.push_back(std::move(m));
            else unique[at->second].value = std::move(m.value);
        }
        members = std::move(unique);
    }
    if (reorder) {
        // Index names move to the front while the others keep their order, then the front part is
        // sorted by number and not as text: b, 10, 9 comes out as 9, 10, b.
        std::stable_partition(members.begin(), members.end(),
                              [](const Member& m) { return arrayIndexName(m.name).has_value(); });
        const auto firstNamed = std::find_if(members.begin(), members.end(),
                                             [](const Member& m) { return !arrayIndexName(m.name).has_value(); });
        std::stable_sort(members.begin(), firstNamed, [](const Member& a, const Member& b) {
            return *arrayIndexName(a.name) < *arrayIndexName(b.name);
        });
    }
    out.push_back('{');
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (k) out.push_back(',');
        newline(out, depth + 1);
        out += members[k].name;
        out += ": ";
        out += members[k].value;
    }
    newline(out, depth);
    out.push_back('}');
}

// Elements go straight to `out`, as their order cannot change. The opening bracket is written
// along with the first element, so an array holding only blanks comes out as [].
void writeArray(std::string& out, Cursor& in, int depth) {
    ++in.i;  // [
    bool first = true;
    for (;;) {
        in.skipBlanks();
        if (in.peek() == ']') break;
        out += first ? "[" : ",";
        first = false;
        newline(out, depth + 1);
        writeIndented(out, in, depth + 1);
        in.skipBlanks();
        if (in.peek() == ',') ++in.i;
    }
    ++in.i;  // ]
    if (first) {
        out += "[]";
        return;
    }
    newline(out, depth);
    out.push_back(']');
}

void writeIndented(std::string& out, Cursor& in, int depth) {
    in.skipBlanks();
    switch (in.peek()) {
        case '{': writeObject(out, in, depth); break;
        case '[': writeArray(out, in, depth); break;
        case '"': appendCanonicalString(out, in.stringToken()); break;
        default: out += in.scalarToken(); break;
    }
}

}  // namespace

// The first line gets no indentation, as the value may follow a name on the same line; `depth`
// counts for the lines after it and for the closing bracket.
void appendIndentedJson(std::string& out, std::string_view text, int depth) {
    Cursor in{text};
    writeIndented(out, in, depth);
}

// Values are stepped over whole, so nested members do not appear, and a repeated name is listed
// each time. In {"a": 1} the name begins at 1 and the value is [6, 7).
std::optional<std::vector<TopMember>> topMembers(std::string_view text) {
    Cursor in{text};
    in.skipBlanks();
    if (in.peek() != '{') return std::nullopt;
    ++in.i;
    std::vector<TopMember> members;
    for (;;) {
        in.skipBlanks();
        if (in.peek() != '"') break;
        TopMember member;
        member.nameBegin = in.i;
        member.name = in.stringToken();
        in.skipBlanks();
        ++in.i;  // :
        in.skipBlanks();
        member.valueBegin = in.i;
        in.skipValue();
        member.valueEnd = in.i;
        members.push_back(member);
        in.skipBlanks();
        if (in.peek() == ',') ++in.i;
    }
    return members;
}

bool memberNamed(std::string_view token, std::string_view name) {
    if (token.size() == name.size() + 2 && token.substr(1, name.size()) == name) return true;
    if (token.find('\\') == std::string_view::npos) return false;
    std::string canonical;
    appendCanonicalString(canonical, token);
    return canonical.size() == name.size() + 2 && std::string_view(canonical).substr(1, name.size()) == name;
}

// Reads on to the last member even after a match, because a later `ts` replaces an earlier one.
std::optional<double> elementTs(std::string_view text) {
    Cursor in{text};
    in.skipBlanks();
    if (in.peek() != '{') return std::nullopt;
    ++in.i;
    std::optional<double> ts;
    for (;;) {
        in.skipBlanks();
        if (in.peek() != '"') break;
        const std::string_view name = in.stringToken();
        bool isTs = name == "\"ts\"";
        if (!isTs && name.find('\\') != std::string_view::npos) {
            std::string canonical;
            appendCanonicalString(canonical, name);
            isTs = canonical == "\"ts\"";
        }
        in.skipBlanks();
        ++in.i;  // :
        in.skipBlanks();
        if (!isTs) {
            in.skipValue();
        } else {
            const char c = in.peek();
            // Cleared at each `ts`, so a last one that is not a number takes away the earlier
            // value: {"ts":5,"ts":"x"} gives nullopt.
            ts.reset();
            if (c == '-' || (c >= '0' && c <= '9')) {
                const std::string_view number = in.scalarToken();
                double value = 0;
                const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
                if (ec == std::errc() && end == number.data() + number.size() && std::isfinite(value)) ts = value;
            } else {
                in.skipValue();
            }
        }
        in.skipBlanks();
        if (in.peek() == ',') ++in.i;
    }
    return ts;
}

}  // namespace zumi::records
