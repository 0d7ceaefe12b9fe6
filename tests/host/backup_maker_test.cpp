#include "records/backup_maker.h"

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_ops.h"
#include "records_fixture.h"

namespace zumi::records {
namespace {

using testing::RecordsTest;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class BackupMakerTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        maker_ = std::make_unique<BackupMaker>(*db_, backups(), [this] { return now_; });
    }
    void TearDown() override {
        maker_.reset();
        RecordsTest::TearDown();
    }

    std::vector<std::string> backupNames() {
        std::vector<std::string> names;
        if (!fs::exists(backupsFolder())) return names;
        for (const auto& name : entryNames(backupsFolder()))
            if (name.starts_with("zumi-reposteria-")) names.push_back(name);
        return names;
    }
    // A backup file already in the folder, written at `written`.
    void oldBackup(const std::string& name, std::chrono::system_clock::time_point written) {
        writeBackupFile(backupsFolder(), name, "{}", written);
    }

    std::chrono::system_clock::time_point now_ = std::chrono::system_clock::from_time_t(1797412200);  // 2026-12-15
    std::unique_ptr<BackupMaker> maker_;
};

TEST_F(BackupMakerTest, APointHoldsEveryStoredTextInTheRecordsOrder) {
    ASSERT_TRUE(db_->apply({value("dulce_theme", "\"dark\""),
                             list("dulce_ventas", {R"({"id":2,"n":"Torta \"Tres leches\" 🎂"})", R"({"id":1})"}),
                             value("dulce_pin", "pbkdf2-sha256$600000$c2Fs$aGFzaA==", StoreOp::Type::Raw),
                             list("dulce_vacia", {}), value("otra_app", "1")}));
    const auto read = [&](const std::string& name) {
        const Result<BackupRecords> records = readBackupRecords(backupsFolder(), readRaw(backupsFolder() / name));
        EXPECT_TRUE(records) << records.error();
        return records ? records->entries : TextOverrides{};
    };
    const Result<std::string> name = maker_->makeNamed();
    ASSERT_TRUE(name) << name.error();
    EXPECT_EQ(*name, "zumi-reposteria-" + backupStamp(now_) + ".json.zz");
    EXPECT_EQ(read(*name), (TextOverrides{{"dulce_theme", "\"dark\""},
                                          {"dulce_ventas", R"([{"id":2,"n":"Torta \"Tres leches\" 🎂"},{"id":1}])"},
                                          {"dulce_pin", "pbkdf2-sha256$600000$c2Fs$aGFzaA=="},
                                          {"dulce_vacia", "[]"}}));
    // A value the records could not keep stands in for the stored one, and a new key joins last.
    now_ += std::chrono::seconds(1);
    const Result<std::string> withOverrides = maker_->makeNamed({{"dulce_theme", "\"light\""}, {"dulce_nueva", "[1]"}});
    ASSERT_TRUE(withOverrides);
    EXPECT_EQ(read(*withOverrides), (TextOverrides{{"dulce_ventas", R"([{"id":2,"n":"Torta \"Tres leches\" 🎂"},{"id":1}])"},
                                                   {"dulce_pin", "pbkdf2-sha256$600000$c2Fs$aGFzaA=="},
                                                   {"dulce_vacia", "[]"},
                                                   {"dulce_theme", "\"light\""},
                                                   {"dulce_nueva", "[1]"}}));
}

TEST_F(BackupMakerTest, NamesTheFileByLocalTime) {
#ifdef _WIN32
    ASSERT_EQ(_putenv_s("TZ", "VET4"), 0);  // the C runtime's form of UTC-4
    _tzset();
#else
    ASSERT_EQ(setenv("TZ", "America/Caracas", 1), 0);
    tzset();
#endif
    EXPECT_EQ(backupFileName(std::chrono::system_clock::from_time_t(1767279000)),  // 2026-01-01 14:50 UTC
              "zumi-reposteria-20260101-105000.json.zz");
#ifdef _WIN32
    _putenv_s("TZ", "");
    _tzset();
#else
    unsetenv("TZ");
    tzset();
#endif
}

