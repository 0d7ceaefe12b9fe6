// The start of the records in one place: a first part read while the file's whole check runs,
// everything else after it, a file that fails the check replaced before anything lands on it,
// and a run without records when none can be had.
#include "records/opening.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/backup_commands.h"
#include "commands/store_commands.h"
#include "files/backups_folder.h"
#include "records/backup_file.h"
#include "temp_data_home.h"

namespace zumi::records {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing::TempDataHomeTest;

constexpr double kFrom = 1000, kFirst = 2000;
const json kWindow = {{"desde", kFrom}, {"primero", kFirst}, {"claves", {"dulce_ventas"}}};

class OpeningTest : public TempDataHomeTest {
protected:
    fs::path file() const { return scratch() / "app" / "registros.sqlite3"; }
    fs::path folder() const { return scratch() / "app" / "copias"; }
    RecordsOpening::Place place(std::int64_t maxBytes = 0) const { return {file(), folder(), OpenOptions{maxBytes}}; }
    static std::chrono::system_clock::time_point clock() { return std::chrono::system_clock::from_time_t(1797412200); }

    // A shop of this month's few sales and many older ones, stored newest first, and its name.
    void shop(const std::string& name) {
        Result<std::unique_ptr<RecordsOpening>> opened = RecordsOpening::open(place(), clock);
        ASSERT_TRUE(opened) << opened.error();
        RecordsDb* db = (*opened)->records();
        ASSERT_TRUE(db);
        StoreOp sales;
        sales.type = StoreOp::Type::List;
        sales.key = "dulce_ventas";
        for (int i = 0; i < 3; ++i) sales.items.push_back(json({{"id", i}, {"ts", 2500}}).dump());
        for (int i = 0; i < static_cast<int>(kPartialLoadFrom) + 200; ++i)
            sales.items.push_back(json({{"id", 100 + i}, {"ts", 1500}, {"cliente", std::string(60, 'a' + i % 26)}}).dump());
        StoreOp shopName;
        shopName.key = "dulce_x";
        shopName.text = json(name).dump();
        ASSERT_TRUE(db->apply({shopName, sales}));
    }
    // Overwrites the page that holds an older sale: the file still opens, and its first part
    // reads, but it fails its whole check.
    void damageDeep() {
        std::string bytes = readRaw(file());
        const std::size_t at = bytes.find(R"("id":3000,)");
        ASSERT_NE(at, std::string::npos);
        const std::size_t page = at / 4096 * 4096;
        bytes.replace(page, 4096, std::string(4096, 'z'));
        writeRaw(file(), bytes);
    }
    void backup(const std::string& name, const std::string& text) {
        writeBackupFile(folder(), name, text, std::chrono::system_clock::now() - std::chrono::hours(2));
    }

