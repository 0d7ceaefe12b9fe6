#include "webview/browser/http_message.h"

#include <gtest/gtest.h>

#include <string>

namespace zumi::browser {
namespace {

TEST(ParseRequest, ReadsOneRequestWithItsHeadersAndBody) {
    HttpRequest r;
    const std::string text =
        "POST /zumi/puente?x=1 HTTP/1.1\r\nHost: 127.0.0.1:8000\r\nContent-Type:  application/json \r\n"
        "Content-Length: 2\r\n\r\n{}";
    ASSERT_EQ(parseRequest(text, r, 100), ParseState::Complete);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path(), "/zumi/puente");
    EXPECT_EQ(r.query(), "x=1");
    EXPECT_EQ(r.header("host"), "127.0.0.1:8000");
    EXPECT_EQ(r.header("content-type"), "application/json");
    EXPECT_EQ(r.body, "{}");
    // Every shorter prefix waits for more.
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_EQ(parseRequest(std::string_view(text).substr(0, n), r, 100), ParseState::NeedMore) << n;
}

TEST(ParseRequest, RefusesWhatItWouldHaveToGuessAt) {
    struct Case {
        const char* text;
        ParseState state;
    };
    const Case cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", ParseState::Complete},
        {"GET http://x/ HTTP/1.1\r\n\r\n", ParseState::Invalid},
        {"GET / HTTP/2\r\n\r\n", ParseState::Invalid},
        {"GET /a b HTTP/1.1\r\n\r\n", ParseState::Invalid},
        {"GET / HTTP/1.1\r\nNo colon\r\n\r\n", ParseState::Invalid},
        {"GET / HTTP/1.1\r\nBad name: x\r\n\r\n", ParseState::Invalid},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", ParseState::Invalid},
        {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\nx", ParseState::Invalid},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", ParseState::Invalid},
        {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\nx", ParseState::Invalid},
        {"POST / HTTP/1.1\r\nContent-Length: 1\r\n\r\nxy", ParseState::Invalid},
        {"POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", ParseState::TooLarge},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", ParseState::Invalid},
    };
    for (const Case& c : cases) {
        HttpRequest r;
        EXPECT_EQ(parseRequest(c.text, r, 100), c.state) << c.text;
    }
    HttpRequest r;
    EXPECT_EQ(parseRequest(std::string(20000, 'a'), r, 100), ParseState::TooLarge);
}

TEST(HttpResponse, SerializesWithLengthAndClose) {
    HttpResponse response;
    response.status = 403;
    response.headers = {{"Content-Type", "text/plain"}};
    response.body = "no";
    EXPECT_EQ(response.serialize(),
              "HTTP/1.1 403 Forbidden\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nno");
}

}  // namespace
}  // namespace zumi::browser