TEST_F(BackupMakerTest, KeepsTheFifteenMostRecentlyWrittenAndNeverTheNewOne) {
    // A clock that once ran ahead left fifteen backups named in 2031.
    // File times are the file system's own clock, whatever the name says.
    const auto written = std::chrono::system_clock::now();
    for (int i = 0; i < 15; ++i)
        oldBackup("zumi-reposteria-203101" + std::to_string(10 + i) + "-120000.json", written - 1h + i * 1s);
    oldBackup("zumi-reposteria-20200101-000000.json", written - 24h);
    writeRaw(backupsFolder() / "notas.txt", "de la dueña");
    ASSERT_TRUE(maker_->make());
    const auto names = backupNames();
    EXPECT_EQ(names.size(), 15u);
    EXPECT_TRUE(std::count(names.begin(), names.end(), backupFileName(now_))) << "the new backup stays";
    EXPECT_TRUE(fs::exists(backupsFolder() / "notas.txt"));
    EXPECT_FALSE(fs::exists(backupsFolder() / "zumi-reposteria-20200101-000000.json"));
    EXPECT_FALSE(fs::exists(backupsFolder() / "zumi-reposteria-20310110-120000.json")) << "the oldest written goes";

    // The clock set back: every later backup is kept, each replacing the oldest written.
    for (int i = 1; i <= 20; ++i) {
        now_ += 1s;
        ASSERT_TRUE(maker_->make());
        ASSERT_TRUE(fs::exists(backupsFolder() / backupFileName(now_))) << i;
        ASSERT_EQ(backupNames().size(), 15u);
    }
    EXPECT_FALSE(fs::exists(backupsFolder() / "zumi-reposteria-20310124-120000.json"));
}

TEST_F(BackupMakerTest, FilesDatedFarInTheFutureAreNeitherCountedNorDeleted) {
    const auto written = std::chrono::system_clock::now();
    for (int i = 0; i < 15; ++i)
        oldBackup("zumi-reposteria-202612" + std::to_string(10 + i) + "-120000.json", written - 48h + i * 1min);
    // Fifteen files whose times lie days ahead (copied from a machine whose clock ran ahead).
    for (int i = 0; i < 15; ++i)
        oldBackup("zumi-reposteria-209901" + std::to_string(10 + i) + "-120000.json", written + 72h + i * 1s);
    // One within a day ahead still counts as written now (a clock a little fast).
    oldBackup("zumi-reposteria-20261231-000000.json", written + 12h);
    ASSERT_TRUE(maker_->make());
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(fs::exists(backupsFolder() / ("zumi-reposteria-209901" + std::to_string(10 + i) + "-120000.json")));
    EXPECT_TRUE(fs::exists(backupsFolder() / "zumi-reposteria-20261231-000000.json"));
    EXPECT_TRUE(fs::exists(backupsFolder() / backupFileName(now_)));
    EXPECT_FALSE(fs::exists(backupsFolder() / "zumi-reposteria-20261210-120000.json")) << "the oldest real one goes";
    EXPECT_FALSE(fs::exists(backupsFolder() / "zumi-reposteria-20261211-120000.json"));
    EXPECT_TRUE(fs::exists(backupsFolder() / "zumi-reposteria-20261212-120000.json")) << "thirteen real ones stay";
    EXPECT_EQ(backupNames().size(), 15u + 15u);
}

