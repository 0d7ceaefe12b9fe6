#include "files/name_cleaning.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace zumi {
namespace {

struct CleaningCase {
    std::string raw;
    std::optional<std::string> cleaned;  // nullopt: the name is refused
};

const CleaningCase kCases[] = {
    // Accepted, possibly with characters dropped (never replaced).
    {"zumi-reposteria-20260101-093000.json", "zumi-reposteria-20260101-093000.json"},
    {"Copia_B-2.JSON", "Copia_B-2.JSON"},
    {"copia 1.json", "copia1.json"},
    {"a/b.json", "ab.json"},
    {"a\\b.json", "ab.json"},
    {"C:copia.json", "Ccopia.json"},
    {"ñandú.json", "and.json"},
    {"a..b", "a..b"},
    {"x\ty\nz", "xyz"},
    // Refused: nothing left, or a leading dot after cleaning.
    {"", std::nullopt},
    {"...", std::nullopt},
    {".json", std::nullopt},
    {"../x.json", std::nullopt},
    {"/.oculto", std::nullopt},
    {" ñ/\\:", std::nullopt},
};

TEST(CleanBackupNameTest, KeepsOnlySafeCharactersAndRefusesDotNames) {
    for (const CleaningCase& c : kCases) {
        EXPECT_EQ(cleanBackupName(c.raw), c.cleaned) << "raw: \"" << c.raw << "\"";
    }
}

}  // namespace
}  // namespace zumi
