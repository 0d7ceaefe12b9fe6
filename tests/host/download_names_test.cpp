/*
 * Checks how a suggested download name becomes one that can be used on disk. safeDownloadName
 * reduces it to a plain file name of limited length, and freeDownloadPath then finds a path in a
 * folder that is not taken yet. The long names are tested by properties, not by exact results, so
 * the tests hold for the limit in kMaxDownloadNameBytes.
 */
#include "app/download_names.h"

#include <string>

#include <gtest/gtest.h>

#include "files/utf8.h"
#include "temp_data_home.h"

namespace zumi {
namespace {

TEST(SafeDownloadName, KeepsOnlyAPlainFileName) {
    struct Case {
        const char* suggested;
        const char* name;
    };
    // Only the part after the last slash or backslash counts, then leading dots, colons and
    // control characters go: "../../.bashrc" becomes ".bashrc" and then "bashrc". When nothing is
    // left, as with "dir/" or "...", the name is "descarga".
    const Case cases[] = {
        {"reporte-2026-12.csv", "reporte-2026-12.csv"},
        {"zumi respaldo 15-12-2026.json", "zumi respaldo 15-12-2026.json"},
        {"../../.bashrc", "bashrc"},
        {"/etc/passwd", "passwd"},
        {"a\\b\\c.txt", "c.txt"},
        {"ventas:diciembre.csv", "ventasdiciembre.csv"},
        {"tab\there.csv", "tabhere.csv"},
        {"señales ñandú.csv", "señales ñandú.csv"},
        {"", "descarga"},
        {"...", "descarga"},
        {"dir/", "descarga"},
    };
    for (const auto& c : cases) EXPECT_EQ(safeDownloadName(c.suggested), c.name) << c.suggested;
}

// Repeats a whole piece, because the string constructor can only repeat a single byte and these
// letters take several.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(SafeDownloadName, CutsALongNameToASafeLengthKeepingItsExtension) {
    struct Case {
        const char* label;
        std::string stem;
        std::string extension;
    };
    // Multibyte letters of 2, 3 and 4 bytes, and an odd count of them, so that a plain byte
    // cut would land inside a sequence.
    const Case cases[] = {
        {"300 ASCII characters", repeated("a", 296), ".csv"},
        {"2-byte letters", repeated("ñ", 151), ".json"},
        {"3-byte symbols", repeated("€", 101), ".csv"},
        {"4-byte emoji after one ASCII byte", "x" + repeated("🎂", 75), ".txt"},
        {"no extension", repeated("é", 151), ""},
    };
    for (const Case& c : cases) {
        const std::string name = safeDownloadName(c.stem + c.extension);
        EXPECT_LE(name.size(), kMaxDownloadNameBytes) << c.label;
        // A letter has at most 4 bytes, so stopping before one that no longer fits wastes at most
        // 3. A shorter name means that too much was cut.
        EXPECT_GT(name.size(), kMaxDownloadNameBytes - 4) << c.label << ": cut more than one letter short";
        EXPECT_TRUE(isValidUtf8(name)) << c.label;
        EXPECT_TRUE(name.ends_with(c.extension)) << c.label << ": " << name;
        // What remains before the extension must be the start of the original stem, so the cut is
        // at its end and nothing was put in its place.
        const std::string stem = name.substr(0, name.size() - c.extension.size());
        EXPECT_TRUE(c.stem.starts_with(stem)) << c.label;
    }
}

using FreeDownloadPath = testing::TempDataHomeTest;

TEST_F(FreeDownloadPath, NumbersATakenNameAndAnswersNothingForANameTheSystemRefuses) {
    writeRaw(scratch() / "reporte.csv", "x");
    // The number goes before the extension, so the file keeps its type.
    EXPECT_EQ(freeDownloadPath(scratch(), "reporte.csv"), scratch() / "reporte (1).csv");
    EXPECT_EQ(freeDownloadPath(scratch(), "nuevo.csv"), scratch() / "nuevo.csv");
#ifndef _WIN32  // the GTK shell's downloads; Windows has other limits on names
    // Longer than a file name may be: an error to report, not an exception.
    std::optional<std::filesystem::path> tooLong;
    // The name has 304 bytes, more than the 255 that common Linux file systems allow. The result
    // is declared outside the macro so that it can be checked afterwards.
    EXPECT_NO_THROW(tooLong = freeDownloadPath(scratch(), repeated("a", 300) + ".csv"));
    EXPECT_EQ(tooLong, std::nullopt);
#endif
}

}  // namespace
}  // namespace zumi
