/*
 * Exercises the store commands end to end: most tests send a JSON command through run(), then look
 * at the answer, at the texts left in the database and at the backup files on disk. Changes go in
 * with store_apply, come back with store_load or store_range, and travel out and in again with
 * store_backup and store_restore. Refusals are checked twice, by the failed answer and by the
 * records left unchanged. The FirstPartTest cases build on one another's idea: a load hands out a
 * cut, and later loads and changes must send that same cut back. The query parsing test needs no
 * database and stands outside the fixture.
 */
#include "commands/store_commands.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/page_serving.h"
#include "commands/load_answer.h"
#include "host_stack_fixture.h"
#include "records/json_text.h"
#include "answer_value.h"

namespace zumi::records {
using zumi::testing::valueOf;
namespace {

using testing::HostStackTest;
using json = nlohmann::json;
namespace fs = std::filesystem;

// Adds to the host fixture a fixed notice, a view of the ordinary backups and a shorthand for
// loading. Tests that restart the host replace the fixture's objects themselves, so the helpers
// read the current ones at each call.
class StoreCommandsTest : public HostStackTest {
protected:
    // A known text, so that a test can tell the first load, which carries it in "aviso", from
    // later ones, where "aviso" is null.
    std::string notice() const override { return "aviso para la dueña"; }

