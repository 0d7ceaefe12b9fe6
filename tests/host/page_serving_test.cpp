/*
 * Checks how a request for the page becomes an embedded file and its content type, and which
 * address and content policy the page runs under. The lookup works on the path text alone and
 * answers nullopt for a path it refuses.
 */
#include "app/page_serving.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zumi {
namespace {

TEST(EmbeddedFileFor, MapsRequestPathsToEmbeddedFiles) {
    struct Case {
        const char* path;
        std::optional<std::string> file;
    };
    // The query and fragment are cut off before the lookup, and an empty path means the index. Dot
    // segments, names with a leading dot, empty segments, percent signs, spaces and backslashes
    // are refused, not normalised.
    const Case cases[] = {
        {"/", "index.html"},
        {"", "index.html"},
        {"/index.html", "index.html"},
        {"/index.html?x=1#top", "index.html"},
        {"/app.js", "app.js"},
        {"/fonts/outfit-latin-800-normal-AB12.woff2", "fonts/outfit-latin-800-normal-AB12.woff2"},
        {"/../secret", std::nullopt},
        {"/fonts/../../etc/passwd", std::nullopt},
        {"/./app.js", std::nullopt},
        {"/.hidden", std::nullopt},
        {"/fonts//a.woff2", std::nullopt},
        {"/fonts/", std::nullopt},
        {"/a%2e%2e/b", std::nullopt},
        {"/a b.js", std::nullopt},
        {"/a\\b.js", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(embeddedFileFor(c.path), c.file) << c.path;
}

TEST(ContentTypeFor, FollowsTheExtension) {
    struct Case {
        const char* file;
        const char* type;
    };
    const Case cases[] = {
        {"index.html", "text/html"},          {"app.js", "text/javascript"},
        {"app.css", "text/css"},              {"fonts/a.woff2", "font/woff2"},
        {"fonts/a.woff", "font/woff"},        {"icon.png", "image/png"},
        {"data.bin", "application/octet-stream"}, {"js", "application/octet-stream"},
    };
    // "js" has no dot, so it counts as a name without extension and gets the general type.
    for (const auto& c : cases) EXPECT_EQ(contentTypeFor(c.file), c.type) << c.file;
}

TEST(PageOrigin, IsFixed) {
    EXPECT_EQ(pageOrigin(), "zumi://app/");
    EXPECT_EQ(entryUri(), "zumi://app/index.html");
}

TEST(ContentSecurityPolicy, KeepsEveryRequestOnTheMachine) {
    const std::string csp(kContentSecurityPolicy);
    for (const char* directive : {"default-src 'self'", "script-src 'self'", "style-src 'self'", "font-src 'self'",
                                  "frame-src 'none'", "object-src 'none'"})
        EXPECT_NE(csp.find(directive), std::string::npos) << directive;
    // Searching for fragments covers whole families: "unsafe" matches 'unsafe-inline' and
    // 'unsafe-eval', "http" also matches https.
    EXPECT_EQ(csp.find("unsafe"), std::string::npos);
    EXPECT_EQ(csp.find("http"), std::string::npos);
}

}  // namespace
}  // namespace zumi
