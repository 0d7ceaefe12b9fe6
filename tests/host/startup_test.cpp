/*
 * Checks how the records file is opened at start and what happens when it is missing, damaged or
 * impossible to create. openRecords does the quick part and may put a backup in place at once;
 * settleRecords then waits for the whole check and, if that fails, sets the file aside and swaps
 * the records inside the same OpenedRecords. The tests write files and backups into a scratch
 * folder, start with a fixed clock, then compare the stored value, the owner's notice and the
 * files left on disk. A damaged file must survive byte for byte under a new name.
 */
#include "records/startup.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "temp_data_home.h"

namespace zumi::records {
namespace {

using testing::TempDataHomeTest;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class StartupTest : public TempDataHomeTest {
protected:
    fs::path file() const { return scratch() / "app" / "registros.sqlite3"; }
    fs::path folder() const { return scratch() / "app" / "copias"; }
    // Only the file time comes from age, counted back from the real clock; a negative age puts it
    // in the future. It is separate from the date in the name and from any stamp inside the text.
    void backup(const std::string& name, const std::string& text, std::chrono::seconds age) {
        writeBackupFile(folder(), name, text, std::chrono::system_clock::now() - age);
    }
    // The records opened as at start.
    Result<OpenedRecords> start() {
        // The clock is fixed at 2026-12-16 09:10 UTC, so that stamps written in the backups can be
        // placed before or after the start by an exact amount.
        return openRecords(file(), folder(), {}, std::chrono::system_clock::from_time_t(1797412200));
    }
    // Walks all the records and keeps the value whose key matches; a missing key gives an empty
    // string. Values are JSON text, so a stored string comes back with its own quotes, as in
    // "\"buena\"".
    static std::string stored(RecordsDb& db, const std::string& key) {
        std::string out;
        EntryVisitor v;
        v.value = [&](std::string_view k, Kind, std::string_view t) {
            if (k == key) out = t;
        };
        v.listBegin = [](std::string_view) {};
        v.listItem = [](std::string_view, bool) {};
        v.listEnd = [] {};
        EXPECT_TRUE(db.visit(v));
        return out;
    }
};

// With neither a file nor backups there is nothing to report, so the notice stays empty; the other
// starts without a usable file do leave one.
TEST_F(StartupTest, ANewInstallationStartsEmptyAndSilent) {
    auto opened = start();
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_TRUE(opened->notice.empty());
    EXPECT_TRUE(fs::exists(file()));
}

TEST_F(StartupTest, ADamagedFileIsMovedAsideAndTheNewestReadableBackupComesBack) {
    fs::create_directories(file().parent_path());
    // 8192 bytes of 'z' lack the SQLite header, so this damage shows as soon as the file is
    // opened, without the whole check.
    writeRaw(file(), std::string(8192, 'z'));
    backup("zumi-reposteria-20261214-080000.json", R"({"data":{"dulce_x":"\"vieja\""}})", 3h);
    backup("zumi-reposteria-20261214-100000.json", R"({"data":{"dulce_x":"\"buena\""}})", 2h);
    backup("zumi-reposteria-20261214-110000.json", "{cortada", 1h);  // newest, unreadable
    auto opened = start();
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(stored(*opened->db, "dulce_x"), "\"buena\"");
    EXPECT_NE(opened->notice.find("dañado"), std::string::npos);
    // The date told to the owner matches the name of the backup taken, 20261214-100000, and not
    // its file time, which is two hours before the test runs.
    EXPECT_NE(opened->notice.find("14/12/2026 10:00"), std::string::npos);

    bool found = false;
    for (const auto& entry : fs::directory_iterator(file().parent_path())) {
        const std::string name = entry.path().filename().string();
        // The part between prefix and suffix is not fixed, so the file is searched for, and the
        // notice must then hold its full path.
        if (name.starts_with("registros-dañado-") && name.ends_with(".sqlite3")) {
            found = true;
            EXPECT_NE(opened->notice.find(entry.path().string()), std::string::npos) << "the message says where";
            EXPECT_EQ(readRaw(entry.path()), std::string(8192, 'z')) << "kept as it was";
        }
    }
    EXPECT_TRUE(found);
}

