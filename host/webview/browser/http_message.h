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

// Reads a request from the bytes received so far.
enum class ParseState { NeedMore, Complete, Invalid, TooLarge };
ParseState parseRequest(std::string_view received, HttpRequest& request, std::size_t maxBody);

std::string_view reasonPhrase(int status);

}  // namespace zumi::browser
