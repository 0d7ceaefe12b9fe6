// Restore points: the old months of the lists in shared month files, the rest in the point.
// A point restores every record exactly as it was; a month file is written again only when one
// of its elements changes, lives while a point names it, and a missing or damaged one makes only
// the points that name it refuse, naming it.

#include "records/restore_points.h"

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/disk_names.h"
#include "host_stack_fixture.h"
#include "records/backup_maker.h"
#include "records/compressed_text.h"
#include "records/export_file.h"
#include "records/sha256.h"

namespace zumi::records {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using json = nlohmann::json;

// Moments of the shop's months (UTC), the clock standing on 16 December 2026.
constexpr std::int64_t kOctober = 1791072000000;   // 2026-10-04
constexpr std::int64_t kNovember = 1793750400000;  // 2026-11-04
constexpr std::int64_t kDecember = 1796342400000;  // 2026-12-04

std::string orEmpty(const Result<std::string>& text) { return text ? *text : std::string(); }

std::string sale(int id, std::int64_t ts, std::string_view extra = "") {
    return R"({"id":)" + std::to_string(id) + R"(,"ts":)" + std::to_string(ts) + std::string(extra) + "}";
}

class RestorePointsTest : public testing::HostStackTest {
protected:
    void SetUp() override {
        HostStackTest::SetUp();
        maker_ = std::make_unique<BackupMaker>(*db_, backups(), [this] { return now_; });
    }
    void TearDown() override {
        maker_.reset();
        HostStackTest::TearDown();
    }

    fs::path months() const { return backupsFolder() / kMonthsFolderName; }
    std::set<std::string> monthFiles() const {
        std::set<std::string> names;
        if (fs::exists(months()))
            for (const auto& name : entryNames(months()))
                if (name.starts_with("zumi-mes-")) names.insert(name);
        return names;
    }
    std::string point() {
        now_ += 1s;
        const Result<std::string> name = maker_->makeNamed();
        EXPECT_TRUE(name) << name.error();
        return name ? *name : std::string();
    }
    Result<BackupRecords> read(const std::string& name, const fs::path& folder = {}) {
        return readBackupRecords(backupsFolder(), readRaw((folder.empty() ? backupsFolder() : folder) / name));
    }
    std::map<std::string, std::string> restored(const std::string& name) { return backupTexts(backupsFolder(), name); }

    // A shop with sales in October, November and December, out of order, and elements that
    // no month takes: without `ts`, and from before 2000.
    void seedShop() {
        ASSERT_TRUE(db_->apply({
            value("dulce_theme", "\"dark\""),
            value("dulce_pin", "pbkdf2-sha256$600000$c2Fs$aGFzaA==", StoreOp::Type::Raw),
            list("dulce_ventas", {sale(9, kDecember), sale(8, kNovember + 5), sale(7, kOctober + 9), R"({"id":6})",
                                  sale(5, kNovember), sale(4, 5), sale(3, kOctober), sale(2, kDecember - 1)}),
            list("dulce_gastos", {sale(1, kOctober + 1, R"(,"desc":"Harina")")}),
            list("dulce_vacia", {}),
        }));
    }

    std::chrono::system_clock::time_point now_ = std::chrono::system_clock::from_time_t(1797412200);  // 2026-12-16 09:10 UTC
    std::unique_ptr<BackupMaker> maker_;
};

TEST_F(RestorePointsTest, OldMonthsGoToMonthFilesAndThePointRestoresEveryRecordAsItWas) {
    seedShop();
    const auto before = texts(*db_);
    const std::string name = point();
    EXPECT_TRUE(name.ends_with(".json.zz"));
    // October and November of the sales, October of the expenses; December stays in the point.
    EXPECT_EQ(monthFiles().size(), 3u);
    for (const auto& file : monthFiles()) EXPECT_TRUE(isMonthFileName(file)) << file;
    EXPECT_EQ(restored(name), before);

    // Restored into the records, the lists are element for element, in order, what they were.
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {sale(1, kDecember)}), value("dulce_theme", "\"light\"")}));
    ASSERT_TRUE(run({{"cmd", "store_restore"}, {"args", {{"name", name}}}}).ok);
    EXPECT_EQ(texts(*db_), before);
}

TEST_F(RestorePointsTest, AnUnchangedMonthIsNeverWrittenAgain) {
    seedShop();
    point();
    const auto files = monthFiles();
    std::map<std::string, fs::file_time_type> written;
    for (const auto& file : files) written[file] = fs::last_write_time(months() / file);
    // A sale today, a change to this month's sale: the months before are the same files.
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 0, 1, 7, {sale(10, kDecember + 100), sale(9, kDecember, R"(,"x":1)")})}));
    const std::string second = point();
    EXPECT_EQ(monthFiles(), files);
    for (const auto& file : files) EXPECT_EQ(fs::last_write_time(months() / file), written[file]) << file;
    EXPECT_EQ(restored(second), texts(*db_));
}

