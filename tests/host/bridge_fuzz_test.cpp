// Campaign "names and the bridge" at the host's door. Random bytes as backup names: what
// the cleaning keeps always names a plain file directly in the backups folder. Every bridge
// command called with missing, non-text, oversized and deeply nested arguments: the answer
// is a failure, the host lives on, and neither the records nor the backups folder change.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/command_dispatch.h"
#include "files/name_cleaning.h"
#include "files/utf8.h"
#include "fuzz_campaign.h"
#include "commands/store_commands.h"
#include "host_stack_fixture.h"

namespace zumi::records {
namespace {

using json = nlohmann::json;
using testing::Chance;
namespace fs = std::filesystem;

constexpr std::string_view kFault = "names and the bridge";

// What the cleaning must never give: a name that leaves the folder, hides, or is no text.
std::string nameFault(const fs::path& folder, const Result<std::string>& cleaned) {
    if (!cleaned) return "";
    const std::string& name = *cleaned;
    if (name.empty()) return "empty";
    if (name.front() == '.') return "starts with a dot";
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) return "a separator or NUL";
    if (!isValidUtf8(name)) return "not UTF-8";
    const fs::path target = (folder / name).lexically_normal();
    if (target.parent_path() != folder || target.filename() != name) return "outside the folder";
    return "";
}

// Random bytes, with the characters that matter for paths mixed in more often than chance.
std::string randomName(Chance& chance) {
    using namespace std::string_view_literals;
    static const std::string_view kPieces[] = {".."sv, "."sv, "/"sv, "\\"sv, "\0"sv, "~"sv, ":"sv, "%2e%2e"sv, "\xC0\xAE"sv,
                                               "\xE2\x80\xA4"sv, "..\\"sv, "/.."sv, " "sv, "ñ"sv, "\xFF"sv};
    std::string name;
    for (std::size_t n = chance.below(12); n > 0; --n) {
        if (chance.oneIn(2)) name += chance.bytes(6);
        else name += chance.pick(kPieces);
        if (chance.oneIn(4)) name += "abc";
    }
    return name;
}

class BridgeFuzz : public testing::HostStackTest {
protected:
    void SetUp() override {
        HostStackTest::SetUp();
        // The move already made, as after the first start: an empty move then changes nothing.
        ASSERT_TRUE(db_->importTexts({{"dulce_ventas", R"([{"id":1}])"}, {"dulce_theme", R"("dark")"}}, true));
        ASSERT_TRUE(files_->write("zumi-reposteria-20260101-120000.json", R"({"app":"varazivede","data":{}})").ok);
        ASSERT_TRUE(files_->write("notas.txt", "de la dueña").ok);
    }

    // Everything a command could write: the records, the move's mark, and the scratch folder's files.
    std::string everything() {
        std::string out = json(texts(*db_)).dump();
        out += db_->migrated() ? "|migrado" : "|";
        std::map<std::string, std::string> onDisk;
        for (const auto& entry : fs::recursive_directory_iterator(dataHome())) {
            if (entry.is_regular_file()) onDisk[entry.path().string()] = readRaw(entry.path());
        }
        return out + json(onDisk).dump(-1, ' ', false, json::error_handler_t::replace);
    }

};

TEST_F(BridgeFuzz, CleanedNamesNeverLeaveTheBackupsFolder) {
    Chance chance(4242);
    const int runs = testing::fuzzRuns(20000, 400000);
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        const std::string raw = chance.oneIn(2) ? chance.bytes(40) : randomName(chance);
        const std::string fault = nameFault(backupsFolder(), cleanBackupName(raw));
        if (fault.empty()) continue;
        ++failures;
        ADD_FAILURE() << json(raw).dump(-1, ' ', true, json::error_handler_t::replace) << ": " << fault;
    }
    // And through the commands themselves: whatever is written lands directly in the folder.
    for (int i = 0; i < testing::fuzzRuns(300, 3000); ++i) {
        const std::string raw = randomName(chance);
        files_->write(raw, "x");
        files_->read(raw);
        if (chance.oneIn(2)) files_->remove(raw);
    }
    for (const auto& entry : fs::recursive_directory_iterator(scratch())) {
        if (!entry.is_regular_file() || entry.path().parent_path() == backupsFolder() || entry.path() == file()) continue;
        if (entry.path().string().starts_with(file().string())) continue;  // the records' journal
        ++failures;
        ADD_FAILURE() << "written outside the folder: " << entry.path();
    }
    for (const auto& entry : fs::directory_iterator(backupsFolder())) {
        if (entry.path().filename().string().starts_with(".")) {
            ++failures;
            ADD_FAILURE() << "a hidden file: " << entry.path();
        }
    }
    testing::reportFuzz(kFault, runs, failures, "names cleaned");
    EXPECT_EQ(failures, 0);
}