    // The backups folder's entries but the subfolders of backups kept apart.
    std::set<std::string> recentBackups() {
        // Works on a set of names, so two calls can be compared directly to see whether a backup
        // was added or removed between them.
        std::set<std::string> names = entryNames(backupsFolder());
        names.erase(kHistoryFolderName);
        names.erase(kMonthsFolderName);
        std::erase_if(names, [](const std::string& n) { return n.starts_with(kBeforeFolderPrefix); });
        return names;
    }
    // Asks for all the records, with no window. A failed answer is reported with EXPECT, since
    // gtest's ASSERT macros cannot be used in a function that returns a value; parsing then still
    // goes ahead on whatever the body holds.
    json load(bool separate = false) {
        const BridgeAnswer result = run({{"cmd", "store_load"}, {"args", {{"separado", separate}}}});
        EXPECT_TRUE(result.ok && result.isText) << result.error;
        return json::parse(result.body);
    }
};

// "list" and "set" hold JSON and come back parsed under "v"; "raw" need not be JSON and comes back
// as a string under "t". With "separado" nothing is parsed into "v": each record arrives in "t" as
// its stored text, quotes included.
TEST_F(StoreCommandsTest, LoadHandsOverValuesAsTheyAreAndOtherTextsAsTexts) {
    // The elements of a list are sent as separate JSON texts and stored joined as one array:
    // {"id":1} and "🎂" become [{"id":1},"🎂"].
    const json ops = json::array({
        {{"op", "list"}, {"k", "dulce_ventas"}, {"items", {R"({"id":1})", R"("🎂")"}}},
        {{"op", "set"}, {"k", "dulce_theme"}, {"text", R"("dark")"}},
        {{"op", "raw"}, {"k", "dulce_pin"}, {"text", "pbkdf2-sha256$1$x$y"}},
    });
    ASSERT_TRUE(run({{"cmd", "store_apply"}, {"args", {{"ops", ops}}}}).ok);
    const json first = load();
    EXPECT_EQ(first["aviso"], "aviso para la dueña");
    EXPECT_EQ(first["migrado"], false);
    EXPECT_EQ(first["v"]["dulce_ventas"], json::parse(R"([{"id":1},"🎂"])"));
    EXPECT_EQ(first["v"]["dulce_theme"], "dark");
    EXPECT_EQ(first["t"]["dulce_pin"], "pbkdf2-sha256$1$x$y");
    EXPECT_TRUE(load()["aviso"].is_null()) << "the owner is told once";
    // The same records asked for as texts: dulce_theme is now "dark" with its quotes, where the
    // first load gave the bare word.
    const json separate = load(true);
    EXPECT_EQ(separate["v"], json::object());
    EXPECT_EQ(separate["t"]["dulce_ventas"], R"([{"id":1},"🎂"])");
    EXPECT_EQ(separate["t"]["dulce_theme"], R"("dark")");
}

TEST_F(StoreCommandsTest, RefusesMalformedChangesBeforeWritingAnything) {
    // Each entry breaks a single rule: no ops, ops that are not a list, a missing text, text or an
    // element that is not JSON, a negative position, an unknown op, an empty key. The rest of the
    // change is well formed, so the refusal can be put down to that rule.
    const json bad[] = {
        json::object(),
        {{"ops", "x"}},
        {{"ops", {{{"op", "set"}, {"k", "dulce_a"}}}}},
        {{"ops", {{{"op", "set"}, {"k", "dulce_a"}, {"text", "{no es json"}}}}},
        {{"ops", {{{"op", "list"}, {"k", "dulce_a"}, {"items", {"1", "[2"}}}}}},
        {{"ops", {{{"op", "splice"}, {"k", "dulce_a"}, {"at", -1}, {"del", 0}, {"keep", 0}, {"items", json::array()}}}}},
        {{"ops", {{{"op", "borrar_todo"}, {"k", "dulce_a"}}}}},
        {{"ops", {{{"op", "raw"}, {"k", ""}, {"text", "x"}}}}},
        // A window is a moment, and only a list's changes have one.
        {{"ops", {{{"op", "list"}, {"k", "dulce_a"}, {"items", json::array()}, {"desde", "ayer"}}}}},
        {{"ops", {{{"op", "set"}, {"k", "dulce_a"}, {"text", "[]"}, {"desde", 0}}}}},
        // A good change before a bad one is not written either.
        {{"ops", {{{"op", "set"}, {"k", "dulce_b"}, {"text", "1"}}, {{"op", "raw"}, {"k", 5}, {"text", "x"}}}}},
    };
    for (const json& args : bad) {
        const BridgeAnswer result = run({{"cmd", "store_apply"}, {"args", args}});
        EXPECT_FALSE(result.ok) << args;
    }
    // Checked after all the refusals together, so it also covers dulce_b, whose own change was
    // valid but came in the same request as a bad one.
    EXPECT_TRUE(texts(*db_).empty());
}

// A record nested `levels` deep: {"x":[[[…]]]}.
std::string nested(int levels) {
    // The object counts as the first level and the brackets as the others: nested(3) gives
    // {"x":[[]]}. Needs levels of at least 1, since a negative count turns into a huge length and
    // std::string throws.
    return R"({"x":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
}

TEST_F(StoreCommandsTest, RefusesRecordsNestedPastTheLimit) {
    // One level over the limit, the smallest record that must be refused; the limit itself is
    // tried further down.
    const std::string deep = nested(kMaxNesting + 1);
    // The same text through each kind of change. "raw" is included because it accepts text that is
    // not JSON at all, as the PIN digest shows, and yet the nesting limit holds for it too.
    const json refused[] = {
        {{"op", "set"}, {"k", "dulce_a"}, {"text", deep}},
        {{"op", "raw"}, {"k", "dulce_a"}, {"text", deep}},
        {{"op", "list"}, {"k", "dulce_a"}, {"items", {"1", deep}}},
        {{"op", "splice"}, {"k", "dulce_a"}, {"at", 0}, {"del", 0}, {"keep", 0}, {"items", {deep}}},
    };
    for (const json& op : refused)
        EXPECT_FALSE(run({{"cmd", "store_apply"}, {"args", {{"ops", {op}}}}}).ok) << op["op"];
    EXPECT_TRUE(texts(*db_).empty());

    // Brackets inside a text are not nesting; the limit itself is allowed.
    const std::string words = R"({"nota":")" + std::string(5000, '[') + R"("})";
    // Both sides of the rule in one request: a record exactly at the limit, and one with 5000
    // brackets inside a string, which a plain count of brackets would refuse.
    const json taken = {{{"op", "set"}, {"k", "dulce_a"}, {"text", nested(kMaxNesting)}},
                        {{"op", "list"}, {"k", "dulce_b"}, {"items", {words}}}};
    ASSERT_TRUE(run({{"cmd", "store_apply"}, {"args", {{"ops", taken}}}}).ok);
    EXPECT_EQ(text("dulce_a"), nested(kMaxNesting));
}

// The limit holds on the way in from a file as well as from store_apply, and one bad record costs
// the whole restore.
TEST_F(StoreCommandsTest, ABackupWithARecordNestedPastTheLimitIsNotRestored) {
    ASSERT_TRUE(db_->apply({value("dulce_theme", "\"dark\"")}));
    // The array around the record adds a level, 60001 in all. In the file it is only a string
    // value, so the backup itself parses as shallow JSON and the depth shows only when the
    // record's own text is examined.
    const std::string products = "[" + nested(60000) + "]";
    const json data = {{"dulce_theme", "\"light\""}, {"dulce_productos", products}};
    ASSERT_TRUE(files_->write("zumi-reposteria-20261215-090000.json", json{{"app", "varazivede"}, {"data", data}}.dump()).ok);
    EXPECT_FALSE(run({{"cmd", "store_restore"}, {"args", {{"name", "zumi-reposteria-20261215-090000.json"}}}}).ok);
    const auto after = texts(*db_);
    // dulce_theme in the file is fine by itself; that it stays "dark" shows the good record was
    // not written ahead of the refused one.
    EXPECT_EQ(after.at("dulce_theme"), "\"dark\"");
    EXPECT_FALSE(after.contains("dulce_productos"));
}

TEST_F(StoreCommandsTest, ATextCutInsideAnEmojiIsStoredWithTheReplacementCharacter) {
    // The raw literal leaves the backslash for the JSON parser, which meets the first half of a
    // surrogate pair with no second half. Such a half has no valid UTF-8 form, so the record is
    // kept with U+FFFD in its place, the bytes EF BF BD, instead of being refused.
    const json ops = {{{"op", "set"}, {"k", "dulce_x"}, {"text", R"("torta \ud83c")"}}};
    ASSERT_TRUE(run({{"cmd", "store_apply"}, {"args", {{"ops", ops}}}}).ok);
    EXPECT_EQ(load()["v"]["dulce_x"], "torta \xEF\xBF\xBD");
}

TEST_F(StoreCommandsTest, RestoreWritesEveryRecordOfTheBackupOrNone) {
    ASSERT_TRUE(db_->apply({value("dulce_theme", "\"dark\""), value("dulce_cierres", "[1]")}));
    // The values under "data" are themselves JSON texts inside strings, hence the doubled quoting.
    // Two entries are there to be skipped: "otra" lacks the dulce_ prefix and dulce_n holds a
    // number instead of a text.
    const std::string backup =
        R"({"app":"varazivede","ver":1,"ts":0,"data":{"dulce_theme":"\"light\"","dulce_ventas":"[{\"id\":9}]","otra":"x","dulce_n":5}})";
    ASSERT_TRUE(files_->write("zumi-reposteria-20261215-090000.json", backup).ok);
    // Two files that cannot be restored, one cut off in the middle and one that is valid JSON but
    // an array instead of an object. The loop below adds a name with no file behind it.
    ASSERT_TRUE(files_->write("zumi-reposteria-rota.json", R"({"data":{"dulce_theme":)").ok);
    ASSERT_TRUE(files_->write("zumi-reposteria-lista.json", "[1,2]").ok);

    for (const char* name : {"zumi-reposteria-rota.json", "zumi-reposteria-lista.json", "no-existe.json"})
        EXPECT_FALSE(run({{"cmd", "store_restore"}, {"args", {{"name", name}}}}).ok) << name;
    // Read before the good restore, while the old value can still prove that the three failures
    // wrote nothing.
    EXPECT_EQ(text("dulce_theme"), "\"dark\"");

    ASSERT_TRUE(run({{"cmd", "store_restore"}, {"args", {{"name", "zumi-reposteria-20261215-090000.json"}}}}).ok);
    const auto after = texts(*db_);
    EXPECT_EQ(after.at("dulce_theme"), "\"light\"");
    EXPECT_EQ(after.at("dulce_ventas"), R"([{"id":9}])");
    EXPECT_EQ(after.at("dulce_cierres"), "[1]") << "a key the backup lacks keeps its value";
    EXPECT_FALSE(after.contains("otra"));
    EXPECT_FALSE(after.contains("dulce_n")) << "a value that is not text is not a record";

    // JSON all the same: a number beyond a double's range does not cost the file.
    ASSERT_TRUE(files_->write("zumi-reposteria-grande.json", R"({"ts":1e400,"ver":-2E+999,"data":{"dulce_theme":"\"1e400\""}})").ok);
    // 1e400 is valid JSON grammar though no double can hold it. It stands in fields beside "data",
    // so the records are restored; the same characters inside dulce_theme are plain text and come
    // through untouched.
    ASSERT_TRUE(run({{"cmd", "store_restore"}, {"args", {{"name", "zumi-reposteria-grande.json"}}}}).ok);
    EXPECT_EQ(text("dulce_theme"), R"("1e400")");
    // A leading zero is outside the JSON grammar, so leniency about a number's size does not
    // extend to its form.
    ASSERT_TRUE(files_->write("zumi-reposteria-cero.json", R"({"ts":01,"data":{"dulce_theme":"\"x\""}})").ok);
    EXPECT_FALSE(run({{"cmd", "store_restore"}, {"args", {{"name", "zumi-reposteria-cero.json"}}}}).ok) << "still JSON only";
}