TEST_F(RestorePointsTest, AnOldSaleReturnedRewritesItsMonthAndEachPointKeepsItsOwn) {
    seedShop();
    const auto first = texts(*db_);
    const std::string before = point();
    const auto files = monthFiles();
    // Sale 7 of October returned: its month's file is written anew, the others stay.
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 2, 1, 5, {sale(7, kOctober + 9, R"(,"devuelta":true)")})}));
    const auto second = texts(*db_);
    const std::string after = point();
    const auto now = monthFiles();
    EXPECT_EQ(now.size(), files.size() + 1);
    std::vector<std::string> added;
    std::set_difference(now.begin(), now.end(), files.begin(), files.end(), std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_TRUE(added[0].starts_with("zumi-mes-202610-"));
    EXPECT_EQ(restored(before), first) << "the earlier point keeps the sale as it was";
    EXPECT_EQ(restored(after), second);
}

TEST_F(RestorePointsTest, AMonthFileLivesWhileAPointNamesItAndNoLonger) {
    seedShop();
    const std::string older = point();
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 2, 1, 5, {sale(7, kOctober + 9, R"(,"devuelta":true)")})}));
    const std::string newer = point();
    const auto ours = monthFiles();
    ASSERT_EQ(ours.size(), 4u);  // October twice, November, October's expenses
    const Result<PointHead> newerHead = readPointHead(readRaw(backupsFolder() / newer));
    ASSERT_TRUE(newerHead);
    const std::set<std::string> shared(newerHead->monthFiles.begin(), newerHead->monthFiles.end());
    ASSERT_EQ(shared.size(), 3u);

    // Entries that are not ours stay whatever is named: a foreign name, a folder, a link, a
    // month file dated days ahead.
    writeRaw(months() / "notas.txt", "de la dueña");
    fs::create_directories(months() / "zumi-mes-202003-00000000000000bb.json.zz");
    const std::string ahead = "zumi-mes-202001-00000000000000ff.json.zz";
    writeBackupFile(months(), ahead, "x", std::chrono::system_clock::now() + 72h);
    std::error_code noLinks;
    fs::create_symlink(scratch() / "fuera", months() / "zumi-mes-202002-00000000000000aa.json.zz", noLinks);
    const auto foreign = [&] {
        EXPECT_TRUE(fs::exists(months() / "notas.txt"));
        EXPECT_TRUE(fs::is_directory(months() / "zumi-mes-202003-00000000000000bb.json.zz"));
        EXPECT_TRUE(fs::exists(months() / ahead));
        if (!noLinks) {
            EXPECT_TRUE(fs::is_symlink(months() / "zumi-mes-202002-00000000000000aa.json.zz"));
        }
    };

    // The older point gone (as pruning takes it), from the history too: its own October goes,
    // what the newer point shares stays.
    for (const fs::path& folder : {backupsFolder(), backupsFolder() / kHistoryFolderName})
        fs::remove(folder / older);
    MonthFilePruner pruner;
    pruner.prune(backupsFolder());
    for (const auto& file : ours) EXPECT_EQ(fs::exists(months() / file), shared.contains(file)) << file;
    EXPECT_EQ(restored(newer), texts(*db_));
    foreign();

    // A point that cannot be read may name any file: nothing goes while it is there.
    writeRaw(backupsFolder() / "zumi-reposteria-20261216-000000.json.zz", orEmpty(compressText("{\"app\":")));
    for (const fs::path& folder : {backupsFolder(), backupsFolder() / kHistoryFolderName})
        fs::remove(folder / newer);
    pruner.prune(backupsFolder());
    for (const auto& file : shared) EXPECT_TRUE(fs::exists(months() / file)) << file;
    fs::remove(backupsFolder() / "zumi-reposteria-20261216-000000.json.zz");

    // The months folder a link to another folder: nothing there is touched.
    if (!noLinks) {
        const fs::path elsewhere = scratch() / "otra";
        fs::rename(months(), elsewhere);
        fs::create_directory_symlink(elsewhere, months());
        pruner.prune(backupsFolder());
        for (const auto& file : shared) EXPECT_TRUE(fs::exists(elsewhere / file)) << file;
        fs::remove(months());
        fs::rename(elsewhere, months());
    }
    pruner.prune(backupsFolder());
    for (const auto& file : ours) EXPECT_FALSE(fs::exists(months() / file)) << file;
    foreign();
}