    // The commands of one run over `opening`.
    struct Run {
        explicit Run(RecordsOpening& opening, const fs::path& folder) : files(files::BackupsFolder(folder)), store(opening, files) {}
        json load(const json& args) {
            const CommandResult answer = store.load(args);
            EXPECT_TRUE(answer.ok) << answer.error;
            return answer.ok ? json::parse(answer.text) : json();
        }
        CommandResult sell(const json& extra = json::object()) {
            json op = {{"op", "splice"}, {"k", "dulce_ventas"}, {"at", 0}, {"del", 0}, {"keep", 3}, {"items", {R"({"id":"nueva","ts":2600})"}}};
            op.update(extra);
            return store.apply({{"ops", {op}}});
        }
        BackupCommands files;
        StoreCommands store;
    };
};

TEST_F(OpeningTest, ASoundFileServesAFirstPartBeforeItsCheckAndTheSameRecordsAfter) {
    shop("buena");
    Result<std::unique_ptr<RecordsOpening>> opened = RecordsOpening::open(place(), clock);
    ASSERT_TRUE(opened) << opened.error();
    RecordsOpening& opening = **opened;
    EXPECT_FALSE(opening.settled()) << "opened without reading every page";
    RecordsDb* before = opening.unchecked();
    ASSERT_TRUE(before);

    Run run(opening, folder());
    const json first = run.load({{"ventana", kWindow}});
    EXPECT_EQ(first["parcial"], true);
    EXPECT_EQ(first["v"]["dulce_ventas"].size(), 3u);
    const json cut = first["cortes"]["dulce_ventas"];
    ASSERT_TRUE(run.sell({{"at", 0}, {"keep", 3}, {"desde", kFrom}, {"corte", cut}}).ok) << "a sale made from the first part";

    EXPECT_TRUE(opening.settled());
    EXPECT_EQ(opening.records(), before) << "the same file, once checked";
    EXPECT_EQ(opening.generation(), 1u);
    EXPECT_TRUE(opening.takeNotice().empty());
    const json rest = run.load({{"ventana", {{"desde", kFrom}, {"claves", {"dulce_ventas"}}, {"cortes", first["cortes"]}}}});
    EXPECT_EQ(rest["resto"], true);
    EXPECT_EQ(rest["v"]["dulce_ventas"].size(), kPartialLoadFrom + 200u);
}

// The first part was read from a file whose check then failed: the file goes aside and the
// newest backup takes its place before anything is written; a change made from that first
// part is refused with the reason, and the page's next load gets the new records whole.
TEST_F(OpeningTest, AFileThatFailsTheCheckIsReplacedAndWhatWasReadFromItNoLongerCounts) {
    shop("dañada");
    damageDeep();
    backup("zumi-reposteria-20261214-100000.json", R"({"ts":1797405000000,"data":{"dulce_x":"\"copia\""}})");
    Result<std::unique_ptr<RecordsOpening>> opened = RecordsOpening::open(place(), clock);
    ASSERT_TRUE(opened) << opened.error();
    RecordsOpening& opening = **opened;
    Run run(opening, folder());

    const json first = run.load({{"ventana", kWindow}});
    ASSERT_EQ(first["parcial"], true) << "the first part comes before the check has answered: " << first.dump().substr(0, 300);
    const CommandResult refused = run.sell({{"keep", 3}, {"desde", kFrom}, {"corte", first["cortes"]["dulce_ventas"]}});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("se reemplazaron"), std::string::npos) << refused.error;
    EXPECT_EQ(opening.generation(), 2u);

    const json again = run.load({{"ventana", {{"desde", kFrom}, {"claves", {"dulce_ventas"}}, {"cortes", first["cortes"]}}}});
    EXPECT_FALSE(again.contains("resto")) << "no rest of records that are gone";
    EXPECT_EQ(again["reemplazado"], true);
    EXPECT_EQ(again["v"]["dulce_x"], "copia");
    EXPECT_NE(again["aviso"].get<std::string>().find("dañado"), std::string::npos);
    EXPECT_TRUE(run.sell({{"op", "list"}, {"items", {R"({"id":"nueva","ts":2600})"}}, {"desde", kFrom}}).ok)
        << "changes made from the new records land";
}

TEST_F(OpeningTest, WithoutAnyUsableFileTheRunHasNoRecordsAndSaysWhy) {
    shop("dañada");
    damageDeep();
    backup("zumi-reposteria-20261214-100000.json", R"({"ts":1797405000000,"data":{"dulce_x":"\"copia\""}})");
    // No new file fits (a full disk): the damaged one cannot be replaced.
    Result<std::unique_ptr<RecordsOpening>> opened = RecordsOpening::open(place(4096), clock);
    ASSERT_TRUE(opened) << opened.error();
    RecordsOpening& opening = **opened;
    Run run(opening, folder());

    const json answer = run.load({{"ventana", {{"desde", kFrom}, {"claves", {"dulce_ventas"}}}}});
    ASSERT_TRUE(answer.contains("fallo"));
    EXPECT_NE(answer["fallo"].get<std::string>().find("no guardará cambios"), std::string::npos);
    EXPECT_EQ(opening.records(), nullptr);
    EXPECT_EQ(opening.unchecked(), nullptr) << "nothing of the damaged file is read any more";
    EXPECT_EQ(opening.backups(), nullptr);
    EXPECT_FALSE(opening.unusable().empty());
    for (const char* command : {"store_apply", "store_backup", "store_range"}) {
        const CommandResult refused = command == std::string("store_apply") ? run.sell()
                                      : command == std::string("store_backup") ? run.store.backup(json::object())
                                                                              : run.store.range({{"k", "dulce_ventas"}});
        EXPECT_FALSE(refused.ok) << command;
        EXPECT_NE(refused.error.find("no guardará cambios"), std::string::npos) << command << ": " << refused.error;
    }
}

}  // namespace
}  // namespace zumi::records
