/*
 * Checks that widen and narrow undo each other on valid text, and that they treat bad input
 * differently: widen substitutes U+FFFD, narrow returns nullopt.
 */
#include "files/windows_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zumi::files {
namespace {

TEST(WindowsText, NamesSurviveTheRoundTripThroughUtf16) {
    const std::string names[] = {"zumi-reposteria-20261215-163000.json", "copia ñandú.json", "pastel 🎂.json",
                                 "日本語", ""};
    for (const std::string& name : names) {
        const std::wstring wide = widen(name);
        EXPECT_EQ(narrow(wide), name) << name;
    }
    const std::wstring cake = widen("🎂");
    // Stops the test before the indexing below if the size is wrong. U+1F382 less 0x10000 is
    // 0xF382: its top ten bits, 0x3C, give D83C and its low ten, 0x382, give DF82.
    ASSERT_EQ(cake.size(), 2u);  // one surrogate pair
    EXPECT_EQ(static_cast<unsigned>(cake[0]), 0xD83Cu);
    EXPECT_EQ(static_cast<unsigned>(cake[1]), 0xDF82u);
}

TEST(WindowsText, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    const char* bad[] = {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
    for (const char* text : bad) {
        const std::wstring wide = widen(text);
        ASSERT_FALSE(wide.empty()) << text;
        // Only the first unit is compared, so the number of replacements per bad sequence stays
        // open.
        EXPECT_EQ(static_cast<unsigned>(wide[0]), 0xFFFDu);
    }
    // The literals are split because b is a hex digit and would otherwise join the escape.
    EXPECT_EQ(widen("a\xff" "b"), std::wstring(L"a\xFFFD" L"b"));
}

TEST(WindowsText, LoneSurrogatesHaveNoUtf8Name) {
    EXPECT_EQ(narrow(std::wstring(1, static_cast<wchar_t>(0xD800))), std::nullopt);
    EXPECT_EQ(narrow(std::wstring(1, static_cast<wchar_t>(0xDC00))), std::nullopt);
    EXPECT_EQ(narrow(std::wstring{static_cast<wchar_t>(0xD800), L'a'}), std::nullopt);
}

}  // namespace
}  // namespace zumi::files
