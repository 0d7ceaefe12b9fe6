#pragma once
// The little of HTTP/1.1 the browser shell speaks with its own window: one request per
// connection, a body only by Content-Length, and answers that close the connection.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zumi::browser {

struct HttpRequest {
    std::string method;
    std::string target;  // path and query, as sent
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;

    // The value of the one header of that (lower-case) name; nullopt when absent or repeated.
    std::optional<std::string_view> header(std::string_view name) const;
    std::string_view path() const;
    std::string_view query() const;
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::string serialize() const;
};

// The longest head read: the request line and the headers, up to the empty line.
inline constexpr std::size_t kMaxHead = 16 * 1024;

// A request's head, read before any of its body.
struct RequestHead {
    HttpRequest request;         // method, target and headers; no body yet
    std::size_t headBytes = 0;   // the head's length with its empty line
    std::size_t bodyLength = 0;  // as its Content-Length says
};

// Reads a request's head from the bytes received so far. TooLarge as soon as more than
// kMaxHead bytes hold no end of head; Invalid for anything it would have to guess at
// (chunked bodies, two lengths, a target that is no path).
enum class HeadState { NeedMore, Complete, Invalid, TooLarge };
HeadState parseHead(std::string_view received, RequestHead& head);

// What a server does with a request whose head has arrived.
struct HeadVerdict {
    std::optional<HttpResponse> refusal;  // answered at once; the body is never read
    std::size_t maxBody = 0;              // otherwise the most body the request may carry
};

std::string_view reasonPhrase(int status);

}  // namespace zumi::browser
