/*
 * Checks the backup file that exportText builds from the stored records, and the way
 * writeFileWhole puts a text on disk. The text must equal, byte for byte, what the page would have
 * written itself, so it is compared as a string and not as parsed JSON, which would hide
 * differences in spacing, order or number format.
 */
#include "records/export_file.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "records_fixture.h"

namespace zumi::records {
namespace {

using testing::RecordsTest;
using json = nlohmann::json;

class ExportFileTest : public RecordsTest {};

// Every case was written by Node (data/export_cases.mjs): the page's own JSON.stringify.
TEST_F(ExportFileTest, TheFileIsByteForByteThePagesPrettyJson) {
    std::ifstream in(std::string(ZUMI_TEST_DATA) + "/export_cases.json");
    ASSERT_TRUE(in);
    const json fixture = json::parse(in);
    ExportRequest request;
    request.app = "zumi-reposteria";
    request.fecha = fixture["fecha"];
    request.keys = fixture["keys"].get<std::vector<std::string>>();
    // The request is the same for all cases; only the stored records change.
    request.pinKey = fixture["pin"];
    for (const json& c : fixture["cases"]) {
        SCOPED_TRACE(c["name"].get<std::string>());
        // The database is closed before its file is removed, since Windows does not delete an open
        // file. Each case then starts from an empty one, without keys left over from the last.
        db_.reset();
        std::filesystem::remove(file());
        db_ = open();
        std::vector<StoreOp> ops;
        for (const auto& [key, entry] : c["entries"].items()) {
            const std::string kind = entry["kind"];
            // The kind decides how an entry is stored: a list as separate item texts, the others
            // as one text, either raw or set.
            if (kind == "list") ops.push_back(list(key, entry["items"].get<std::vector<std::string>>()));
            else ops.push_back(value(key, entry["text"], kind == "raw" ? StoreOp::Type::Raw : StoreOp::Type::Set));
        }
        ASSERT_TRUE(db_->apply(ops));
        const Result<std::string> text = exportText(*db_, request);
        ASSERT_TRUE(text) << text.error();
        EXPECT_EQ(*text, c["expected"].get<std::string>());
    }
}

TEST_F(ExportFileTest, TextsTheRecordsCouldNotKeepStandInForTheirs) {
    ASSERT_TRUE(db_->apply({value("dulce_bcv", "90"), value("dulce_theme", "\"dark\"")}));
    // The last member holds texts that win over the stored ones: dulce_bcv is stored as 90 but
    // exported as 95.5. The data follows the order of the keys given here, with dulce_theme first,
    // and not the order in which they were stored.
    ExportRequest request{"zumi-reposteria", 1, "f", {"dulce_theme", "dulce_bcv"}, "dulce_pin", {{"dulce_bcv", "95.5"}}};
    const Result<std::string> text = exportText(*db_, request);
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text,
              "{\n \"app\": \"zumi-reposteria\",\n \"v\": 1,\n \"fecha\": \"f\",\n \"data\": {\n  \"dulce_theme\": "
              "\"dark\",\n  \"dulce_bcv\": 95.5\n }\n}");
}

TEST_F(ExportFileTest, TheFileIsWrittenWholeUnderTheChosenName) {
    const auto folder = scratch() / "descargas";
    std::filesystem::create_directories(folder);
    // The old content is longer than the new one, so a write that did not replace the whole file
    // would leave a tail that the comparison below finds.
    const auto target = folder / "respaldo.json";
    { std::ofstream(target) << "viejo y más largo que el nuevo"; }
    ASSERT_TRUE(writeFileWhole(target, "{\n}"));
    std::stringstream read;
    read << std::ifstream(target).rdbuf();
    EXPECT_EQ(read.str(), "{\n}");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1);  // no temporary left
    // A missing folder is reported as a failure and does not throw.
    EXPECT_FALSE(writeFileWhole(scratch() / "no-existe" / "x.json", "{}"));
}

}  // namespace
}  // namespace zumi::records
