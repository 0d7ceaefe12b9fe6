// `zumi --olvide-la-clave`: the PIN goes, every other record stays, a backup comes first, and
// nothing happens without a yes or while the program runs.

#include <algorithm>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/paths.h"
#include "app/instance_lock.h"
#include "forgotten_pin.h"
#include "files/disk_names.h"
#include "records/backup_maker.h"
#include "records/records_db.h"
#include "records/restore_points.h"
#include "records/startup.h"
#include "temp_data_home.h"

namespace zumi::testing {
namespace {

class ForgottenPinTest : public TempDataHomeTest {
protected:
    // Everything lives under the test's scratch folder, so the real records are never opened.
    AppFolders folders() const { return foldersUnder(scratch()); }

    // Stores a PIN, a list and a single value, so that a loss of either kind of record would show.
    // The database closes when the function ends, before forgetPin opens the same file.
    void seed() {
        fs::create_directories(folders().appData);
        auto opened = records::RecordsDb::open(recordsFile(), {});
        ASSERT_TRUE(opened) << opened.error();
        auto& db = *opened;
        ASSERT_TRUE(db->importTexts({{"dulce_pin", "sha256:abc"},
                                      {"dulce_ventas", R"([{"id":1,"total":5}])"},
                                      {"dulce_perfil", R"({"nombre":"Dulce"})"}},
                                     false));
    }

    fs::path recordsFile() const { return folders().appData / kRecordsFileName; }

    // Every stored key and text, lists as their JSON text.
    std::string stored() {
        auto opened = records::RecordsDb::open(recordsFile(), {});
        // A gtest ASSERT can't be used in a function that returns a value, so the failure is noted
        // here and the function leaves by hand.
        EXPECT_TRUE(opened) << opened.error();
        if (!opened) return {};
        auto& db = *opened;
        std::string all;
        records::EntryVisitor v;
        // A single value is written as key=text; and a list as key=[item,item]; so two snapshots
        // are equal only if keys, texts and order are.
        v.value = [&](std::string_view k, records::Kind, std::string_view t) { all += std::string(k) + "=" + std::string(t) + ";"; };
        v.listBegin = [&](std::string_view k) { all += std::string(k) + "=["; };
        v.listItem = [&](std::string_view i, bool first) { all += (first ? "" : ",") + std::string(i); };
        v.listEnd = [&] { all += "];"; };
        EXPECT_TRUE(db->visit(v));
        return all;
    }

    // Plays the terminal: `typed` is what the user enters, and `said` receives everything printed,
    // also when the status is an error.
    int run(const std::string& typed, std::string& said) {
        std::istringstream in(typed);
        std::ostringstream out;
        const int status = forgetPin(folders(), in, out);
        said = out.str();
        return status;
    }
};

TEST_F(ForgottenPinTest, AYesClearsOnlyThePinAfterABackupHoldingIt) {
    seed();
    const std::string before = stored();
    std::string said;
    EXPECT_EQ(run("si\n", said), 0) << said;
    const std::string after = stored();
    EXPECT_EQ(after.find("dulce_pin"), std::string::npos) << after;
    EXPECT_EQ(after, "dulce_ventas=[{\"id\":1,\"total\":5}];dulce_perfil={\"nombre\":\"Dulce\"};");
    // Proves that the PIN was there before; without this, its absence afterwards would mean
    // nothing.
    EXPECT_NE(before.find("dulce_pin=sha256:abc"), std::string::npos);

    const auto names = records::backupFilesNewestFirst(folders().appData / "copias");
    // Exactly one backup, and a stop if there is none, because its name is read below.
    ASSERT_EQ(names.size(), 1u);
    const auto bytes = records::readBackupFile(folders().appData / "copias" / names[0]);
    ASSERT_TRUE(bytes);
    const auto backup = records::readBackupRecords(folders().appData / "copias", *bytes);
    ASSERT_TRUE(backup) << backup.error();
    // The backup still holds the PIN with its text, so it was taken before the PIN was cleared.
    EXPECT_NE(std::find(backup->entries.begin(), backup->entries.end(),
                        std::pair<std::string, std::string>("dulce_pin", "sha256:abc")),
              backup->entries.end());
    // The user is told the name of the backup, which is needed to find it again.
    EXPECT_NE(said.find(names[0]), std::string::npos) << said;
}

TEST_F(ForgottenPinTest, AnythingButYesChangesNothing) {
    // The empty text is input that ends without a line, unlike "\n", which is an empty line. Both
    // count as a no, and declining is not an error, so the status stays 0.
    for (const char* typed : {"no\n", "\n", "", "quizas\n"}) {
        seed();
        const std::string before = stored();
        std::string said;
        EXPECT_EQ(run(typed, said), 0) << typed;
        EXPECT_EQ(stored(), before) << typed;
        EXPECT_NE(said.find("No se borró nada."), std::string::npos) << said;
        // The backup is made only after a yes, so a refusal leaves no file behind.
        EXPECT_TRUE(records::backupFilesNewestFirst(folders().appData / "copias").empty()) << typed;
    }
}

TEST_F(ForgottenPinTest, RefusesWhileTheProgramRuns) {
    seed();
    // The running program's lock: the same on Linux and Windows.
    auto running = InstanceLock::acquire(folders().instanceLock);
    ASSERT_TRUE(running) << running.error();
    // Checked apart from the error above, because a successful result can still hold a null
    // pointer. The lock is held until the test ends.
    ASSERT_NE(*running, nullptr);
    const std::string before = stored();
    std::string said;
    // Even a typed yes is not enough while the lock is held, and here the status is 1.
    EXPECT_EQ(run("si\n", said), 1);
    EXPECT_NE(said.find("ZUMI está abierto"), std::string::npos) << said;
    EXPECT_EQ(stored(), before);
}

TEST_F(ForgottenPinTest, WithoutAStoredPinSaysSoAndAsksNothing) {
    // No seed() here, so there is no records file at all; this must end with a message and status
    // 0, not with an error.
    std::string said;
    EXPECT_EQ(run("", said), 0);
    EXPECT_NE(said.find("No hay clave de dueño guardada"), std::string::npos) << said;
}

}  // namespace
}  // namespace zumi::testing
