/*
 * Sends JSON request texts through CommandDispatch and checks the answers, first with the backup
 * commands on a temporary data home and then on the CommandTable alone. A request is parsed, its
 * command looked up by name and its arguments checked before the handler does any work, and the
 * refusals are tested in that spirit: they must leave no trace on disk. The table tests fix which
 * names exist and what happens when one is added twice.
 */
#include "commands/command_dispatch.h"

#include "commands/bridge_commands.h"

#include <string>

#include <gtest/gtest.h>

#include "temp_data_home.h"
#include "answer_value.h"

namespace zumi {
using zumi::testing::valueOf;
namespace {

using testing::TempDataHomeTest;
namespace fs = std::filesystem;

// commands_ has to stay above dispatch_: members are built in the order they are declared, and the
// table is made from it.
class CommandDispatchTest : public TempDataHomeTest {
protected:
    BackupCommands commands_{backups()};
    CommandDispatch dispatch_{*bridgeCommands(commands_)};
};

struct RefusedRequest {
    std::string request;
    std::string error;
};

// Two kinds of refusal are told apart. A text that is not a valid request gets one general
// message, while a valid one with a bad command or argument gets a message naming it.
TEST_F(CommandDispatchTest, RefusesBadRequestsBeforeAnyCommandRuns) {
    const std::string invalid = "petición inválida";
    // A null argument counts as missing, but a number, object or list counts as the wrong type. An
    // empty cmd is an unknown command, whereas a missing or numeric cmd makes the whole request
    // invalid. With both arguments missing, "name" is the one reported.
    const RefusedRequest cases[] = {
        {R"({"cmd":"backup_rename","args":{}})", "comando desconocido: backup_rename"},
        {R"({"cmd":"","args":{}})", "comando desconocido: "},
        {R"({"cmd":"backup_write"})", R"(backup_write: falta el argumento "name")"},
        {R"({"cmd":"backup_write","args":{"contents":"x"}})", R"(backup_write: falta el argumento "name")"},
        {R"({"cmd":"backup_write","args":{"name":"a.json"}})", R"(backup_write: falta el argumento "contents")"},
        {R"({"cmd":"backup_write","args":{"name":"a.json","contents":5}})",
         R"(backup_write: el argumento "contents" debe ser texto)"},
        {R"({"cmd":"backup_write","args":{"name":{},"contents":"x"}})",
         R"(backup_write: el argumento "name" debe ser texto)"},
        {R"({"cmd":"backup_read","args":{"name":null}})", R"(backup_read: falta el argumento "name")"},
        {R"({"cmd":"backup_delete","args":{}})", R"(backup_delete: falta el argumento "name")"},
        {R"({"cmd":"backup_delete","args":{"name":["a.json"]}})",
         R"(backup_delete: el argumento "name" debe ser texto)"},
        {"", invalid},
        {"{", invalid},
        {"backup_list", invalid},
        {"[]", invalid},
        {R"({"args":{}})", invalid},
        {R"({"cmd":5})", invalid},
        {R"({"cmd":"backup_list","args":[]})", invalid},
        {R"({"cmd":"backup_list","args":"x"})", invalid},
        {"{\"cmd\":\"backup_list\",\"args\":{\"x\":\"\xFF\"}}", invalid},  // not UTF-8
    };
    for (const RefusedRequest& c : cases) {
        const BridgeAnswer result = dispatch_.dispatch(c.request);
        EXPECT_FALSE(result.ok) << c.request;
        EXPECT_EQ(result.error, c.error) << c.request;
    }
    // The folder does not exist at the start and a write would create it, so its absence shows
    // that no file was written.
    EXPECT_FALSE(fs::exists(dataHome())) << "a refused request must not reach the commands";
}

// The steps depend on each other: each one works on the file that the first one wrote.
TEST_F(CommandDispatchTest, RoundTripThroughAllFourCommands) {
    BridgeAnswer result = dispatch_.dispatch(
        R"({"cmd":"backup_write","args":{"name":"copia 1.json","contents":"{\"a\":\"\u00f1\"}\r\n"}})");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(valueOf(result).is_null());
    // The space in "copia 1.json" is dropped, so the later steps ask for copia1.json. The JSON
    // escapes are decoded before writing, and \r\n reaches the disk unchanged.
    EXPECT_EQ(readRaw(backupsFolder() / "copia1.json"), "{\"a\":\"ñ\"}\r\n");