// Covers the combinations of a file's PIN, plain or digest, with the "pin" argument, absent,
// malformed or a digest. The steps run in order on the same records: each expectation depends on
// which PIN the step before left in force.
TEST_F(StoreCommandsTest, ARestoreNeverStoresAPlainPin) {
    const std::string enVigor = "pbkdf2-sha256$600000$c2FsdHNhbHRzYWx0$aGFzaA==";
    const std::string digesto = "pbkdf2-sha256$600000$b3RyYXNhbG90cmE=$b3Rybw==";
    const json raw = json::array({{{"op", "raw"}, {"k", "dulce_pin"}, {"text", enVigor}}});
    ASSERT_TRUE(run({{"cmd", "store_apply"}, {"args", {{"ops", raw}}}}).ok);
    // Writes a backup holding the given PIN and a theme, which serves as the sign that the restore
    // took place. ASSERT here leaves only the lambda, not the test.
    const auto copia = [&](const std::string& name, const std::string& pin) {
        json data = {{"dulce_theme", "\"light\""}, {"dulce_pin", pin}};
        ASSERT_TRUE(files_->write(name, json{{"app", "varazivede"}, {"data", data}}.dump()).ok);
    };
    const auto restore = [&](const json& args) { return run({{"cmd", "store_restore"}, {"args", args}}); };
    copia("zumi-reposteria-vieja.json", "4821");

    // Arguments are checked before anything is written: "pin" must be a digest.
    for (const json& pin : {json("4821"), json(4821), json(""), json("pbkdf2$1$x$y")})
        EXPECT_FALSE(restore({{"name", "zumi-reposteria-vieja.json"}, {"pin", pin}}).ok) << pin.dump();
    EXPECT_EQ(text("dulce_pin"), enVigor);
    EXPECT_FALSE(texts(*db_).contains("dulce_theme"));

    // Without the page's digest the plain PIN is left out: the PIN in force stays.
    ASSERT_TRUE(restore({{"name", "zumi-reposteria-vieja.json"}}).ok);
    // The theme changes while the PIN does not, so leaving out the plain PIN does not make the
    // restore fail or drop the other records.
    EXPECT_EQ(text("dulce_pin"), enVigor);
    EXPECT_EQ(text("dulce_theme"), "\"light\"");

    // With it, the digest takes the plain PIN's place.
    ASSERT_TRUE(restore({{"name", "zumi-reposteria-vieja.json"}, {"pin", digesto}}).ok);
    EXPECT_EQ(text("dulce_pin"), digesto);

    // A digest in the file is the file's: the argument replaces only a plain PIN.
    copia("zumi-reposteria-nueva.json", enVigor);
    ASSERT_TRUE(restore({{"name", "zumi-reposteria-nueva.json"}, {"pin", digesto}}).ok);
    // The records held the other digest until now, so this value can only have come from the file;
    // had the argument won, digesto would still be here.
    EXPECT_EQ(text("dulce_pin"), enVigor);

    // The backup made afterwards carries no PIN in clear either.
    ASSERT_TRUE(restore({{"name", "zumi-reposteria-vieja.json"}}).ok);
    // Taken after the restore, so that only the backup asked for next counts as new.
    const auto antes = recentBackups();
    ASSERT_TRUE(run({{"cmd", "store_backup"}, {"args", json::object()}}).ok);
    for (const auto& name : recentBackups()) {
        if (antes.contains(name)) continue;
        for (const auto& [key, text] : backupTexts(backupsFolder(), name))
            EXPECT_EQ(text.find("4821"), std::string::npos) << name << " " << key;
    }
    // Without this the loop above would pass by finding no new backup to look into.
    EXPECT_GT(recentBackups().size(), antes.size());
}

