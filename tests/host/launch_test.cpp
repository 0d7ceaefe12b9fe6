// The start's wiring without a window: the shell is played by this file, which defines the two
// functions a real shell provides, so launch() is tested as the shipped program calls it.
#include "launch.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "files/disk_names.h"
#include "temp_data_home.h"

namespace zumi {
namespace {

using json = nlohmann::json;

// What the shell under test does between prepare and close; it answers the exit status.
std::function<int(const ShellOptions&, const BridgeHandler&)> playedShell;

}  // namespace

// Defined outside the unnamed namespace so that launch() links to it. An empty playedShell would
// throw here, so each test assigns one before it calls launch().
int runShell(const ShellOptions& options, const BridgeHandler& handler) { return playedShell(options, handler); }

// Answers at once, without a dialog: a fixed name in the suggested folder, or nothing when no
// folder is given.
std::optional<std::filesystem::path> chooseSaveFile(const std::string&, const std::optional<std::filesystem::path>& folder) {
    return folder ? std::optional(*folder / "respaldo.json") : std::nullopt;
}

namespace {

class LaunchTest : public testing::TempDataHomeTest {
protected:
    // umask() can only be read by setting it, so the first call fetches the old value and the
    // second puts it back.
    void SetUp() override {
        TempDataHomeTest::SetUp();
#ifndef _WIN32
        // launch() keeps new files private for the whole process; the other tests expect the umask they had.
        umaskBefore_ = ::umask(022);
        ::umask(umaskBefore_);
#endif
    }
    void TearDown() override {
#ifndef _WIN32
        ::umask(umaskBefore_);
#endif
        // The played shells capture locals of their test by reference, so none may outlive it.
        playedShell = nullptr;
        TempDataHomeTest::TearDown();
    }

    // The folders depend only on the scratch folder, so two launches with the same options share
    // their records and backups.
    ShellOptions options() const {
        ShellOptions shell;
        shell.folders = foldersUnder(scratch() / "raiz");
        return shell;
    }
    static BridgeAnswer call(const BridgeHandler& handler, const std::string& cmd, const json& args) {
        return handler(json({{"cmd", cmd}, {"args", args}}).dump());
    }

#ifndef _WIN32
    mode_t umaskBefore_ = 022;
#endif
};

// The played shell goes through a whole run in order: refused requests, prepare, a change, a load,
// then closed. Its return value comes back from launch(), so the 101 for a failed prepare also
// fails the check for 0.
TEST_F(LaunchTest, TheShellGetsRecordsOnceItHoldsTheProfileAndABackupIsMadeAtClose) {
    const ShellOptions shell = options();
    bool beforePrepare = true;
    std::string loaded;
    playedShell = [&](const ShellOptions& given, const BridgeHandler& handler) {
        beforePrepare = !given.records("");
        EXPECT_FALSE(call(handler, "store_apply", json::object()).ok) << "no store before prepare";
        const Status prepared = given.prepare();
        if (!prepared) return 101;
        // The item travels as a string of JSON text inside the request, yet the load must give it
        // back as an object in the list.
        const json sale = {{"ops", {{{"op", "list"}, {"k", "dulce_ventas"}, {"items", {R"({"id":1,"ts":5})"}}}}}};
        const BridgeAnswer applied = call(handler, "store_apply", sale);
        EXPECT_TRUE(applied.ok) << applied.error;
        const Result<std::string> records = given.records("");
        EXPECT_TRUE(records) << records.error();
        if (records) loaded = *records;
        given.closed();
        return 0;
    };
    EXPECT_EQ(launch(shell), 0);
    EXPECT_TRUE(beforePrepare) << "the records source refuses until the profile is held";
    EXPECT_TRUE(std::filesystem::exists(shell.folders.appData / kRecordsFileName));
    // Stops here if the load failed, since parsing an empty text would throw and hide the reason.
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(json::parse(loaded)["v"]["dulce_ventas"], json::parse(R"([{"id":1,"ts":5}])"));
    const Result<std::vector<std::string>> written = files::BackupsFolder(shell.folders.backups).list();
    ASSERT_TRUE(written) << written.error();
    // Counts only names with the backup prefix, so another file in the folder would not upset the
    // figure.
    const auto backups = std::count_if(written->begin(), written->end(),
                                       [](const std::string& name) { return name.starts_with("zumi-reposteria-"); });
    EXPECT_EQ(backups, 1) << "the change made in the run is in a backup once the window closed";

    // The next run reads what the first wrote.
    playedShell = [&](const ShellOptions& given, const BridgeHandler&) {
        if (!given.prepare()) return 101;
        const Result<std::string> records = given.records("");
        // A failed load empties `loaded`, so the first run's text can't satisfy the checks below.
        loaded = records ? *records : std::string();
        return 0;
    };
    EXPECT_EQ(launch(shell), 0);
    ASSERT_FALSE(loaded.empty());
    // One sale, so the second start has neither lost it nor added it again.
    EXPECT_EQ(json::parse(loaded)["v"]["dulce_ventas"].size(), 1u);
}

TEST_F(LaunchTest, ARecordsFileThatCannotBeMadeStopsTheStartWithItsReason) {
    ShellOptions shell = options();
    // A file where the records' folder should be.
    std::filesystem::create_directories(shell.folders.appData.parent_path());
    // The parent folders are made first, so that this file is the only obstacle prepare meets.
    writeRaw(shell.folders.appData, "no soy una carpeta");
    std::string why;
    playedShell = [&](const ShellOptions& given, const BridgeHandler& handler) {
        const Status prepared = given.prepare();
        // If prepare succeeds after all, the 0 returned here fails the check for 101.
        if (prepared) return 0;
        why = prepared.error();
        // A failed prepare must leave the handler refusing requests, just as it does before
        // prepare.
        EXPECT_FALSE(call(handler, "store_load", json::object()).ok);
        return 101;
    };
    EXPECT_EQ(launch(shell), 101);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readRaw(shell.folders.appData), "no soy una carpeta") << "nothing is written over it";
}

}  // namespace
}  // namespace zumi