// A sound file of this version whose sales are damaged deep inside: its header and schema
// read well, so only the whole check (run apart at start) can tell.
class DeepDamageTest : public StartupTest {
protected:
    std::string damagedBytes;
    // Builds a real file through the program's own calls, closes it, then spoils one block near
    // the end. The inner scope matters: while the database is open, some of the data may still be
    // in the journal, and the bytes read back would not be the whole file.
    void SetUp() override {
        StartupTest::SetUp();
        {
            auto opened = start();
            ASSERT_TRUE(opened) << opened.error();
            // Lets the check that start() began finish before anything is written.
            const Status settled = settleRecords(*opened, file(), folder(), {});
            ASSERT_TRUE(settled) << settled.error();
            StoreOp sales;
            sales.type = StoreOp::Type::List;
            sales.key = "dulce_ventas";
            // Each sale is roughly 100 bytes, so 3000 of them make some 300 KB, well over the 16
            // blocks required below. That keeps the spoiled block far from the header and schema
            // at the front.
            for (int i = 0; i < 3000; ++i)
                sales.items.push_back(R"({"id":)" + std::to_string(i) + R"(,"ts":)" + std::to_string(1700000000000 + i) +
                                      R"(,"cliente":")" + std::string(60, 'a' + i % 26) + R"(")" + "}");
            StoreOp name;
            name.key = "dulce_x";
            name.text = "\"actual\"";
            ASSERT_TRUE(opened->db->apply({name, sales}));
        }  // closed: the journal is folded into the file
        std::string bytes = readRaw(file());
        ASSERT_GT(bytes.size(), 16u * 4096);
        // Overwrites 4096 bytes starting 12288 before the end. The length stays the same, so the
        // file's size gives no hint of the damage.
        bytes.replace(bytes.size() - 3 * 4096, 4096, std::string(4096, 'z'));
        writeRaw(file(), bytes);
        damagedBytes = bytes;
    }
};

TEST_F(DeepDamageTest, TheWholeCheckRunsApartAndItsFailureSetsTheFileAsideBeforeItIsUsed) {
    backup("zumi-reposteria-20261214-100000.json", R"({"data":{"dulce_x":"\"copia\""}})", 2h);
    auto opened = start();
    ASSERT_TRUE(opened) << opened.error();
    // A valid check means that the answer is still to be collected by settleRecords. Until then
    // the damage is unknown and the notice must stay empty.
    EXPECT_TRUE(opened->check.valid()) << "opened without reading every page";
    EXPECT_TRUE(opened->notice.empty());

    const Status settled =
        settleRecords(*opened, file(), folder(), {}, std::chrono::system_clock::from_time_t(1797412200));
    ASSERT_TRUE(settled) << settled.error();
    // opened->db now serves the backup: settleRecords replaced it in place, so a RecordsDb pointer
    // taken before the call must not be used after it.
    EXPECT_EQ(stored(*opened->db, "dulce_x"), "\"copia\"");
    EXPECT_NE(opened->notice.find("dañado"), std::string::npos);
    EXPECT_NE(opened->notice.find("integridad"), std::string::npos);
    EXPECT_NE(opened->notice.find("14/12/2026 10:00"), std::string::npos);
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(file().parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("registros-dañado-") && name.ends_with(".sqlite3")) {
            ++aside;
            // The comparison covers the whole file, so even a harmless write between opening it
            // and setting it aside would fail here.
            EXPECT_EQ(readRaw(entry.path()), damagedBytes) << "nothing was written to the damaged file";
        }
    }
    EXPECT_EQ(aside, 1);
}