// A restore is all or nothing also when the failure comes from the database running out of room,
// not from the contents of the file.
TEST_F(StoreCommandsTest, ARestoreThatDoesNotFitChangesNothing) {
    // Taken down from the user to the used: the commands work on the opening, and the opening on
    // the database. serve() puts the upper layers back once the smaller database is open.
    commands_.reset();
    opening_.reset();
    db_.reset();
    db_ = open({.maxBytes = 256 * 1024});
    serve();
    ASSERT_TRUE(db_->apply({value("dulce_theme", "\"dark\"")}));
    // The sales record is valid JSON, one very long number, but its 600002 characters exceed the
    // 262144 bytes allowed. The theme would fit alone, so its old value afterwards shows that
    // nothing was kept from the failed restore.
    json data = {{"dulce_theme", "\"light\""}, {"dulce_ventas", "[" + std::string(600000, '1') + "]"}};
    ASSERT_TRUE(files_->write("zumi-reposteria-grande.json", json{{"app", "varazivede"}, {"data", data}}.dump()).ok);
    EXPECT_FALSE(run({{"cmd", "store_restore"}, {"args", {{"name", "zumi-reposteria-grande.json"}}}}).ok);
    EXPECT_EQ(text("dulce_theme"), "\"dark\"");
}

// With "siHayCambios" a backup is written only if the records changed since the last one, and that
// knowledge has to outlive the process: each round reopens the database, so nothing held in memory
// can answer the question.
TEST_F(StoreCommandsTest, IdleRestartsWriteNoBackupAndNeverReplaceTheHistory) {
    ASSERT_TRUE(db_->apply({value("dulce_theme", "\"dark\"")}));
    ASSERT_TRUE(run({{"cmd", "store_backup"}, {"args", json::object()}}).ok);
    const auto history = recentBackups();
    ASSERT_EQ(history.size(), 1u);
    const json onlyChanges = {{"siHayCambios", true}};
    for (int restart = 0; restart < 15; ++restart) {
        // A new run on the same records: the page's timers and its unload ask only for changes.
        commands_.reset();
        opening_.reset();
        db_.reset();
        db_ = open();
        // Each run's clock stands a minute past the one before, from 60 to 900 seconds after the
        // base time, so the backups are not skipped merely because no time went by. The lambda
        // copies restart, since the last clock is still in use after the loop ends.
        serve({}, [restart] { return std::chrono::system_clock::from_time_t(1797412200 + 60 * (restart + 1)); });
        ASSERT_TRUE(run({{"cmd", "store_backup"}, {"args", onlyChanges}}).ok);
    }
    // Compares names, not just the count: a new backup that pushed out an old one would leave one
    // file too, but under another name.
    EXPECT_EQ(recentBackups(), history);
    // Made in the last of the runs, to show that the skipped backups were due to the lack of
    // changes and not to the command having stopped working.
    ASSERT_TRUE(run({{"cmd", "store_apply"}, {"args", {{"ops", {{{"op", "set"}, {"k", "dulce_theme"}, {"text", "\"light\""}}}}}}}).ok);
    ASSERT_TRUE(run({{"cmd", "store_backup"}, {"args", onlyChanges}}).ok);
    EXPECT_EQ(recentBackups().size(), 2u) << "a change is backed up";
}

// An import takes texts only, so the number 5 is refused, and a successful one turns "migrado"
// true for later loads.
TEST_F(StoreCommandsTest, TheOldStorageMovesInOnceAndBackupsCarryWhatCouldNotBeStored) {
    EXPECT_FALSE(run({{"cmd", "store_import"}, {"args", {{"entries", {{"dulce_a", 5}}}}}}).ok);
    ASSERT_TRUE(run({{"cmd", "store_import"}, {"args", {{"entries", {{"dulce_ventas", "[{\"id\":1}]"}}}}}}).ok);
    EXPECT_EQ(load()["migrado"], true);

    // "overrides" replaces a record in the backup file alone: the file gets id 2 while the
    // database keeps id 1, as the last two checks show.
    ASSERT_TRUE(run({{"cmd", "store_backup"}, {"args", {{"overrides", {{"dulce_ventas", "[{\"id\":2}]"}}}}}}).ok);
    const auto files = recentBackups();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(backupTexts(backupsFolder(), *files.begin())["dulce_ventas"], "[{\"id\":2}]");
    EXPECT_EQ(text("dulce_ventas"), "[{\"id\":1}]");
}

// The page knows only its window, so a backup of what it could not store is put together from two
// sources: the page's text for the window and the stored elements from before "desde".
TEST_F(StoreCommandsTest, ARefusedWindowRidesInBackupsWithTheOlderElements) {
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {R"({"id":2,"ts":2000})", R"({"id":1,"ts":10})", R"({"id":0})"})}));
    // The page's window, with a sale the records refused: the older sale is added by the host.
    const json windows = {{"dulce_ventas", {{"desde", 1000}, {"text", R"([{"id":3,"ts":3000},{"id":2,"ts":2000},{"id":0}])"}}}};
    // With desde 1000 the page accounts for ids 3, 2 and 0. Only id 1, with ts 10, is added from
    // the records, at the end. Id 0 has no ts and so belongs to the window; taking it from the
    // records as well would put it in the file twice.
    ASSERT_TRUE(run({{"cmd", "store_backup"}, {"args", {{"ventanas", windows}}}}).ok);
    const auto files = recentBackups();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(backupTexts(backupsFolder(), *files.begin())["dulce_ventas"],
              R"([{"id":3,"ts":3000},{"id":2,"ts":2000},{"id":0},{"id":1,"ts":10}])");
    // In turn: a window without its start, a text that is not an array, a key without the dulce_
    // prefix, and windows that are not an object.
    for (const json& bad : {json{{"dulce_ventas", {{"text", "[]"}}}}, json{{"dulce_ventas", {{"desde", 1}, {"text", "{}"}}}},
                            json{{"ventas", {{"desde", 1}, {"text", "[]"}}}}, json("x")})
        EXPECT_FALSE(run({{"cmd", "store_backup"}, {"args", {{"ventanas", bad}}}}).ok) << bad.dump();
}

