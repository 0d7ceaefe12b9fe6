/*
 * Checks that parsePaper reads width x height in millimetres, with an optional margin after a
 * slash that is 0 when left out.
 */
#include "webview/paper.h"

#include <gtest/gtest.h>

namespace zumi {
namespace {

TEST(Paper, ReadsRollsAndSheets) {
    const auto roll = parsePaper("80x143.5");
    ASSERT_TRUE(roll);
    EXPECT_DOUBLE_EQ(roll->widthMm, 80);
    EXPECT_DOUBLE_EQ(roll->heightMm, 143.5);
    EXPECT_DOUBLE_EQ(roll->marginMm, 0);
    const auto sheet = parsePaper("215.9x279.4/10");
    ASSERT_TRUE(sheet);
    EXPECT_DOUBLE_EQ(sheet->widthMm, 215.9);
    EXPECT_DOUBLE_EQ(sheet->marginMm, 10);
}

TEST(Paper, RefusesWhatNoPrinterTakes) {
    // Besides malformed text, sizes out of range are refused, as is 80x100/20, where the margins
    // would take 40 of the 80 mm.
    for (const char* text : {"", "x", "80", "80x", "x100", "80x100/", "-80x100", "80x-1", "80 x100", "1e2x100", "80x100/20",
                             "10x100", "80x6000", "600x100", "80x100x3", "80x100/1/2", "8.0.0x100", "80x100mm",
                             "99999999999999x100"}) {
        EXPECT_FALSE(parsePaper(text)) << text;
    }
}

}  // namespace
}  // namespace zumi