TEST_F(BackupMakerTest, BackupsOfAnEmptyStartNeverPushOutTheNewestOneWithRecords) {
    const auto written = std::chrono::system_clock::now();
    writeBackupFile(backupsFolder(), "zumi-reposteria-20261201-120000.json",
                    R"({"app":"varazivede","ver":1,"ts":1,"data":{"dulce_ventas":"[{\"id\":1}]"}})", written - 48h);
    // The records are empty: every backup from here on holds none.
    for (int i = 0; i < 20; ++i) {
        now_ += 1s;
        ASSERT_TRUE(maker_->make());
    }
    EXPECT_TRUE(fs::exists(backupsFolder() / "zumi-reposteria-20261201-120000.json"));
    EXPECT_EQ(backupNames().size(), 16u);
    // Once the records hold something again, the usual fifteen.
    ASSERT_TRUE(db_->apply({value("dulce_theme", "\"light\"")}));
    now_ += 1s;
    ASSERT_TRUE(maker_->make());
    EXPECT_EQ(backupNames().size(), 15u);
}

TEST_F(BackupMakerTest, PruningLeavesLinksAndFoldersNamedLikeBackupsAlone) {
    fs::create_directories(backupsFolder() / "zumi-reposteria-carpeta");
    const fs::path outside = scratch() / "fuera.json";
    writeRaw(outside, "ajeno");
    std::error_code noLinks;
    fs::create_symlink(outside, backupsFolder() / "zumi-reposteria-00000000-000000.json", noLinks);
    // Wine, and Windows without the right to make links, have none to plant.
    if (noLinks) GTEST_SKIP() << "no links here: " << noLinks.message();
    for (int i = 0; i < 20; ++i) {
        now_ += 1s;
        ASSERT_TRUE(maker_->make());
    }
    EXPECT_EQ(readRaw(outside), "ajeno");
    EXPECT_TRUE(fs::is_symlink(backupsFolder() / "zumi-reposteria-00000000-000000.json"));
    EXPECT_TRUE(fs::is_directory(backupsFolder() / "zumi-reposteria-carpeta"));
}

TEST_F(BackupMakerTest, ClosingWritesABackupOnlyWhenSomethingChanged) {
    ASSERT_TRUE(maker_->makeIfChanged());
    EXPECT_TRUE(backupNames().empty()) << "nothing stored in this run";
    ASSERT_TRUE(db_->apply({value("dulce_theme", "\"light\"")}));
    ASSERT_TRUE(maker_->makeIfChanged());
    EXPECT_EQ(backupNames().size(), 1u);
    now_ += 5s;
    ASSERT_TRUE(maker_->makeIfChanged());
    EXPECT_EQ(backupNames().size(), 1u) << "unchanged since the last backup";
}

TEST_F(BackupMakerTest, AFolderThatIsAFileFailsWithoutHarm) {
    fs::create_directories(backupsFolder().parent_path());
    writeRaw(backupsFolder(), "no soy una carpeta");
    EXPECT_FALSE(maker_->make());
    EXPECT_EQ(readRaw(backupsFolder()), "no soy una carpeta");
}


// Backups that reach back: the first of each day and of each month, kept in the history.
class BackupHistoryTest : public BackupMakerTest {
protected:
    fs::path history() { return backupsFolder() / kHistoryFolderName; }

    // A backup named and dated by `written` in the history.
    std::string historyBackup(std::chrono::system_clock::time_point written, std::string_view text = "{}") {
        const std::string name = backupFileName(written);
        writeBackupFile(history(), name, text, written);
        return name;
    }
    std::vector<std::string> historyNames() {
        std::vector<std::string> names;
        if (!fs::exists(history())) return names;
        for (const auto& name : entryNames(history()))
            if (name.starts_with("zumi-reposteria-")) names.push_back(name);
        return names;
    }
    static std::tm local(std::chrono::system_clock::time_point t) {
        return files::localTime(std::chrono::system_clock::to_time_t(t));
    }
};