TEST_F(StoreCommandsTest, ThePagesWindowIsLoadedAndChangedAloneAndReadFurtherBackByRange) {
    // Recent and old elements are interleaved on purpose, with one lacking ts between them, so
    // that the window is not simply the first part of the stored list.
    const json seed = json::array({
        {{"op", "list"}, {"k", "dulce_ventas"},
         {"items", {R"({"id":3,"ts":3000})", R"({"id":2,"ts":20})", R"({"id":1})", R"({"id":0,"ts":10})"}}},
        {{"op", "list"}, {"k", "dulce_ings"}, {"items", {R"({"id":"i","ts":1})"}}},
    });
    ASSERT_TRUE(run({{"cmd", "store_apply"}, {"args", {{"ops", seed}}}}).ok);
    const json window = {{"desde", 1000}, {"claves", {"dulce_ventas", "dulce_gastos"}}};
    const auto loadWindow = [&] {
        const BridgeAnswer result = run({{"cmd", "store_load"}, {"args", {{"ventana", window}}}});
        EXPECT_TRUE(result.ok) << result.error;
        return json::parse(result.body)["v"];
    };
    // Elements with ts 20 and 10 fall before 1000 and are left out; id 1 has no ts and is kept.
    // dulce_ings is not among "claves", so its element comes back though its ts is 1.
    EXPECT_EQ(loadWindow()["dulce_ventas"], json::parse(R"([{"id":3,"ts":3000},{"id":1}])"));
    EXPECT_EQ(loadWindow()["dulce_ings"], json::parse(R"([{"id":"i","ts":1}])")) << "other keys whole";

    // Positions and counts refer to the window, not to the stored list: "keep" is 2 for ids 3 and
    // 1, although four elements are stored. "desde" must therefore be the same one the window was
    // loaded with.
    const json sale = {{"op", "splice"}, {"k", "dulce_ventas"}, {"at", 0}, {"del", 0}, {"keep", 2},
                       {"items", {R"({"id":4,"ts":4000})"}}, {"desde", 1000}};
    ASSERT_TRUE(run({{"cmd", "store_apply"}, {"args", {{"ops", {sale}}}}}).ok);
    // Read without a window: the new sale is in front and the elements the page never saw are
    // still at their places among the others.
    EXPECT_EQ(load()["v"]["dulce_ventas"],
              json::parse(R"([{"id":4,"ts":4000},{"id":3,"ts":3000},{"id":2,"ts":20},{"id":1},{"id":0,"ts":10}])"));

    std::vector<json> read;
    // Pages of one element force the cursor to be used: each answer's "siguiente" goes back as
    // "despues" until it is null. "hasta" is exclusive, so id 4 at ts 4000 is not read, and id 1
    // is missing because it has no ts to fall in a range.
    json args = {{"k", "dulce_ventas"}, {"hasta", 4000}, {"limite", 1}};
    // The bound keeps a cursor that never ends from hanging the test; the expected three elements
    // need far fewer than ten rounds.
    for (int pages = 0; pages < 10; ++pages) {
        const BridgeAnswer result = run({{"cmd", "store_range"}, {"args", args}});
        ASSERT_TRUE(result.ok && result.isText) << result.error;
        const json page = json::parse(result.body);
        for (const json& item : page["items"]) read.push_back(item["id"]);
        if (page["siguiente"].is_null()) break;
        args["despues"] = page["siguiente"];
    }
    EXPECT_EQ(read, std::vector<json>({3, 2, 0}));
    // A key without the prefix, a cursor that is not one, a page size of zero and a start that is
    // not a number.
    for (const json& bad : {json{{"k", "ventas"}}, json{{"k", "dulce_ventas"}, {"despues", "x"}},
                            json{{"k", "dulce_ventas"}, {"limite", 0}}, json{{"k", "dulce_ventas"}, {"desde", "hoy"}}})
        EXPECT_FALSE(run({{"cmd", "store_range"}, {"args", bad}}).ok) << bad.dump();
}

// The same load arguments can arrive as a query string. Parameters it does not use, such as gz,
// are dropped, and a window that cannot be read means a load of everything instead of an error.
TEST(LoadArgumentsFromQuery, ReadsTheWindowOfARecordsRequest) {
    // Joins the two steps under test, splitting the query and building the arguments, so that
    // percent-escapes are covered along with the meaning of each parameter.
    const auto loadArgumentsFromQuery = [](std::string_view query) {
        return loadArgumentsFromParameters(queryParameters(query));
    };
    EXPECT_EQ(loadArgumentsFromQuery(""), json::object());
    EXPECT_EQ(loadArgumentsFromQuery("separado=1&gz=1"), json({{"separado", true}}));
    // The escaped comma and the plain one both separate keys, so three keys come out of a
    // parameter that mixes them.
    EXPECT_EQ(loadArgumentsFromQuery("gz=1&desde=1733011200000&claves=dulce_ventas%2Cdulce_gastos,dulce_x"),
              json({{"ventana", {{"desde", 1733011200000.0}, {"claves", {"dulce_ventas", "dulce_gastos", "dulce_x"}}}}}));
    EXPECT_EQ(loadArgumentsFromQuery("desde=ayer&claves=dulce_ventas"), json::object()) << "no window: all of it";
    EXPECT_EQ(loadArgumentsFromQuery("primero=2000&desde=1000&claves=dulce_ventas"),
              json({{"ventana", {{"desde", 1000.0}, {"claves", {"dulce_ventas"}}, {"primero", 2000.0}}}}));
    EXPECT_EQ(loadArgumentsFromQuery("primero=2000&claves=dulce_ventas"), json::object()) << "no window, no first part";
    // Each cut is written as key:cut, with the colon escaped or not. The cut stays a text, "-42"
    // and not a number, which is the form store_apply and store_load expect it in.
    EXPECT_EQ(loadArgumentsFromQuery("desde=1000&claves=dulce_ventas&cortes=dulce_ventas%3A-42,dulce_gastos:7"),
              json({{"ventana", {{"desde", 1000.0}, {"claves", {"dulce_ventas"}},
                                 {"cortes", {{"dulce_ventas", "-42"}, {"dulce_gastos", "7"}}}}}}));
}

