#include "app/download_names.h"

#include <gtest/gtest.h>

namespace zumi {
namespace {

TEST(SafeDownloadName, KeepsOnlyAPlainFileName) {
    struct Case {
        const char* suggested;
        const char* name;
    };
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

}  // namespace
}  // namespace zumi
