/*
 * Runs isValidUtf8 over a table of byte strings, each stored with the verdict it must give; a
 * mismatch prints the row's label and the loop goes on to the remaining rows.
 */
#include "files/utf8.h"

#include <string_view>

#include <gtest/gtest.h>

namespace zumi {
namespace {

using namespace std::string_view_literals;

struct Utf8Case {
    std::string_view label;
    // The sv literals carry their length, so "a\0b" is tested as three bytes instead of ending at
    // the NUL.
    std::string_view bytes;
    bool valid;
};

// Rows sit on both sides of each limit: F4 8F BF BF decodes to U+10FFFF, while F4 90 80 80 would
// be 0x110000. E0 9F BF would be U+07FF, which fits in two bytes, so it is overlong.
constexpr Utf8Case kCases[] = {
    {"empty", ""sv, true},
    {"ascii with NUL", "a\0b"sv, true},
    {"two-byte", "\xC3\xB1"sv, true},
    {"three-byte euro", "\xE2\x82\xAC"sv, true},
    {"four-byte clef", "\xF0\x9D\x84\x9E"sv, true},
    {"last before surrogates U+D7FF", "\xED\x9F\xBF"sv, true},
    {"first after surrogates U+E000", "\xEE\x80\x80"sv, true},
    {"U+FFFF", "\xEF\xBF\xBF"sv, true},
    {"highest U+10FFFF", "\xF4\x8F\xBF\xBF"sv, true},
    {"overlong slash C0", "\xC0\xAF"sv, false},
    {"overlong C1", "\xC1\xBF"sv, false},
    {"overlong three-byte", "\xE0\x9F\xBF"sv, false},
    {"overlong four-byte", "\xF0\x8F\xBF\xBF"sv, false},
    {"high surrogate", "\xED\xA0\x80"sv, false},
    {"low surrogate", "\xED\xBF\xBF"sv, false},
    {"above U+10FFFF", "\xF4\x90\x80\x80"sv, false},
    {"lead F5", "\xF5\x80\x80\x80"sv, false},
    {"byte FF", "\xFF"sv, false},
    {"stray continuation", "a\x80"sv, false},
    {"truncated at end", "ok\xE2\x82"sv, false},
    {"bad second byte", "\xC3\x28"sv, false},
    {"bad third byte", "\xE2\x82\x28"sv, false},
    {"bad fourth byte", "\xF0\x9D\x84\x28"sv, false},
};

TEST(IsValidUtf8Test, AcceptsWellFormedAndRejectsEverythingElse) {
    for (const Utf8Case& c : kCases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.label;
    }
}

}  // namespace
}  // namespace zumi