// Sales as a shop stores them, newest first: `recent` of this month, one without ts, `older`
// of the window's earlier months and one older than the window.
json sales(int recent, int older, int firstId = 0) {
    json items = json::array();
    for (int i = 0; i < recent; ++i) items.push_back(json({{"id", firstId + i}, {"ts", 2500}}).dump());
    items.push_back(R"({"id":"sin ts"})");
    for (int i = 0; i < older; ++i) items.push_back(json({{"id", firstId + recent + i}, {"ts", 1500}}).dump());
    items.push_back(R"({"id":"viejo","ts":10})");
    return items;
}

// For loads in two steps: the page first gets the front of its window with a cut, and asks for the
// rest by that cut. The helpers work on dulce_ventas alone.
class FirstPartTest : public StoreCommandsTest {
protected:
    // Gives a null value when the load fails, so that the error text is not handed to the JSON
    // parser and the test goes on to report its own checks.
    json loadWith(const json& window) {
        const BridgeAnswer result = run({{"cmd", "store_load"}, {"args", {{"ventana", window}}}});
        EXPECT_TRUE(result.ok && result.isText) << result.error;
        return result.ok ? json::parse(result.body) : json();
    }
    // Sent without "desde", so it replaces the whole list, elements older than the window
    // included; a test can call it again to start over.
    void store(const json& items) {
        ASSERT_TRUE(run({{"cmd", "store_apply"}, {"args", {{"ops", {{{"op", "list"}, {"k", "dulce_ventas"}, {"items", items}}}}}}})
                        .ok);
    }
    // A change to the page's first part, cut where the host said.
    BridgeAnswer change(const json& cut, int at, int removed, int kept, const json& items) {
        // Position, removed and kept must add up to the length of the first part, which is how the
        // host notices a page whose copy is out of step: at 2, removing 1 and keeping 1 fits a
        // part of four.
        return run({{"cmd", "store_apply"},
                    {"args", {{"ops", {{{"op", "splice"}, {"k", "dulce_ventas"}, {"at", at}, {"del", removed},
                                        {"keep", kept}, {"items", items}, {"desde", 1000}, {"corte", cut}}}}}}});
    }
    // Keeps the ids as JSON values, since the lists mix numbers with texts such as "sin ts".
    static std::vector<json> ids(const json& list) {
        std::vector<json> out;
        for (const json& item : list) out.push_back(item["id"]);
        return out;
    }
    // Also names dulce_gastos, which these tests never store, so that each first load includes a
    // list with nothing to cut.
    const json window = {{"desde", 1000}, {"primero", 2000}, {"claves", {"dulce_ventas", "dulce_gastos"}}};
};

// A first answer holds only the front of the window, up to its last element from "primero" on,
// and says where it was cut, when enough of the window lies before; otherwise, or asked amiss,
// it is the whole window and says nothing.
TEST_F(FirstPartTest, AFirstPartOnlyWhenManyElementsLieBeforeIt) {
    store(sales(2, kPartialLoadFrom));
    const json first = loadWith(window);
    EXPECT_EQ(first["parcial"], true);
    EXPECT_EQ(first["aviso"], notice()) << "told with the first answer";
    // The element without ts closes the part: it counts as recent, so the cut falls after it and
    // not after id 1.
    EXPECT_EQ(ids(first["v"]["dulce_ventas"]), std::vector<json>({0, 1, "sin ts"}));
    ASSERT_TRUE(first["cortes"]["dulce_ventas"].is_string());
    EXPECT_FALSE(first["cortes"].contains("dulce_gastos")) << "a list with nothing before primero is whole";

    struct Case {
        const char* why;
        json window;
    };
    // Requests that look close to a first part but must be answered whole: no "primero", one
    // earlier than the window's start, one that is not a number, and no list to which the window
    // applies.
    const Case whole[] = {
        {"without primero", {{"desde", 1000}, {"claves", {"dulce_ventas"}}}},
        {"primero before desde", {{"desde", 1000}, {"primero", 500}, {"claves", {"dulce_ventas"}}}},
        {"primero not a moment", {{"desde", 1000}, {"primero", "mes"}, {"claves", {"dulce_ventas"}}}},
        {"no list named", {{"desde", 1000}, {"primero", 2000}, {"claves", json::array()}}},
    };
    for (const Case& c : whole) {
        const json answer = loadWith(c.window);
        EXPECT_FALSE(answer.contains("parcial")) << c.why;
        // The window holds the two recent sales, the one without ts and the kPartialLoadFrom older
        // ones: three more than the constant. With no key named the window applies to nothing, and
        // "viejo" comes too, the fourth.
        EXPECT_EQ(answer["v"]["dulce_ventas"].size(), c.window["claves"].empty() ? kPartialLoadFrom + 4 : kPartialLoadFrom + 3)
            << c.why;
    }

    // One element fewer than in the first store, which pins the threshold: exactly
    // kPartialLoadFrom older elements are enough for a cut, one less is not.
    store(sales(2, kPartialLoadFrom - 1));
    EXPECT_FALSE(loadWith(window).contains("parcial")) << "too few before primero: the whole window at once";
}