TEST_F(BackupHistoryTest, KeepsTheFirstOfEachOfThirtyDaysAndOfEachOfTwelveMonths) {
    // Anchored at local noon: two hours before an early-morning clock is the day before.
    const auto real = std::chrono::system_clock::now();
    const std::tm t = local(real);
    const auto today = real + std::chrono::hours(12 - t.tm_hour) - std::chrono::minutes(t.tm_min);
    // Noon of each of the last 420 days, and a later backup on each of them.
    std::vector<std::string> firsts, seconds;
    for (int d = 1; d <= 420; ++d) {
        firsts.push_back(historyBackup(today - d * 24h - 2h));
        seconds.push_back(historyBackup(today - d * 24h));
    }
    pruneHistory(history(), "ninguno", true, today);

    std::set<std::string> months;
    for (int d = 1; d <= 420; ++d) {
        const auto first = today - d * 24h - 2h;
        const std::tm t = local(first);
        const std::tm next = local(first - 24h);
        const bool firstOfMonth = next.tm_mon != t.tm_mon;
        const std::string label = "day " + std::to_string(d);
        // Sorted newest first, the days are distinct, so the thirty newest are days 1 to 30.
        const bool daily = d <= 30;
        const bool monthly = firstOfMonth && months.size() < 12;
        if (firstOfMonth) months.insert(std::to_string(t.tm_year) + "-" + std::to_string(t.tm_mon));
        if (d == 420) continue;  // the oldest day may be a month's first only because the list ends there
        EXPECT_EQ(fs::exists(history() / firsts[d - 1]), daily || monthly) << label;
        EXPECT_FALSE(fs::exists(history() / seconds[d - 1])) << label << ": a later backup of the day goes";
    }
    // Thirty days, and twelve months of which at most one first day is among the thirty.
    const auto kept = historyNames().size();
    EXPECT_GE(kept, 30u + 11u);
    EXPECT_LE(kept, 30u + 12u + 1u);
}

TEST_F(BackupHistoryTest, TheFirstBackupOfTheDayIsCopiedAndLaterOnesAreNot) {
    ASSERT_TRUE(maker_->make());
    const auto first = backupFileName(now_);
    ASSERT_EQ(historyNames(), std::vector<std::string>{first});
    EXPECT_EQ(readRaw(history() / first), readRaw(backupsFolder() / first)) << "the same file";
    now_ += 1min;
    ASSERT_TRUE(maker_->make());
    EXPECT_EQ(historyNames(), std::vector<std::string>{first});
    EXPECT_EQ(backupNames().size(), 2u) << "the recent ones are as before";
}

TEST_F(BackupHistoryTest, AClockSetBackStillKeepsEveryKind) {
    const auto real = std::chrono::system_clock::now();
    // Written while the clock was days ahead: beyond the slack, never counted nor deleted.
    std::vector<std::string> ahead;
    for (int d = 2; d <= 40; ++d) ahead.push_back(historyBackup(real + d * 24h));
    // Thirty-five days and fourteen months written before, with records.
    for (int d = 1; d <= 35; ++d) historyBackup(real - d * 24h, R"({"data":{"dulce_x":"1"}})");
    for (int m = 2; m <= 14; ++m) historyBackup(real - m * 31 * 24h, R"({"data":{"dulce_x":"1"}})");

    ASSERT_TRUE(maker_->make());  // writes today's first backup (an empty start)
    const std::string todays = backupFileName(now_);
    EXPECT_TRUE(fs::exists(history() / todays)) << "today's copy is written though newer days exist";
    for (const auto& name : ahead) EXPECT_TRUE(fs::exists(history() / name)) << name;
    // Today and the 29 newest past days; twelve months (today's among them).
    for (int d = 1; d <= 29; ++d)
        EXPECT_TRUE(fs::exists(history() / backupFileName(real - d * 24h))) << d;
    int monthsKept = 0;
    for (int m = 2; m <= 14; ++m) monthsKept += fs::exists(history() / backupFileName(real - m * 31 * 24h));
    EXPECT_GE(monthsKept, 10);
    EXPECT_FALSE(fs::exists(history() / backupFileName(real - 14 * 31 * 24h))) << "the thirteenth month back goes";
}

}  // namespace
}  // namespace zumi::records
