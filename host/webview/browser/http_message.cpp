/*
 * Turns received bytes into a checked request head, and a response into the bytes to send, without
 * touching a socket. parseHead keeps nothing between calls: the caller passes everything received
 * so far, from the first byte, until the result is no longer NeedMore. It stores header names in
 * lower case, which lets the lookup in a request compare them exactly. The views a request hands
 * out point into its own strings, so they last only while those strings stay unchanged.
 */
#include "webview/browser/http_message.h"

#include <algorithm>
#include <charconv>
#include <cctype>

namespace zumi::browser {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 0x7f may be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Empty text is no token, so a header line that begins with its colon is refused. So is "Host :
// x", since a space is not in the set.
bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

// True for empty text, so parseHead tests for an empty target itself. Bytes from 0x7f up fail, so
// a target must carry them percent-encoded.
bool isVisible(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

}  // namespace

std::optional<std::string_view> HttpRequest::header(std::string_view name) const {
    std::optional<std::string_view> found;
    for (const auto& [key, value] : headers) {
        if (key != name) continue;
        if (found) return std::nullopt;  // repeated: trust neither
        found = value;
    }
    return found;
}

std::string_view HttpRequest::path() const {
    // Without a '?' find gives npos, and substr then takes the whole target.
    return std::string_view(target).substr(0, target.find('?'));
}

std::string_view HttpRequest::query() const {
    const auto at = target.find('?');
    return at == std::string::npos ? std::string_view() : std::string_view(target).substr(at + 1);
}

HeadState parseHead(std::string_view received, RequestHead& head) {
    // A head of 16384 bytes can have 16387 bytes received and still no end found: the head and
    // "\r\n\r". From 16388 on, no head within the limit is possible.
    const auto headEnd = received.find("\r\n\r\n");
    // A head of kMaxHead bytes may still be waiting for the rest of its empty line.
    if (headEnd == std::string_view::npos)
        return received.size() > kMaxHead + 3 ? HeadState::TooLarge : HeadState::NeedMore;
    if (headEnd > kMaxHead) return HeadState::TooLarge;
    const std::string_view text = received.substr(0, headEnd);

    HttpRequest parsed;
    // The text was cut before its empty line, so a request without headers has no "\r\n" left:
    // lineEnd is npos and the line is all of it.
    const auto lineEnd = text.find("\r\n");
    const std::string_view line = text.substr(0, lineEnd);
    const auto sp1 = line.find(' ');
    // For "GET / HTTP/1.1" the spaces are at 3 and 5, so the target is the one character at 4. A
    // third space would land in the version and fail its comparison.
    const auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos) return HeadState::Invalid;
    parsed.method = line.substr(0, sp1);
    parsed.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = line.substr(sp2 + 1);
    if (!isToken(parsed.method) || parsed.target.empty() || parsed.target.front() != '/' ||
        !isVisible(parsed.target) || (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return HeadState::Invalid;

    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 2);
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        const std::string_view field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const auto colon = field.find(':');
        // This also refuses continuation lines, which begin with a space or tab: they have either
        // no colon or a name that is no token.
        if (colon == std::string_view::npos || !isToken(field.substr(0, colon))) return HeadState::Invalid;
        const std::string_view value = trim(field.substr(colon + 1));
        if (std::any_of(value.begin(), value.end(), [](unsigned char c) { return c < 0x20 && c != '\t'; }))
            return HeadState::Invalid;
        parsed.headers.emplace_back(lower(field.substr(0, colon)), std::string(value));
    }
    // Bodies come only with a length; a chunked body is refused rather than guessed at.
    const auto named = [&parsed](std::string_view name) {
        return std::any_of(parsed.headers.begin(), parsed.headers.end(), [name](const auto& h) { return h.first == name; });
    };
    if (named("transfer-encoding")) return HeadState::Invalid;
    std::size_t length = 0;
    if (named("content-length")) {
        const auto value = parsed.header("content-length");
        if (!value || value->empty()) return HeadState::Invalid;
        // from_chars takes no sign or leading space and reports overflow. "5, 5" stops at the
        // comma, short of the end, and is refused.
        const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), length);
        if (error != std::errc() || end != value->data() + value->size()) return HeadState::Invalid;
    }
    // The caller's head is written only here, so every other result leaves it as it was.
    head.request = std::move(parsed);
    head.headBytes = headEnd + 4;
    head.bodyLength = length;
    return HeadState::Complete;
}

std::string_view reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 303: return "See Other";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 413: return "Content Too Large";
        case 415: return "Unsupported Media Type";
        case 431: return "Request Header Fields Too Large";
        case 422: return "Unprocessable Content";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Content-Length and Connection are added here from the body's real size; a handler that also put
// them in headers would send them twice.
std::string HttpResponse::serialize() const {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reasonPhrase(status)) + "\r\n";
    for (const auto& [name, value] : headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    out += body;
    return out;
}

}  // namespace zumi::browser