// When the damaged file can be replaced by nothing (no new file fits: a full disk), nothing
// else is used or written: no records are served, no half-made file is left to open next time
// as an empty shop, and the owner's message says why and what to do.
TEST_F(DeepDamageTest, AFileThatFailsTheCheckAndCannotBeReplacedLeavesNoRecordsAndAMessage) {
    backup("zumi-reposteria-20261214-100000.json", R"({"data":{"dulce_x":"\"copia\""}})", 2h);
    const auto now = std::chrono::system_clock::from_time_t(1797412200);
    OpenOptions full;
    // A limit of 4096 bytes stands in for the full disk: the existing, larger file still opens
    // under it, but a new one cannot be built.
    full.maxBytes = 4096;
    {
        Result<OpenedRecords> opened = openRecords(file(), folder(), full, now);
        ASSERT_TRUE(opened) << opened.error();
        const Status settled = settleRecords(*opened, file(), folder(), full, now);
        ASSERT_FALSE(settled);
        // After a failed settle the db pointer is null, so callers must check the status before
        // using it.
        EXPECT_FALSE(opened->db) << "no records are served";
        EXPECT_NE(settled.error().find("no se pudo crear el archivo de registros"), std::string::npos) << settled.error();
        EXPECT_NE(settled.error().find("registros-dañado-"), std::string::npos) << "says where the damaged file went";
        for (const char* part : {"dañado", "integridad", "No se borró nada", "no guardará cambios", "espacio libre"})
            EXPECT_NE(opened->notice.find(part), std::string::npos) << part << " in: " << opened->notice;
        // The missing file is what makes the next start look for backups. A half-made one would
        // open as a sound, empty database and hide them.
        EXPECT_FALSE(fs::exists(file())) << "no half-made file is left behind";
    }
    // With room again, the next start takes the backup; the damaged file is kept as it was.
    auto opened = start();
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(stored(*opened->db, "dulce_x"), "\"copia\"");
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(file().parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("registros-dañado-") && name.ends_with(".sqlite3")) {
            ++aside;
            EXPECT_EQ(readRaw(entry.path()), damagedBytes);
        }
    }
    // Still one: the second start found no file to set aside and added no copy of its own.
    EXPECT_EQ(aside, 1);
}

TEST_F(StartupTest, ASoundFileIsUsedAsItIsOnceTheWholeCheckAnswers) {
    {
        auto first = start();
        ASSERT_TRUE(first) << first.error();
        const Status settled = settleRecords(*first, file(), folder(), {});
        ASSERT_TRUE(settled) << settled.error();
        StoreOp mine;
        mine.key = "dulce_x";
        mine.text = "\"mía\"";
        ASSERT_TRUE(first->db->apply({mine}));
    }
    auto opened = start();
    ASSERT_TRUE(opened) << opened.error();
    // The address is remembered to show that a sound file is not reopened or rebuilt:
    // settleRecords must leave this very object in place.
    RecordsDb* same = opened->db.get();
    const Status settled = settleRecords(*opened, file(), folder(), {});
    ASSERT_TRUE(settled) << settled.error();
    EXPECT_EQ(opened->db.get(), same);
    EXPECT_TRUE(opened->notice.empty());
    EXPECT_EQ(stored(*opened->db, "dulce_x"), "\"mía\"");
    for (const auto& entry : fs::directory_iterator(file().parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("registros-dañado-"));
}

// A backup's text as the program writes it, made at `ts` (milliseconds).
std::string backupText(std::int64_t ts, const std::string& theme) {
    // The theme is wrapped in escaped quotes because each value in data is itself JSON text. For
    // "buena" the entry is "\"buena\"", and that decodes to the quoted string that stored()
    // returns.
    return R"({"app":"varazivede","ver":1,"ts":)" + std::to_string(ts) + R"(,"data":{"dulce_x":"\")" + theme + R"(\""}})";
}