// The first part is the front of the window as stored: an older element stored among this
// month's comes with them, and what follows the last of them is the rest, so that the two
// joined are the window in its own order.
TEST_F(FirstPartTest, TheFirstPartAndTheRestJoinedAreTheWindow) {
    json items = sales(2, kPartialLoadFrom);
    // Gives 0, "entre", 1, "sin ts" and then the older sales. Sorting by ts alone would send
    // "entre" to the rest, and the joined list would no longer have the stored order.
    items.insert(items.begin() + 1, json({{"id", "entre"}, {"ts", 1200}}).dump());
    store(items);
    const json first = loadWith(window);
    // Another reader's whole load meanwhile (a test, a tool) leaves the page's first part as it is.
    const json whole = loadWith({{"desde", 1000}, {"claves", {"dulce_ventas"}}});
    EXPECT_EQ(ids(first["v"]["dulce_ventas"]), std::vector<json>({0, "entre", 1, "sin ts"}));
    // The second step: the cuts take the place of "primero", and "resto" marks the answer as what
    // lies behind them.
    const json rest = loadWith({{"desde", 1000}, {"claves", {"dulce_ventas"}}, {"cortes", first["cortes"]}});
    EXPECT_EQ(rest["resto"], true);
    json joined = first["v"]["dulce_ventas"];
    for (const json& item : rest["v"]["dulce_ventas"]) joined.push_back(item);
    EXPECT_EQ(joined, whole["v"]["dulce_ventas"]);
    EXPECT_FALSE(rest["v"].contains("dulce_gastos")) << "only the lists that were cut";
}

// Changes made from the first part land in it, and never touch the rest: new sales at its
// front, a sale returned in place, the part written whole, and what is added at its end.
TEST_F(FirstPartTest, ChangesToTheFirstPartLeaveTheRestWhereItIs) {
    store(sales(2, kPartialLoadFrom));
    const json first = loadWith(window);
    const json cut = first["cortes"]["dulce_ventas"];
    // The returned sale keeps its id and ts and only gains a field, so it must replace the element
    // in place and stay within the first part.
    const std::string nueva = R"({"id":"nueva","ts":2600})", devuelta = R"({"id":1,"ts":2500,"devuelta":true})";
    ASSERT_TRUE(change(cut, 0, 0, 3, {nueva}).ok);                  // [nueva, 0, 1, sin ts]
    ASSERT_TRUE(change(cut, 2, 1, 1, {devuelta}).ok);               // [nueva, 0, 1', sin ts]
    ASSERT_TRUE(change(cut, 4, 0, 0, {R"({"id":"final"})"}).ok);    // [..., sin ts, final]
    // The part has five elements by now, so keeping four after position 0 does not add up and the
    // change is refused.
    EXPECT_FALSE(change(cut, 0, 0, 4, {nueva}).ok) << "counted against the part, not the window";
    const json rest = loadWith({{"desde", 1000}, {"claves", {"dulce_ventas"}}, {"cortes", first["cortes"]}});
    // Still the original number, read with the cut from the first load: three changes in front of
    // it neither moved elements across it nor made it stale.
    ASSERT_EQ(rest["v"]["dulce_ventas"].size(), static_cast<std::size_t>(kPartialLoadFrom));
    const json whole = loadWith({{"desde", 1000}, {"claves", {"dulce_ventas"}}});
    const std::vector<json> front(whole["v"]["dulce_ventas"].begin(), whole["v"]["dulce_ventas"].begin() + 5);
    EXPECT_EQ(ids(front), std::vector<json>({"nueva", 0, 1, "sin ts", "final"}));
    EXPECT_EQ(whole["v"]["dulce_ventas"][2]["devuelta"], true);
    EXPECT_EQ(whole["v"]["dulce_ventas"].size(), kPartialLoadFrom + 5u);
    // "viejo" lies before the window, so no windowed load can show it; the stored text is searched
    // instead.
    EXPECT_EQ(text("dulce_ventas").find(R"({"id":"viejo","ts":10})") != std::string::npos, true) << "the archive stays";

    // The part written whole (after a refused change) replaces only the part.
    ASSERT_TRUE(run({{"cmd", "store_apply"},
                     {"args", {{"ops", {{{"op", "list"}, {"k", "dulce_ventas"}, {"items", {nueva}}, {"desde", 1000},
                                         {"corte", cut}}}}}}})
                    .ok);
    // The five elements of the part have become one, while the kPartialLoadFrom behind the cut
    // remain.
    EXPECT_EQ(loadWith({{"desde", 1000}, {"claves", {"dulce_ventas"}}})["v"]["dulce_ventas"].size(), kPartialLoadFrom + 1u);

    // The part now holds only nueva, so keeping 1 is the right count and the cut alone is at
    // fault: a number, a text that is no cut and an empty text.
    for (const json& bad : {json(1), json("x"), json("")}) {
        EXPECT_FALSE(change(bad, 0, 0, 1, {nueva}).ok) << bad;
    }
    EXPECT_FALSE(run({{"cmd", "store_apply"},
                      {"args", {{"ops", {{{"op", "list"}, {"k", "dulce_ventas"}, {"items", json::array()}, {"corte", cut}}}}}}})
                     .ok)
        << "a cut without its window";
}

// Room runs out between two elements of the first part: its elements get new places below
// the cut, and the cut the page holds still parts it from the rest.
TEST_F(FirstPartTest, RenumberingTheFirstPartKeepsTheCut) {
    store(sales(2, kPartialLoadFrom));
    const json first = loadWith(window);
    const json cut = first["cortes"]["dulce_ventas"];
    // The page's own copy of the part, changed in step with the host. Its size supplies the kept
    // count: three elements at first, so keep is 2, then 3, and so on.
    json part = first["v"]["dulce_ventas"];
    // Each insertion between the same two elements halves the room left there.
    for (int i = 0; i < 30; ++i) {
        const std::string item = json({{"id", "n" + std::to_string(i)}, {"ts", 2700}}).dump();
        // Always at position 1, between id 0 and the item inserted the round before, which is what
        // uses up the room: a gap of 1024 places, for example, is gone after about ten halvings.
        ASSERT_TRUE(change(cut, 1, 0, static_cast<int>(part.size()) - 1, {item}).ok) << i;
        part.insert(part.begin() + 1, json::parse(item));
    }
    // Uses the cut from before the insertions. If renumbering had pushed an element past it, the
    // rest would have grown or the joined list would repeat or lose one.
    const json rest = loadWith({{"desde", 1000}, {"claves", {"dulce_ventas"}}, {"cortes", first["cortes"]}});
    EXPECT_EQ(rest["v"]["dulce_ventas"].size(), static_cast<std::size_t>(kPartialLoadFrom));
    json joined = part;
    for (const json& item : rest["v"]["dulce_ventas"]) joined.push_back(item);
    EXPECT_EQ(joined, loadWith({{"desde", 1000}, {"claves", {"dulce_ventas"}}})["v"]["dulce_ventas"]);
}