    result = dispatch_.dispatch(R"({"cmd":"backup_read","args":{"name":"copia1.json"}})");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(valueOf(result), "{\"a\":\"ñ\"}\r\n");

    // Sent without args here and with an empty object at the end; both are valid for a command
    // that takes none.
    result = dispatch_.dispatch(R"({"cmd":"backup_list"})");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(valueOf(result), nlohmann::json::array({"copia1.json"}));

    // The extra argument "sobra" is ignored and does not cause a refusal.
    result = dispatch_.dispatch(R"({"cmd":"backup_delete","args":{"name":"copia1.json","sobra":1}})");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(valueOf(result).is_null());

    result = dispatch_.dispatch(R"({"cmd":"backup_list","args":{}})");
    ASSERT_TRUE(result.ok) << result.error;
    // With no backups left the answer is an empty list, not null.
    EXPECT_EQ(valueOf(result), nlohmann::json::array());
}

// A failure inside a command comes back as an answer with ok false. The text for a missing file is
// only required not to be empty, so its wording is not fixed here.
TEST_F(CommandDispatchTest, PassesCommandFailuresOn) {
    const BridgeAnswer invalidName = dispatch_.dispatch(R"({"cmd":"backup_read","args":{"name":"../x"}})");
    EXPECT_FALSE(invalidName.ok);
    EXPECT_EQ(invalidName.error, "nombre de copia invalido");

    const BridgeAnswer missing = dispatch_.dispatch(R"({"cmd":"backup_read","args":{"name":"no-esta.json"}})");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}

}  // namespace
}  // namespace zumi

namespace zumi {
namespace {

// The handlers answer with different texts, so calling the one that is found shows which of them
// was kept.
TEST(CommandTableTest, RefusesASecondHandlerForANameAndKeepsTheFirst) {
    CommandTable table;
    ASSERT_TRUE(table.add("eco", [](const Arguments&) { return BridgeAnswer::text("primero"); }));
    const Status again = table.add("eco", [](const Arguments&) { return BridgeAnswer::text("segundo"); });
    EXPECT_FALSE(again);
    EXPECT_EQ(again.error(), "comando repetido: eco");
    // Must stop the test on null, because the handler is called through this pointer below.
    ASSERT_NE(table.find("eco"), nullptr);
    const nlohmann::json none = nlohmann::json::object();
    EXPECT_EQ(valueOf((*table.find("eco"))(Arguments("eco", none))), "primero");
    EXPECT_EQ(table.find("otro"), nullptr);
}

TEST(CommandTableTest, EveryBridgeCommandIsRegisteredOnce) {
    BackupCommands backups{files::BackupsFolder(std::nullopt)};
    const Result<CommandTable> table = bridgeCommands(backups);
    ASSERT_TRUE(table) << table.error();
    // Names are expected in alphabetical order. A new bridge command has to be added here at its
    // place, or this test fails. The store commands are registered even though no records are
    // passed in.
    const std::vector<std::string> expected = {"backup_delete", "backup_list",   "backup_read",  "backup_write",
                                               "store_apply",   "store_backup",  "store_export", "store_import",
                                               "store_load",    "store_range",   "store_restore"};
    EXPECT_EQ(table->names(), expected);
}

TEST(CommandTableTest, StoreCommandsWithoutRecordsAnswerAsUnknown) {
    BackupCommands backups{files::BackupsFolder(std::nullopt)};
    // The second argument supplies the records; here it gives a null pointer. The store names stay
    // in the table, so the refusal has to come when the command is called.
    Result<CommandTable> table = bridgeCommands(backups, [] { return nullptr; });
    ASSERT_TRUE(table) << table.error();
    CommandDispatch dispatch(std::move(*table));
    const BridgeAnswer result = dispatch.dispatch(R"({"cmd":"store_load","args":{}})");
    EXPECT_FALSE(result.ok);
    // The same wording as for a name that does not exist, so a caller sees no difference between
    // the two.
    EXPECT_EQ(result.error, "comando desconocido: store_load");
}

}  // namespace
}  // namespace zumi
