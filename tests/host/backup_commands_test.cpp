/*
 * Checks the backup commands against a real folder tree in a temporary data home. Tests call
 * BackupCommands, read its answer through valueOf, and then look at the disk directly with the
 * fixture's helpers, so that an answer and its effect are verified separately. A shared list of
 * command calls covers the rules common to them, such as creating the folder and failing with a
 * text. A derived fixture, built for systems other than Windows, plants links and FIFOs under a
 * backup's name to show that commands act on the entry and leave its target alone.
 */
#include "commands/backup_commands.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/name_cleaning.h"
#include "files/file_ops.h"
#include "temp_data_home.h"
#include "answer_value.h"

namespace zumi {
using zumi::testing::valueOf;
namespace {

using testing::TempDataHomeTest;
namespace fs = std::filesystem;

// A command call with a label for failure messages. The target object is a parameter, so the same
// list runs against the fixture's commands and against ones without a data home.
struct NamedCommand {
    const char* label;
    std::function<BridgeAnswer(BackupCommands&)> run;
};

// One call of each command, with a valid name where a name is needed.
std::vector<NamedCommand> everyCommand() {
    return {
        {"write", [](BackupCommands& c) { return c.write("a.json", "{}"); }},
        {"read", [](BackupCommands& c) { return c.read("a.json"); }},
        {"list", [](BackupCommands& c) { return c.list(); }},
        {"remove", [](BackupCommands& c) { return c.remove("a.json"); }},
    };
}

class BackupCommandsTest : public TempDataHomeTest {
protected:
    // One object serves the whole test, even when the test deletes the folders beneath it, so the
    // commands have to cope with a tree that vanishes between calls.
    BackupCommands commands_{backups()};
};

// --- The backups folder ---------------------------------------------------

TEST_F(BackupCommandsTest, EveryCommandFirstCreatesTheWholeFolderTree) {
    for (const NamedCommand& command : everyCommand()) {
        // Wiped before each command, not once: otherwise the first command would create the tree
        // and hide a later one that does not. The answer is ignored, since reading a missing
        // a.json fails although the folder gets made.
        fs::remove_all(dataHome());
        command.run(commands_);
        EXPECT_TRUE(fs::is_directory(backupsFolder())) << command.label;
    }
}

TEST_F(BackupCommandsTest, UnknownDataHomeFailsEveryCommand) {
    // With no data home there is no path to try, and the exact text "unknown path" is expected,
    // even from list, which takes no name.
    BackupCommands homeless{files::BackupsFolder(std::nullopt)};
    for (const NamedCommand& command : everyCommand()) {
        const BridgeAnswer result = command.run(homeless);
        EXPECT_FALSE(result.ok) << command.label;
        EXPECT_EQ(result.error, "unknown path") << command.label;
    }
}

TEST_F(BackupCommandsTest, FolderThatCannotBeCreatedFailsEveryCommandWithAnErrorText) {
    struct Obstacle {
        const char* label;
        fs::path regularFile;  // stands where a folder is needed
    };
    const Obstacle obstacles[] = {
        {"data home is a file", dataHome()},
        {"copias is a file", backupsFolder()},
    };
    // Each round puts a regular file where a folder must be. The first blocks the data home
    // itself; the second blocks only the last level, so the parents exist. remove_all also clears
    // the file left by the round before.
    for (const Obstacle& obstacle : obstacles) {
        fs::remove_all(dataHome());
        fs::create_directories(obstacle.regularFile.parent_path());
        writeRaw(obstacle.regularFile, "no soy una carpeta");
        for (const NamedCommand& command : everyCommand()) {
            const BridgeAnswer result = command.run(commands_);
            EXPECT_FALSE(result.ok) << obstacle.label << " / " << command.label;
            EXPECT_FALSE(result.error.empty()) << obstacle.label << " / " << command.label;
            // The location is known here and only its creation fails, so the answer must be told
            // apart from the missing data home.
            EXPECT_NE(result.error, "unknown path") << obstacle.label << " / " << command.label;
        }
        // The file in the way must survive: no command may clear it to make room for the folder.
        EXPECT_EQ(readRaw(obstacle.regularFile), "no soy una carpeta") << obstacle.label;
    }
}

// --- Names ----------------------------------------------------------------

TEST_F(BackupCommandsTest, InvalidNamesFailAndTouchNoFile) {
    // These are refused outright, not repaired. Compare "a/b.json" in the next test, which loses
    // its slash and is accepted, with "../x.json" here, which is not.
    const char* const names[] = {"", "...", ".json", "../x.json", "ñ"};
    for (const char* name : names) {
        const BridgeAnswer results[] = {commands_.write(name, "x"), commands_.read(name), commands_.remove(name)};
        for (const BridgeAnswer& result : results) {
            EXPECT_FALSE(result.ok) << name;
            EXPECT_EQ(result.error, kInvalidBackupName) << name;
        }
    }
    EXPECT_TRUE(entryNames(backupsFolder()).empty());
    // Looks one level above the backups folder, where "../x.json" would have landed if it had been
    // used as a path.
    EXPECT_EQ(entryNames(dataHome() / "com.zumi.varazivede"), std::set<std::string>{"copias"});
}

// Three spellings, with a slash, a backslash and a colon, must all clean to ab.json. Write, read
// and remove therefore have to apply the same cleaning, or a file stored by one could not be found
// by the others.
TEST_F(BackupCommandsTest, CleanedNameDenotesAFileDirectlyInTheFolder) {
    ASSERT_TRUE(commands_.write("a/b.json", "uno").ok);
    EXPECT_EQ(entryNames(backupsFolder()), std::set<std::string>{"ab.json"});

    const BridgeAnswer read = commands_.read("a\\b.json");
    ASSERT_TRUE(read.ok) << read.error;
    // "uno" is not valid JSON, so this also needs the answer to be marked as text; otherwise
    // valueOf would try to parse it and throw.
    EXPECT_EQ(valueOf(read), "uno");

    EXPECT_TRUE(commands_.remove("a:b.json").ok);
    EXPECT_TRUE(entryNames(backupsFolder()).empty());
}

// --- write / read -----------------------------------------------------------

TEST_F(BackupCommandsTest, WriteStoresBytesExactlyAndReadReturnsThem) {
    // The explicit length in the NUL case matters: built from the bare literal, the string would
    // end at "a". The largest case is 300 * 1024 bytes plus the two of "ñ", 307202 in all, and
    // puts a multi-byte character at the very end. The rounds share one name, so each write after
    // the first also replaces the previous content.
    struct Content {
        const char* label;
        std::string bytes;
    };
    const Content contents[] = {
        {"empty", ""},
        {"json", R"({"ventas":[1,2,3]})"},
        {"CRLF and LF kept", "línea 1\r\nlínea 2\n"},
        {"no BOM added, given BOM kept", "\xEF\xBB\xBF{}"},
        {"embedded NUL", std::string("a\0b", 3)},
        {"larger than one buffer", std::string(300 * 1024, 'x') + "ñ"},
    };
    for (const Content& content : contents) {
        const BridgeAnswer written = commands_.write("copia.json", content.bytes);
        // Success is asserted before the value, because valueOf gives null for a failed answer too
        // and the null check alone would pass.
        ASSERT_TRUE(written.ok) << content.label << ": " << written.error;
        EXPECT_TRUE(valueOf(written).is_null()) << content.label;
        EXPECT_EQ(readRaw(backupsFolder() / "copia.json"), content.bytes) << content.label;

        const BridgeAnswer read = commands_.read("copia.json");
        ASSERT_TRUE(read.ok) << content.label << ": " << read.error;
        EXPECT_EQ(valueOf(read), content.bytes) << content.label;
    }
}

// The second text is shorter on purpose. Writing 5 bytes over the old 24 without truncating would
// leave "cortaopia bastante larga".
TEST_F(BackupCommandsTest, SecondWriteReplacesTheWholeContent) {
    ASSERT_TRUE(commands_.write("copia.json", "una copia bastante larga").ok);
    ASSERT_TRUE(commands_.write("copia.json", "corta").ok);
    EXPECT_EQ(readRaw(backupsFolder() / "copia.json"), "corta");
}

// Covers a new name and a replaced one. entryNames includes names that begin with a dot, so a
// forgotten temporary would show up here.
TEST_F(BackupCommandsTest, WritesLeaveNoTemporaryBehind) {
    ASSERT_TRUE(commands_.write("a.json", "1").ok);
    ASSERT_TRUE(commands_.write("a.json", "2").ok);
    ASSERT_TRUE(commands_.write("b.json", "3").ok);
    EXPECT_EQ(entryNames(backupsFolder()), (std::set<std::string>{"a.json", "b.json"}));
}

#ifndef _WIN32  // links planted by the test are Linux's
// Only a regular file with the .zumi-tmp- prefix may go. The others each miss one condition:
// .oculto is hidden but lacks the prefix, while the folder and the link have the prefix but are
// not regular files.
TEST_F(BackupCommandsTest, LeftoversOfAKilledWriteGoAndNothingElseDoes) {
    ASSERT_TRUE(commands_.write("zumi-reposteria-20261215-101500.json", "{}").ok);
    writeRaw(backupsFolder() / ".zumi-tmp-a1B2c3", "medio respaldo");
    writeRaw(backupsFolder() / ".oculto", "del usuario");
    writeRaw(backupsFolder() / "notas.txt", "del usuario");
    fs::create_directories(backupsFolder() / ".zumi-tmp-carpeta");
    fs::create_symlink(backupsFolder() / "notas.txt", backupsFolder() / ".zumi-tmp-enlace");

    commands_.removeLeftovers();
    EXPECT_EQ(entryNames(backupsFolder()),
              (std::set<std::string>{"zumi-reposteria-20261215-101500.json", ".oculto", "notas.txt", ".zumi-tmp-carpeta",
                                     ".zumi-tmp-enlace"}));
    // The planted link points at this file, so its content shows that the cleanup did not act
    // through the link.
    EXPECT_EQ(readRaw(backupsFolder() / "notas.txt"), "del usuario");
}

#endif

// The third argument of write names a shelf, a subfolder of the backups folder, and
// removeLeftovers has to look inside it as well.
TEST_F(BackupCommandsTest, LeftoversInAShelfGoToo) {
    ASSERT_TRUE(commands_.write("zumi-reposteria-20261215-101500.json", "{}", "historial").ok);
    writeRaw(backupsFolder() / "historial" / ".zumi-tmp-a1B2c3", "medio respaldo");
    writeRaw(backupsFolder() / "historial" / "notas.txt", "del usuario");
    commands_.removeLeftovers();
    EXPECT_EQ(entryNames(backupsFolder() / "historial"),
              (std::set<std::string>{"zumi-reposteria-20261215-101500.json", "notas.txt"}));
    // Separators in a shelf's name are refused, unlike those in a file's name, which are dropped
    // by cleaning.
    EXPECT_FALSE(commands_.write("x.json", "{}", "../fuera").ok) << "a shelf is one plain name";
    EXPECT_FALSE(commands_.list("a/b").ok);
}

// A folder already holds the name, so the new content cannot take its place. The failure must also
// remove whatever temporary the write had made, which is why the folder listing is compared whole.
TEST_F(BackupCommandsTest, WriteOverASubfolderFailsAndLeavesItAndNoTemporary) {
    fs::create_directories(backupsFolder() / "sub");
    writeRaw(backupsFolder() / "sub" / "dentro.txt", "intacto");

    const BridgeAnswer result = commands_.write("sub", "x");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(entryNames(backupsFolder()), std::set<std::string>{"sub"});
    EXPECT_EQ(readRaw(backupsFolder() / "sub" / "dentro.txt"), "intacto");
}

#ifndef _WIN32  // a file size limit is Linux's
// Lowers the file size limit so that writes past it fail with EFBIG (even for root),
// restoring it and the default SIGXFSZ handling afterwards.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process and a write would never get to return its error. Only the soft limit changes, so the
    // destructor can raise it again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back up before the old handler returns, so no write can meet the low limit
    // with the default action in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, savedHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t savedHandler_;
};

TEST_F(BackupCommandsTest, WriteFailingMidwayKeepsThePreviousFileWhole) {
    ASSERT_TRUE(commands_.write("copia.json", "la copia anterior").ok);

    BridgeAnswer result;
    {
        // The limit holds for the whole process, so the braces keep it around this one call. Of
        // the 65536 bytes only the first 4096 fit, which makes the write fail partway and not at
        // its start.
        FileSizeLimit limit(4096);
        result = commands_.write("copia.json", std::string(64 * 1024, 'n'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // The old copy survives only if the new content is completed elsewhere before it takes the
    // name; writing in place would have destroyed it by now.
    EXPECT_EQ(readRaw(backupsFolder() / "copia.json"), "la copia anterior");
    EXPECT_EQ(entryNames(backupsFolder()), std::set<std::string>{"copia.json"});
}

#endif

// Besides a missing file and a folder, read must refuse content that is not valid UTF-8. FF occurs
// in no sequence, C0 AF is an overlong form of "/", ED A0 80 encodes the surrogate U+D800, and E2
// 82 stops one byte short of a three-byte character.
TEST_F(BackupCommandsTest, ReadFailsWithAnErrorText) {
    fs::create_directories(backupsFolder() / "sub");
    struct BadFile {
        const char* label;
        std::optional<std::string> bytes;  // nullopt: no such file
    };
    const BadFile files[] = {
        {"missing", std::nullopt},
        {"byte FF", "{\xFF}"},
        {"overlong", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"truncated sequence", "ok\xE2\x82"},
    };
    for (const BadFile& file : files) {
        const fs::path path = backupsFolder() / "mala.json";
        // Clears the file of the round before, so that the case without bytes really finds
        // nothing.
        fs::remove(path);
        if (file.bytes) writeRaw(path, *file.bytes);
        const BridgeAnswer result = commands_.read("mala.json");
        EXPECT_FALSE(result.ok) << file.label;
        EXPECT_FALSE(result.error.empty()) << file.label;
    }
    const BridgeAnswer subfolder = commands_.read("sub");
    EXPECT_FALSE(subfolder.ok);
    EXPECT_FALSE(subfolder.error.empty());
}

// --- list -------------------------------------------------------------------

TEST_F(BackupCommandsTest, ListAnswersEveryEntrySortedByBytes) {
    // The list is not limited to backups: folders, hidden files and other extensions appear too.
    // Order follows the UTF-8 bytes, so "." (2E) comes before "B" (42), "B" before "a" (61), and
    // "ñ" (C3 B1) after every ASCII name.
    fs::create_directories(backupsFolder() / "sub");
    for (const char* name : {"b.json", "a.json", "ñ.txt", "pastel 🎂.json", "notas.txt", ".oculto",
                             "zumi-reposteria-20260101-093000.json"}) {
        writeRaw(backupsFolder() / files::fromUtf8(name), "x");
    }
#ifdef _WIN32
    // Names are UTF-16 there, and B.json is b.json.
    const nlohmann::json expected = {".oculto", "a.json", "b.json", "notas.txt", "pastel 🎂.json", "sub",
                                     "zumi-reposteria-20260101-093000.json", "ñ.txt"};
#else
    writeRaw(backupsFolder() / "B.json", "x");
    writeRaw(backupsFolder() / "\xFF.json", "not valid UTF-8 as a name");  // cannot become text: skipped
    const nlohmann::json expected = {".oculto", "B.json", "a.json", "b.json", "notas.txt", "pastel 🎂.json", "sub",
                                     "zumi-reposteria-20260101-093000.json", "ñ.txt"};
#endif

    const BridgeAnswer result = commands_.list();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(valueOf(result), expected);
}

// The answer must be an empty array and not null, which the comparison tells apart.
TEST_F(BackupCommandsTest, ListOfAnEmptyFolderIsAnEmptyArray) {
    const BridgeAnswer result = commands_.list();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(valueOf(result), nlohmann::json::array());
}

// --- remove -----------------------------------------------------------------

TEST_F(BackupCommandsTest, RemoveDeletesTheFileAndAnswersNull) {
    // The second file is there to show that removal touches only the name given.
    ASSERT_TRUE(commands_.write("a.json", "1").ok);
    ASSERT_TRUE(commands_.write("b.json", "2").ok);
    const BridgeAnswer result = commands_.remove("a.json");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(valueOf(result).is_null());
    EXPECT_EQ(entryNames(backupsFolder()), std::set<std::string>{"b.json"});
}

// Removing is repeatable: a name that is already gone counts as success, with the same null answer
// as a real removal.
TEST_F(BackupCommandsTest, RemovingAMissingNameAnswersNull) {
    const BridgeAnswer result = commands_.remove("nunca-existio.json");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(valueOf(result).is_null());
}

// The empty folder is the telling case, since a general remove call such as fs::remove deletes
// empty folders. The full one would resist that anyway.
TEST_F(BackupCommandsTest, RemovingASubfolderFailsAndKeepsIt) {
    fs::create_directories(backupsFolder() / "vacia");
    fs::create_directories(backupsFolder() / "llena");
    writeRaw(backupsFolder() / "llena" / "dentro.txt", "x");
    for (const char* name : {"vacia", "llena"}) {
        const BridgeAnswer result = commands_.remove(name);
        EXPECT_FALSE(result.ok) << name;
        EXPECT_FALSE(result.error.empty()) << name;
        EXPECT_TRUE(fs::is_directory(backupsFolder() / name)) << name;
    }
}

#ifndef _WIN32  // links and FIFOs planted by the tests are Linux's
// --- Entries that are not plain files ----------------------------------------

class BackupOddEntriesTest : public BackupCommandsTest {
protected:
    static constexpr const char* kName = "zumi-reposteria-20260101-093000.json";

    struct OddEntry {
        const char* label;
        // Receives the fixture because oddEntries is static and the links need its paths.
        std::function<void(BackupOddEntriesTest&, const fs::path& entry)> make;
    };

    fs::path entry() const { return backupsFolder() / kName; }
    // A file of the user's outside the backups folder, which no command may read or touch.
    fs::path outside() const { return scratch() / "afuera.json"; }

    // Each kind of entry a local user could plant under a backup's name.
    static std::vector<OddEntry> oddEntries() {
        // The ASSERT in the FIFO case leaves only its lambda, not the test that called plant,
        // though the failure is still recorded.
        return {
            {"link to a file outside the folder",
             [](BackupOddEntriesTest& t, const fs::path& e) { fs::create_symlink(t.outside(), e); }},
            {"dangling link",
             [](BackupOddEntriesTest& t, const fs::path& e) { fs::create_symlink(t.scratch() / "no-existe.json", e); }},
            {"FIFO", [](BackupOddEntriesTest&, const fs::path& e) { ASSERT_EQ(::mkfifo(e.c_str(), 0600), 0); }},
        };
    }

    void SetUp() override {
        BackupCommandsTest::SetUp();
        // Known content that the tests compare afterwards to prove the file was not changed.
        writeRaw(outside(), R"({"secreto":true})");
    }

    // Replaces whatever the previous round left under the name. fs::remove takes away a link
    // itself, never its target, and the error code keeps it from throwing. The folder is made
    // before the entry, since nothing may have created it yet.
    void plant(const OddEntry& odd) {
        std::error_code ignored;
        fs::remove(entry(), ignored);
        fs::create_directories(backupsFolder());
        odd.make(*this, entry());
    }

    // lstat does not follow links, so a dangling link counts as present. fs::exists would report
    // it as absent, and a removal that did nothing would pass.
    static bool entryExists(const fs::path& path) {
        struct stat status {};
        return ::lstat(path.c_str(), &status) == 0;
    }
};

TEST_F(BackupOddEntriesTest, ReadAnswersOnlyRegularFilesAndNeverWaits) {
    for (const OddEntry& odd : oddEntries()) {
        plant(odd);
        // Runs on its own thread because opening a FIFO for reading normally blocks until a writer
        // appears, and the test must be able to notice that.
        auto reading = std::async(std::launch::async, [this] { return commands_.read(kName); });
        // Only a guard against hanging the suite: a read that waits for a writer is released here.
        if (reading.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
            // Opening the other end lets a blocked reader go on, and closing it gives that reader
            // end of file, so get() below can return. O_NONBLOCK makes this open fail at once when
            // nobody is reading, hence the check.
            const int writer = ::open(entry().c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            ADD_FAILURE() << odd.label << ": read waited for a writer";
        }
        const BridgeAnswer result = reading.get();
        EXPECT_FALSE(result.ok) << odd.label << " answered " << valueOf(result);
        EXPECT_FALSE(result.error.empty()) << odd.label;
    }
    EXPECT_EQ(readRaw(outside()), R"({"secreto":true})");
}

// Unlike read, remove succeeds on each of these entries, the FIFO and the dangling link included,
// so the owner can clear such a name through the program.
TEST_F(BackupOddEntriesTest, RemoveDeletesTheEntryItselfNeverALinksTarget) {
    for (const OddEntry& odd : oddEntries()) {
        plant(odd);
        const BridgeAnswer result = commands_.remove(kName);
        ASSERT_TRUE(result.ok) << odd.label << ": " << result.error;
        EXPECT_TRUE(valueOf(result).is_null()) << odd.label;
        EXPECT_FALSE(entryExists(entry())) << odd.label;
        EXPECT_EQ(readRaw(outside()), R"({"secreto":true})") << odd.label;
    }
}

TEST_F(BackupOddEntriesTest, WriteReplacesALinkAtTheNameAndNeverWritesThroughIt) {
    for (const OddEntry& odd : oddEntries()) {
        plant(odd);
        const BridgeAnswer result = commands_.write(kName, "copia nueva");
        ASSERT_TRUE(result.ok) << odd.label << ": " << result.error;
        // symlink_status looks at the entry itself; a plain status would follow a surviving link
        // and could report its target as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry()))) << odd.label;
        EXPECT_EQ(readRaw(entry()), "copia nueva") << odd.label;
        EXPECT_EQ(readRaw(outside()), R"({"secreto":true})") << odd.label;
        // Writing through the dangling link would have created its target, so the target's absence
        // shows that the link was replaced.
        EXPECT_FALSE(entryExists(scratch() / "no-existe.json")) << odd.label;
    }
}

#endif

}  // namespace
}  // namespace zumi