// Builds its own StoreCommands, because the fixture's has no way to ask where to save, and calls
// exportFile() directly instead of going through run().
TEST_F(StoreCommandsTest, TheExportIsWrittenWhereTheOwnerChoseOrNowhere) {
    // The chooser below reads this variable by reference, so emptying it later stands for an owner
    // who closes the dialog without choosing.
    std::optional<std::filesystem::path> chosen = scratch() / "respaldo.json";
    std::string askedName;
    const auto opening = RecordsOpening::ofChecked(*db_, backups());
    StoreCommands commands(*opening, *files_, [&](const std::string& name) {
        askedName = name;
        return chosen;
    });
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {R"({"id":1,"ts":5})"})}));
    // "claves" sets which records go in and "nombre" is the name offered to the chooser. dulce_pin
    // has no record in this test, so the file holds dulce_ventas alone.
    const json args = {{"app", "zumi-reposteria"}, {"v", 1}, {"fecha", "2026-12-14T08:35:16.123Z"},
                       {"claves", {"dulce_ventas", "dulce_pin"}}, {"pin", "dulce_pin"},
                       {"nombre", "ZUMI-reposteria-respaldo-2026-12-14.json"}};
    const BridgeAnswer saved = commands.exportFile(Arguments("store_export", args));
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(valueOf(saved), json({{"guardado", true}}));
    EXPECT_EQ(askedName, "ZUMI-reposteria-respaldo-2026-12-14.json");
    std::stringstream text;
    text << std::ifstream(*chosen).rdbuf();
    // Compared character by character: one space per level, the fields in this order, the records
    // as nested JSON instead of quoted text, and no line break at the end.
    EXPECT_EQ(text.str(), "{\n \"app\": \"zumi-reposteria\",\n \"v\": 1,\n \"fecha\": \"2026-12-14T08:35:16.123Z\",\n"
                          " \"data\": {\n  \"dulce_ventas\": [\n   {\n    \"id\": 1,\n    \"ts\": 5\n   }\n  ]\n }\n}");
    chosen.reset();
    // Not choosing a place is an ordinary outcome, answered with guardado false, whereas missing
    // "claves" below is an error.
    EXPECT_EQ(valueOf(commands.exportFile(Arguments("store_export", args))), json({{"guardado", false}}));
    json bad = args;
    bad.erase("claves");
    EXPECT_FALSE(commands.exportFile(Arguments("store_export", bad)).ok);
    EXPECT_FALSE(commands_->exportFile(Arguments("store_export", args)).ok) << "no target: nowhere to write";
}


// A backup asked for with "antes" goes to a folder of its own, and the answer gives both its name
// and its folder, the two things a later restore needs.
TEST_F(StoreCommandsTest, TheBackupBeforeAResetIsKeptApartUntilALaterDaysCopy) {
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {R"({"id":1})"})}));
    ASSERT_TRUE(run({{"cmd", "store_backup"}, {"args", json::object()}}).ok);
    const auto recent = recentBackups();
    const BridgeAnswer answer = run({{"cmd", "store_backup"}, {"args", {{"antes", "reiniciar"}}}});
    ASSERT_TRUE(answer.ok) << answer.error;
    const std::string name = valueOf(answer)["nombre"];
    EXPECT_EQ(valueOf(answer)["carpeta"], "antes-de-reiniciar");
    const fs::path before = backupsFolder() / "antes-de-reiniciar";
    EXPECT_EQ(backupTexts(before, name)["dulce_ventas"], R"([{"id":1}])");
    EXPECT_EQ(recentBackups(), recent) << "the recent backups are untouched";
    // It restores like any backup, from its folder.
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {})}));
    ASSERT_TRUE(run({{"cmd", "store_restore"}, {"args", {{"name", name}, {"carpeta", "antes-de-reiniciar"}}}}).ok);
    EXPECT_EQ(text("dulce_ventas"), R"([{"id":1}])");

    // The reason becomes part of a folder's name, so other words, values that are not text and
    // anything shaped like a path are refused.
    for (const json& bad : {json("borrar"), json(1), json("../x")})
        EXPECT_FALSE(run({{"cmd", "store_backup"}, {"args", {{"antes", bad}}}}).ok) << bad;

    // A later day's first copy lets yesterday's before-copy go; today's stays.
    writeBackupFile(before, "zumi-reposteria-20000101-090000.json", "{}",
                    std::chrono::system_clock::now() - std::chrono::hours(30));
    fs::remove_all(backupsFolder() / kHistoryFolderName);  // so that the next backup is the day's first
    // A change to the records, so that the backup that follows has something new to hold.
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {R"({"id":2})"})}));
    ASSERT_TRUE(run({{"cmd", "store_backup"}, {"args", json::object()}}).ok);
    EXPECT_FALSE(fs::exists(before / "zumi-reposteria-20000101-090000.json"));
    // The copy made by this test is from today and must outlast the cleaning that removed the
    // older one in the same folder.
    EXPECT_TRUE(fs::exists(before / name));
}

}  // namespace
}  // namespace zumi::records