TEST_F(StartupTest, RecoveryTakesTheBackupWrittenLastByItsOwnStampNotByItsFileTime) {
    fs::create_directories(file().parent_path());
    writeRaw(file(), std::string(8192, 'z'));
    // Stamps are in milliseconds while the start's clock is in seconds, hence the factor of 1000.
    const std::int64_t at = std::int64_t{1797412200} * 1000;  // the start's clock
    // File times lie: an old backup touched into the future, a new one with an old file time.
    backup("zumi-reposteria-20261201-080000.json", backupText(at - 15 * 86400000LL, "vieja"), -72h);
    // Stamped ten minutes before the start (600000 ms) but with a file time 40 hours old. Going by
    // file time, the one stamped 15 days back and dated three days ahead would win.
    backup("zumi-reposteria-20261216-090000.json", backupText(at - 600000, "buena"), 40h);
    // Stamped days ahead: not believed while another can be read.
    backup("zumi-reposteria-20300101-000000.json", backupText(at + 5 * 86400000LL, "adelantada"), 1h);
    // Nested past the limit: not readable at all.
    backup("zumi-reposteria-20261216-091000.json",
           R"({"ts":)" + std::to_string(at) + R"(,"data":{"dulce_x":")" + std::string(1100, '[') + std::string(1100, ']') + R"("}})", 1h);
    // The nested backup is stamped at the very moment of the start, so it would beat "buena" if it
    // could be read. Its outer JSON is shallow; the 1100 levels of brackets sit in the text of the
    // value, so that text has to be checked as well.
    auto opened = start();
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(stored(*opened->db, "dulce_x"), "\"buena\"");
    EXPECT_NE(opened->notice.find((folder() / "zumi-reposteria-20261216-090000.json").string()), std::string::npos)
        << "the message names the file taken: " << opened->notice;
}

// The same stamp, five days ahead, that loses in the test above wins here, because the only other
// backup is cut short. Doubtful records are better than an empty start.
TEST_F(StartupTest, AStampFarAheadIsTakenOnlyWhenNothingElseCanBeRead) {
    fs::create_directories(file().parent_path());
    writeRaw(file(), std::string(8192, 'z'));
    const std::int64_t at = std::int64_t{1797412200} * 1000;
    backup("zumi-reposteria-20300101-000000.json", backupText(at + 5 * 86400000LL, "adelantada"), 1h);
    backup("zumi-reposteria-20261216-090000.json", "{cortada", 1h);
    auto opened = start();
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(stored(*opened->db, "dulce_x"), "\"adelantada\"");
}

TEST_F(StartupTest, AMissingFileWithBackupsIsRecoveredAndTheOwnerTold) {
    const std::int64_t at = std::int64_t{1797412200} * 1000;
    backup("zumi-reposteria-20261216-090000.json", backupText(at - 600000, "buena"), 1h);
    auto opened = start();
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(stored(*opened->db, "dulce_x"), "\"buena\"");
    EXPECT_NE(opened->notice.find("No se encontró el archivo de datos"), std::string::npos) << opened->notice;
    EXPECT_NE(opened->notice.find("zumi-reposteria-20261216-090000.json"), std::string::npos);
    EXPECT_TRUE(fs::exists(file()));

    // With backups none of which can be read, the owner is still told.
    opened->db.reset();
    // The database was closed first, so the file is removed with nothing holding it open and the
    // next start finds it truly missing.
    fs::remove(file());
    fs::remove(folder() / "zumi-reposteria-20261216-090000.json");
    backup("zumi-reposteria-20261216-100000.json", "{cortada", 1h);
    auto again = start();
    ASSERT_TRUE(again) << again.error();
    // The start succeeds with empty records, but unlike a new installation it must say so, since a
    // backup exists even if it cannot be read.
    EXPECT_NE(again->notice.find("sin datos"), std::string::npos) << again->notice;
}

TEST_F(StartupTest, WithoutABackupTheOwnerIsToldItStartedEmpty) {
    fs::create_directories(file().parent_path());
    // Begins like a SQLite header, but a space stands where the sixteenth byte must be zero, so
    // the file is still not a database. Matching the visible words alone would let it through.
    writeRaw(file(), "SQLite format 3 pero no");
    auto opened = start();
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_NE(opened->notice.find("sin datos"), std::string::npos);
}

TEST_F(StartupTest, AFolderThatCannotHoldTheFileIsAnErrorNotADeletion) {
    // A plain file sits where the folder for the records should go, so there is nowhere to create
    // them. start() must return an error with a message and leave that file's content as it was.
    writeRaw(scratch() / "app", "un archivo donde iría la carpeta");
    Result<OpenedRecords> refused = start();
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error().empty());
    EXPECT_EQ(readRaw(scratch() / "app"), "un archivo donde iría la carpeta");
}

}  // namespace
}  // namespace zumi::records
