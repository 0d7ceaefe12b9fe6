/*
 * Feeds literal request texts to parseHead and compares the HeadState it returns, then checks the
 * fields it filled in a RequestHead. Complete, NeedMore, Invalid and TooLarge are told apart from
 * the text alone, with no socket involved. A last test goes the other way and compares a
 * serialized HttpResponse byte for byte.
 */
#include "webview/browser/http_message.h"

#include <gtest/gtest.h>

#include <string>

namespace zumi::browser {
namespace {

TEST(ParseHead, ReadsTheHeadAloneAndTheLengthItDeclares) {
    // The text has two spaces before `application/json` and one after it, so the header check
    // below fails unless both sides are trimmed. No body follows, although a length of 2 is
    // declared.
    const std::string head =
        "POST /zumi/puente?x=1 HTTP/1.1\r\nHost: 127.0.0.1:8000\r\nContent-Type:  application/json \r\n"
        "Content-Length: 2\r\n\r\n";
    RequestHead r;
    // The body need not have arrived: the head is read, and screened, before it.
    ASSERT_EQ(parseHead(head, r), HeadState::Complete);
    EXPECT_EQ(r.request.method, "POST");
    EXPECT_EQ(r.request.path(), "/zumi/puente");
    EXPECT_EQ(r.request.query(), "x=1");
    EXPECT_EQ(r.request.header("host"), "127.0.0.1:8000");
    EXPECT_EQ(r.request.header("content-type"), "application/json");
    EXPECT_EQ(r.request.body, "");
    // headBytes counts the empty line too, so it is the offset where the body begins. With `{}`
    // appended it must stay at head.size() and not grow by 2.
    EXPECT_EQ(r.headBytes, head.size());
    EXPECT_EQ(r.bodyLength, 2u);
    RequestHead withBody;
    ASSERT_EQ(parseHead(head + "{}", withBody), HeadState::Complete);
    EXPECT_EQ(withBody.headBytes, head.size());
    // Every shorter prefix waits for more.
    for (std::size_t n = 0; n < head.size(); ++n)
        EXPECT_EQ(parseHead(std::string_view(head).substr(0, n), r), HeadState::NeedMore) << n;
}

TEST(ParseHead, RefusesWhatItWouldHaveToGuessAt) {
    struct Case {
        const char* text;
        HeadState state;
    };
    // Two equal Content-Length headers are refused even though they agree, and so is a chunked
    // body that is well formed. The long row of nines exceeds what 64 bits can hold, so it must
    // not wrap round to a small length.
    const Case cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", HeadState::Complete},
        {"GET http://x/ HTTP/1.1\r\n\r\n", HeadState::Invalid},
        {"GET / HTTP/2\r\n\r\n", HeadState::Invalid},
        {"GET /a b HTTP/1.1\r\n\r\n", HeadState::Invalid},
        {"GET / HTTP/1.1\r\nNo colon\r\n\r\n", HeadState::Invalid},
        {"GET / HTTP/1.1\r\nBad name: x\r\n\r\n", HeadState::Invalid},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", HeadState::Invalid},
        {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\nx", HeadState::Invalid},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", HeadState::Invalid},
        {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\nx", HeadState::Invalid},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", HeadState::Invalid},
        // A large length is the screen's to refuse, before any of the body is read.
        {"POST / HTTP/1.1\r\nContent-Length: 524288000\r\n\r\n", HeadState::Complete},
    };
    for (const Case& c : cases) {
        RequestHead r;
        EXPECT_EQ(parseHead(c.text, r), c.state) << c.text;
    }
}

TEST(ParseHead, AHeadWithoutEndIsRefusedAtItsLimit) {
    RequestHead r;
    const std::string start = "GET / HTTP/1.1\r\nX: ";
    // `start` takes 19 bytes and the filler the other kMaxHead - 19, so this is exactly kMaxHead
    // bytes without an ending. The four ending bytes are not counted against the limit: kMaxHead +
    // 4 bytes are Complete when the last four are the empty line, and TooLarge when they are more
    // filler.
    const std::string atLimit = start + std::string(kMaxHead - start.size(), 'a');
    EXPECT_EQ(parseHead(atLimit, r), HeadState::NeedMore);
    EXPECT_EQ(parseHead(atLimit + "\r\n\r", r), HeadState::NeedMore) << "its empty line may still be arriving";
    EXPECT_EQ(parseHead(atLimit + "\r\n\r\n", r), HeadState::Complete);
    EXPECT_EQ(parseHead(atLimit + "aaaa", r), HeadState::TooLarge);
    EXPECT_EQ(parseHead(atLimit + "a\r\n\r\n", r), HeadState::TooLarge);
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