TEST_F(RestorePointsTest, APointAndTheExportTakenWithItAgreeByteForByte) {
    seedShop();
    ASSERT_TRUE(db_->apply({list("dulce_cierres", {sale(1, kNovember + 3), sale(2, kDecember + 3)}),
                            value("dulce_perfil", R"({"nombre":"Dulce \"Vida\" 🎂"})")}));
    ExportRequest request{"zumi-reposteria", 1, "2026-12-15T20:30:00.000Z",
                          {"dulce_perfil", "dulce_ventas", "dulce_gastos", "dulce_cierres", "dulce_theme", "dulce_pin"},
                          "dulce_pin", {}};
    const Result<std::string> then = exportText(*db_, request);
    ASSERT_TRUE(then);
    const std::string name = point();
    // Everything changes after: an old sale returned, a sale added, a list erased, a new key.
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 6, 1, 1, {sale(3, kOctober, R"(,"devuelta":true)")}),
                            splice("dulce_ventas", 0, 0, 8, {sale(11, kDecember + 9)}), list("dulce_gastos", {}),
                            value("dulce_theme", "\"light\""), value("dulce_nueva", "1")}));
    point();
    ASSERT_TRUE(run({{"cmd", "store_restore"}, {"args", {{"name", name}}}}).ok);
    const Result<std::string> now = exportText(*db_, request);
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, *then);
}

TEST_F(RestorePointsTest, AMissingCutOrAlteredMonthFileIsNamedAndOtherPointsStillRestore) {
    seedShop();
    const std::string older = point();
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 2, 1, 5, {sale(7, kOctober + 9, R"(,"devuelta":true)")})}));
    const std::string newer = point();
    const auto stored = texts(*db_);
    // October's first file is the older point's alone.
    const Result<PointHead> olderHead = readPointHead(readRaw(backupsFolder() / older));
    const Result<PointHead> newerHead = readPointHead(readRaw(backupsFolder() / newer));
    ASSERT_TRUE(olderHead && newerHead);
    std::string own;
    for (const auto& file : olderHead->monthFiles)
        if (std::find(newerHead->monthFiles.begin(), newerHead->monthFiles.end(), file) == newerHead->monthFiles.end())
            own = file;
    ASSERT_FALSE(own.empty());
    const std::string good = readRaw(months() / own);
    const std::string text = *expandText(good, kMaxExpandedBytes);
    std::string altered = text;
    altered.replace(altered.find("\\\"id\\\":7"), 8, "\\\"id\\\":0");

    const std::vector<std::pair<std::string, std::string>> damage = {
        {"cut", good.substr(0, good.size() / 2)},
        {"altered", *compressText(altered)},
        {"not compressed", text},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : damage) {
        writeRaw(months() / own, bytes);
        const BridgeAnswer answer = run({{"cmd", "store_restore"}, {"args", {{"name", older}}}});
        EXPECT_FALSE(answer.ok) << what;
        EXPECT_NE(answer.error.find("meses/" + own), std::string::npos) << what << ": " << answer.error;
        EXPECT_EQ(texts(*db_), stored) << what << ": nothing restored";
        EXPECT_EQ(restored(newer), stored) << what;
    }
    fs::remove(months() / own);
    const BridgeAnswer missing = run({{"cmd", "store_restore"}, {"args", {{"name", older}}}});
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("falta el archivo meses/" + own), std::string::npos) << missing.error;
    EXPECT_TRUE(run({{"cmd", "store_restore"}, {"args", {{"name", newer}}}}).ok);
}

TEST_F(RestorePointsTest, WhatChangedInAnEarlierRunOrOnDiskReachesTheNextPoint) {
    seedShop();
    point();
    // Closed and opened again (another run): the change to October was noted in the file itself.
    maker_.reset();
    commands_.reset();
    opening_.reset();
    db_.reset();
    db_ = open();
    serve();
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 6, 1, 1, {sale(3, kOctober, R"(,"devuelta":true)")})}));
    maker_ = std::make_unique<BackupMaker>(*db_, backups(), [this] { return now_; });
    std::string name = point();
    EXPECT_EQ(restored(name), texts(*db_));

    // Month files deleted by hand are written again by the next point.
    fs::remove_all(months());
    name = point();
    EXPECT_EQ(monthFiles().size(), 3u);
    EXPECT_EQ(restored(name), texts(*db_));

    // One damaged in place (the same size) is found in its turn and written again whole.
    const std::string victim = *monthFiles().begin();
    std::string bytes = readRaw(months() / victim);
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
    writeRaw(months() / victim, bytes);
    for (int i = 0; i < 3; ++i) name = point();
    EXPECT_EQ(restored(name), texts(*db_));
}

