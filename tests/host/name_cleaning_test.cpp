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
    // Refused: Windows' device names, in any case, with or without an extension, also
    // once cleaned.
    {"CON", std::nullopt},
    {"nul.json", std::nullopt},
    {"Prn.tar.gz", std::nullopt},
    {"aux", std::nullopt},
    {"COM1", std::nullopt},
    {"com9.json", std::nullopt},
    {"LPT0.txt", std::nullopt},
    {"lpt5", std::nullopt},
    {"C O N.json", std::nullopt},
    {"nul/", std::nullopt},
    // Names that only begin like a device are files like any other.
    {"CONSOLA.json", "CONSOLA.json"},
    {"nula.json", "nula.json"},
    {"COM10.json", "COM10.json"},
    {"LPT.json", "LPT.json"},
    {"COMA", "COMA"},
    {"xCON.json", "xCON.json"},
};

TEST(CleanBackupNameTest, KeepsOnlySafeCharactersAndRefusesDotAndDeviceNames) {
    for (const CleaningCase& c : kCases) {
        const Result<std::string> cleaned = cleanBackupName(c.raw);
        if (c.cleaned) {
            ASSERT_TRUE(cleaned) << "raw: \"" << c.raw << "\"";
            EXPECT_EQ(*cleaned, *c.cleaned) << "raw: \"" << c.raw << "\"";
        } else {
            EXPECT_FALSE(cleaned) << "raw: \"" << c.raw << "\" cleaned to \"" << *cleaned << "\"";
            if (!cleaned) {
                EXPECT_EQ(cleaned.error(), kInvalidBackupName);
            }
        }
    }
}

}  // namespace
}  // namespace zumi
