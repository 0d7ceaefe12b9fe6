/*
 * Turns request paths into names of embedded files, picks their content type, builds the page's
 * own addresses from kAppConfig and reads query strings. The functions keep no state and can be
 * called in any order. Paths are matched as written, without percent-decoding; only
 * queryParameters decodes.
 */
#include "app/page_serving.h"

#include "app/app_config.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zumi {

// Gives a relative name or nullopt: "/assets/app.js?v=2" loses its query and leading slash and
// becomes "assets/app.js", while "/" gives the entry page.
std::optional<std::string> embeddedFileFor(std::string_view path) {
    if (const auto q = path.find_first_of("?#"); q != std::string_view::npos) path = path.substr(0, q);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return std::string(kAppConfig.entryPage);
    // Needed before the loop, which would accept "assets/": after the last slash the rest is empty
    // and the loop simply ends.
    if (path.back() == '/') return std::nullopt;
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment.front() == '.') return std::nullopt;  // "", ".", "..", dotfiles
        const bool plain = std::all_of(segment.begin(), segment.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_' || c == '.' || c == '@';
        });
        // Refuses '%' and '\' too, so an encoded or backslashed separator never gets through.
        if (!plain) return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return std::string(path);
}

std::string_view contentTypeFor(std::string_view fileName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> types{{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".css", "text/css"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".txt", "text/plain"},
    }};
    // Each ending includes its dot, so ".json" cannot match ".js" and the order is free. Case
    // counts: "A.PNG" falls to the default.
    for (const auto& [ext, type] : types)
        if (fileName.size() > ext.size() && fileName.ends_with(ext)) return type;
    return "application/octet-stream";
}

std::string pageOrigin() {
    return std::string(kAppConfig.scheme) + "://" + std::string(kAppConfig.originHost) + "/";
}

std::string entryUri() { return pageOrigin() + std::string(kAppConfig.entryPage); }

// Compares whole undecoded parts: "debug" is found in "a=1&debug" but not in "debug=1".
bool hasQueryParameter(std::string_view query, std::string_view parameter) {
    while (!query.empty()) {
        const auto end = query.find('&');
        if (query.substr(0, end) == parameter) return true;
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return false;
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An incomplete or invalid escape is kept literally: "%41" gives "A", "%4" stays "%4". A
        // '+' is not turned into a space.
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

// Splits before decoding, so "%26" or "%3D" inside a value does not cut it. "a=1&&b" gives
// ("a","1") and ("b",""); repeated names are kept in order.
std::vector<std::pair<std::string, std::string>> queryParameters(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!query.empty()) {
        const auto end = query.find('&');
        const std::string_view part = query.substr(0, end);
        const auto eq = part.find('=');
        if (!part.empty())
            out.emplace_back(percentDecoded(part.substr(0, eq)),
                             eq == std::string_view::npos ? std::string() : percentDecoded(part.substr(eq + 1)));
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return out;
}

}  // namespace zumi