// Argument values that no command takes, as JSON texts (deep ones are never built as values here).
std::vector<std::string> badValues(bool text) {
    std::vector<std::string> values = {"null", "true", "0", "-1", "1.5", "1e400", "[]", R"(["zumi-reposteria-x.json"])", "{}",
                                       R"({"name":"zumi-reposteria-x.json"})"};
    for (const std::size_t depth : {1000, 200000}) {
        values.push_back(std::string(depth, '[') + std::string(depth, ']'));
        std::string object;
        for (std::size_t i = 0; i < depth; ++i) object += R"({"a":)";
        values.push_back(object + "1" + std::string(depth, '}'));
    }
    if (text) {
        // Texts no name can come from: nothing left after cleaning, or far too long for a file name.
        values.push_back(R"("")");
        values.push_back(R"("../../registros.sqlite3")");
        values.push_back("\"" + std::string(5'000'000, '/') + "\"");
        values.push_back("\"" + std::string(100'000, 'a') + "\"");
    }
    return values;
}

std::string request(std::string_view cmd, const std::string& argsText) {
    return R"({"cmd":)" + json(std::string(cmd)).dump() + R"(,"args":)" + argsText + "}";
}

TEST_F(BridgeFuzz, EveryCommandRefusesBadArgumentsAndWritesNothing) {
    struct Call {
        std::string what;
        std::string request;
        bool mayAnswer;  // reading commands, and deleting what is not there, may answer
    };
    std::vector<Call> calls;
    const auto withArgument = [&](std::string_view cmd, std::string_view name, const std::string& fixed, bool text,
                                  bool mayAnswerText) {
        calls.push_back({std::string(cmd) + " without " + std::string(name), request(cmd, "{" + fixed + "}"), false});
        for (const std::string& value : badValues(text)) {
            const bool isText = value.front() == '"';
            std::string args = "{" + fixed + (fixed.empty() ? "" : ",") + json(std::string(name)).dump() + ":" + value + "}";
            // An empty list of changes changes nothing, and may say so.
            const bool nothingToDo = (cmd == "store_apply" && value == "[]") || (cmd == "store_import" && value == "{}");
            calls.push_back({std::string(cmd) + " " + std::string(name) + "=" + value.substr(0, 20), request(cmd, args),
                             (isText && mayAnswerText) || nothingToDo});
        }
    };
    withArgument("backup_write", "name", R"("contents":"{}")", true, false);
    withArgument("backup_write", "contents", R"("name":"zumi-reposteria-20260102-120000.json")", false, false);
    withArgument("backup_read", "name", "", true, false);
    withArgument("backup_delete", "name", "", true, true);
    withArgument("store_restore", "name", "", true, false);
    withArgument("store_apply", "ops", "", false, false);
    withArgument("store_import", "entries", "", false, false);
    for (const std::string& value : badValues(false)) {
        if (value == "null" || value == "{}") continue;  // no overrides: a backup as any other
        calls.push_back({"store_backup overrides=" + value.substr(0, 20), request("store_backup", R"({"overrides":)" + value + "}"), false});
        calls.push_back({"store_backup overrides member=" + value.substr(0, 20),
                         request("store_backup", R"({"overrides":{"dulce_x":)" + value + "}}"), false});
        calls.push_back({"store_import entries member=" + value.substr(0, 20),
                         request("store_import", R"({"entries":{"dulce_x":)" + value + "}}"), false});
        // One bad change spoils the whole list, a good change before it included.
        for (const char* field : {"op", "k", "text", "items", "at", "keep"}) {
            const bool splice = std::string_view(field) == "items" || std::string_view(field) == "at" || std::string_view(field) == "keep";
            json good = splice ? json{{"op", "splice"}, {"k", "dulce_ventas"}, {"items", {"2"}}, {"at", 0}, {"del", 0}, {"keep", 1}}
                               : json{{"op", "set"}, {"k", "dulce_theme"}, {"text", "\"x\""}};
            // Values that are good ones for the field: a count of 0, a list of no items.
            if (splice && value == (std::string_view(field) == "items" ? "[]" : "0")) continue;
            good.erase(field);
            std::string op = good.dump();
            op.pop_back();
            op += "," + json(std::string(field)).dump() + ":" + value + "}";
            calls.push_back({std::string("store_apply op.") + field + "=" + value.substr(0, 20),
                             request("store_apply", R"({"ops":[{"op":"set","k":"dulce_theme","text":"\"light\""},)" + op + "]}"), false});
        }
        for (const char* cmd : {"backup_list", "store_load", "backup_write", "store_restore", "nada"}) {
            calls.push_back({std::string(cmd) + " args=" + value.substr(0, 20), request(cmd, value), value == "{}" || std::string_view(cmd) == "backup_list" || std::string_view(cmd) == "store_load"});
        }
    }
    // Requests that are no request.
    Chance chance(77);
    for (int i = 0; i < testing::fuzzRuns(200, 5000); ++i) {
        std::string junk = chance.bytes(200);
        if (chance.oneIn(2)) junk = R"({"cmd":)" + junk;
        calls.push_back({"junk request", junk, false});
    }
    for (const std::string& cmd : {std::string(""), std::string(100000, 'x'), std::string("backup_write\0x", 14), std::string("BACKUP_WRITE")})
        calls.push_back({"unknown command", request(cmd, "{}"), false});
    calls.push_back({"deep request", std::string(300000, '[') + std::string(300000, ']'), false});

    const std::string before = everything();
    int failures = 0;
    for (const Call& call : calls) {
        const CommandResult answer = dispatch_->dispatch(call.request);
        std::string fault;
        if (answer.ok && !call.mayAnswer) fault = "answered";
        else if (!answer.ok && answer.error.empty()) fault = "failed without a message";
        else if (const std::string now = everything(); now != before) fault = "wrote something";
        if (fault.empty()) continue;
        ++failures;
        ADD_FAILURE() << call.what << ": " << fault;
        if (fault == "wrote something") break;  // every later call would be compared with the wrong state
    }
    testing::reportFuzz(kFault, static_cast<int>(calls.size()), failures, "bridge commands with bad arguments");
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace zumi::records
