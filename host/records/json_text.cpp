#include "records/json_text.h"

#include <nlohmann/json.hpp>

namespace zumi::records {

void appendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    appendJsonStringBody(out, text);
    out.push_back('"');
}

void appendJsonStringBody(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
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

bool isJson(std::string_view text) { return nlohmann::json::accept(text.begin(), text.end()); }

bool nestedTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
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
                    if (!last.empty() || !elements.empty()) elements.push_back(last);
                }
                break;
            case ',':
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

}  // namespace zumi::records