TEST_F(RestorePointsTest, AfterARestoreTheNextPointsFollowEveryChange) {
    seedShop();
    const std::string first = point();
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 2, 1, 5, {sale(7, kOctober + 9, R"(,"devuelta":true)")})}));
    point();
    // The restore writes the records whole, noting nothing: the next points read every month.
    ASSERT_TRUE(run({{"cmd", "store_restore"}, {"args", {{"name", first}}}}).ok);
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 4, 1, 3, {sale(5, kNovember, R"(,"devuelta":true)")})}));
    std::string name = point();
    EXPECT_EQ(restored(name), texts(*db_));
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 6, 1, 1, {sale(3, kOctober, R"(,"nota":"x")")})}));
    name = point();
    EXPECT_EQ(restored(name), texts(*db_)) << "and changes are noted again";
}

TEST_F(RestorePointsTest, ThisMonthStaysInThePointUntilItEnds) {
    seedShop();
    point();
    EXPECT_EQ(monthFiles().size(), 3u);
    now_ = std::chrono::system_clock::from_time_t(1798761600 + 3600);  // 2027-01-01 01:00 UTC
    const std::string name = point();
    EXPECT_EQ(monthFiles().size(), 4u) << "December has its own file now";
    EXPECT_EQ(restored(name), texts(*db_));
    // A clock set back keeps the later months in the point, and restores the same.
    now_ = std::chrono::system_clock::from_time_t(1790000000);  // 2026-09
    EXPECT_EQ(restored(point()), texts(*db_));
}

TEST_F(RestorePointsTest, RecoveryTakesTheNewestPointThatRestoresWhole) {
    seedShop();
    const std::string older = point();
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 2, 1, 5, {sale(7, kOctober + 9, R"(,"devuelta":true)")})}));
    const std::string newer = point();
    const Result<PointHead> head = readPointHead(readRaw(backupsFolder() / newer));
    ASSERT_TRUE(head);
    RecoverySearch search = newestWholeBackup(backupsFolder(), now_);
    ASSERT_TRUE(search.found);
    EXPECT_EQ(search.found->name, newer);
    // The newer point's own October file lost: the older point, whole, is the newest to take.
    const Result<PointHead> olderHead = readPointHead(readRaw(backupsFolder() / older));
    ASSERT_TRUE(olderHead);
    const std::set<std::string> olderFiles(olderHead->monthFiles.begin(), olderHead->monthFiles.end());
    for (const auto& file : head->monthFiles)
        if (!olderFiles.contains(file)) fs::remove(months() / file);
    search = newestWholeBackup(backupsFolder(), now_);
    ASSERT_TRUE(search.found);
    EXPECT_EQ(search.found->name, older);
    EXPECT_EQ(search.found->file, backupsFolder() / older);
}

TEST(RestorePointFiles, DigestsCompressionAndMonthsAreExact) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(sha256Hex(std::string(56, 'q')).size(), 64u);

    const std::string text = "{\"a\":\"" + std::string(100000, 'x') + "ñ🎂\"}";
    const Result<std::string> packed = compressText(text);
    ASSERT_TRUE(packed);
    EXPECT_TRUE(looksCompressed(*packed));
    EXPECT_FALSE(looksCompressed(text));
    EXPECT_EQ(orEmpty(expandText(*packed, 1 << 20)), text);
    EXPECT_FALSE(expandText(packed->substr(0, packed->size() - 1), 1 << 20)) << "cut short";
    EXPECT_FALSE(expandText(*packed + "x", 1 << 20)) << "bytes after the end";
    EXPECT_FALSE(expandText(*packed, 1000)) << "larger than allowed";
    EXPECT_EQ(orEmpty(expandPrefix(*packed, 10)), text.substr(0, 10));

    // Month starts are whole milliseconds in UTC, and every moment falls in exactly one month.
    EXPECT_EQ(monthStart(2026 * 12 + 11), 1796083200000);  // 2026-12-01
    for (const Month m : {kFirstFiledMonth, Month{2024 * 12 + 1}, Month{2026 * 12 + 11}}) {
        const auto start = static_cast<double>(monthStart(m));
        EXPECT_EQ(monthOf(start), m);
        EXPECT_EQ(monthOf(start - 0.001), m - 1);
        EXPECT_EQ(monthOf(start - 1), m - 1);
        EXPECT_EQ(monthOf(static_cast<double>(monthStart(m + 1)) - 0.5), m);
        EXPECT_EQ(monthFromLabel(monthLabel(m)), m);
    }
    EXPECT_EQ(monthLabel(2026 * 12 + 11), "2026-12");
    EXPECT_FALSE(monthFromLabel("2026-13"));
    EXPECT_EQ(monthOf(1e300), monthOf(1e200));
    EXPECT_EQ(monthOf(-1e300), 0);
}

}  // namespace
}  // namespace zumi::records
