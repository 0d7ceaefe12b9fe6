// Damaged automatic-backup files through the host's reading and restoring of backups: a
// valid file cut short at every structural point, members of the wrong type, bytes that are
// not UTF-8, deep nesting, duplicate members, huge files and records of the wrong shape.
// A file the restore refuses leaves every record as it was; a file it takes replaces exactly
// the records it holds as text, and the records still load as JSON the page can read.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/command_dispatch.h"
#include "fuzz_campaign.h"
#include "commands/store_commands.h"
#include "host_stack_fixture.h"
#include "answer_value.h"
#include "records/json_text.h"

namespace zumi::records {
using zumi::testing::valueOf;
namespace {

using json = nlohmann::json;
using testing::Chance;

enum class Expect { Refused, Taken, Either };

struct BadFile {
    std::string what;
    std::string bytes;
    Expect expect;
    // What the restore must make of it, when that is not the file itself read as JSON here
    // (a number beyond a double's range, which the reader here refuses).
    std::string reference = {};
};

// The records of a day as stored texts, the PIN as its digest.
json dayData() {
    return {
        {"dulce_perfil", R"({"nombre":"Dulce Vida","rif":"","tel":"0412","dir":"","ig":"","logo":""})"},
        {"dulce_productos", R"([{"id":1,"name":"Torta","price":25,"stock":3,"receta":[{"ingId":"ing1","qty":200}]}])"},
        {"dulce_ings", R"([{"id":"ing1","name":"Harina","unit":"g","cost":1.2,"qty":1000,"stock":5000}])"},
        {"dulce_ventas", R"([{"id":1,"ts":1,"total":12.5,"cost":4,"method":"efectivo","items":[{"name":"Cupcake","qty":5}]}])"},
        {"dulce_encargos", "[]"},
        {"dulce_theme", R"("light")"},
        {"dulce_bcv", "40"},
        {"dulce_taxcfg", R"({"ivaPct":16,"ivaOn":true})"},
        {"dulce_pin", "pbkdf2$600000$c2FsdA==$ZGlnZXN0bw=="},
    };
}

std::string validBackup() { return json{{"app", "varazivede"}, {"ver", 1}, {"ts", 1760000000000}, {"data", dayData()}}.dump(); }

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The text without JSON blanks outside strings: lists are stored element by element, so
// the blanks between elements do not come back.
std::string compact(std::string_view text) {
    std::string out;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out.push_back(c);
            if (c == '\\' && i + 1 < text.size()) out.push_back(text[++i]);
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
            out.push_back(c);
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

// Texts a record may hold in a damaged file: JSON of the wrong shape, or no JSON at all.
std::string wrongShape(Chance& chance) {
    static const char* const kTexts[] = {
        "", " ", "null", "0", "-1e400", "1e400", "true", R"("abc")", "{}", "[]", "[null,5,\"x\",[]]", "{no es json", "[1,",
        "NaN", "undefined", R"({"id":{"a":1},"items":5,"total":"x","pagos":"y"})", R"([{"items":null,"ts":"ayer"}])",
        "\"\\u0000\"", "\"\\ud800\"", "\"\xF0\x9F\x8E\x82\"", "[1] [2]", "\"sin cerrar", "[{\"a\":1},]",
    };
    switch (chance.below(4)) {
        case 0: return chance.pick(kTexts);
        case 1: return nested(1 + chance.below(5000));
        case 2: return "[" + std::string(chance.below(100000), ' ') + "1]";
        default: {
            // Bytes that are valid UTF-8 but anything else.
            std::string text;
            for (std::size_t n = chance.below(40); n > 0; --n) text.push_back(static_cast<char>(0x20 + chance.below(0x5f)));
            return text;
        }
    }
}

std::vector<std::size_t> structuralPoints(const std::string& text) {
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::string_view("{}[],:\"").find(text[i]) != std::string_view::npos) {
            points.push_back(i);
            points.push_back(i + 1);
        }
    }
    std::erase_if(points, [&](std::size_t i) { return i >= text.size(); });
    return points;
}

BadFile randomBadFile(Chance& chance) {
    const std::string base = validBackup();
    const json parsed = json::parse(base);
    switch (chance.below(7)) {
        case 0: {  // a member of the wrong type: only `data` matters, and only as an object
            static const char* const kMembers[] = {"app", "ver", "ts", "data"};
            static const char* const kValues[] = {"null", "0", "true", "\"texto\"", "[]", "[1,2]", "{}", "1e400", "-1"};
            const std::string member = chance.pick(kMembers);
            json copy = parsed;
            copy[member] = "@@";
            std::string text = copy.dump();
            const std::string value = chance.pick(kValues);
            std::string reference = text;
            text.replace(text.find("\"@@\""), 4, value);
            reference.replace(reference.find("\"@@\""), 4, value == "1e400" ? "0" : value);
            return {member + " = " + value, text, Expect::Taken, reference};
        }
        case 1: {  // the whole file something else
            static const char* const kWhole[] = {"", " ", "null", "0", "\"texto\"", "[]", "[{}]", "true", "hola", "{}}", "\xEF\xBB\xBF"};
            return {"whole file", chance.pick(kWhole), Expect::Refused};
        }
        case 2: {  // bytes that are not UTF-8 somewhere
            static const char* const kBad[] = {"\xFF", "\xFE\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE2\x82"};
            std::string text = base;
            const std::size_t at = chance.below(text.size() + 1);
            text.insert(at, chance.pick(kBad));
            return {"bad bytes at " + std::to_string(at), text, Expect::Refused};
        }
        case 3: {  // deep nesting: the whole file, the data, or one record's text
            static const std::size_t kDepths[] = {kMaxNesting, kMaxNesting + 1, 100000, 400000};
            const std::size_t depth = chance.pick(kDepths);
            switch (chance.below(3)) {
                case 0: return {"deep file", nested(depth), Expect::Refused};
                case 1: {
                    std::string text = json{{"app", "varazivede"}, {"data", "@@"}}.dump();
                    text.replace(text.find("\"@@\""), 4, nested(depth));
                    return {"deep data", text, Expect::Taken};
                }
                default: {
                    json copy = parsed;
                    copy["data"]["dulce_ventas"] = nested(depth);
                    // Nested to the limit, the page writes it back; one level more, it could read
                    // it but never write it back: the file is refused.
                    if (depth <= kMaxNesting) return {"record nested to the limit", copy.dump(), Expect::Taken};
                    return {"deep record", copy.dump(), Expect::Refused};
                }
            }
        }
        case 4: {  // duplicate members: the last one counts
            std::string text = base;
            text.pop_back();
            if (chance.oneIn(2)) text += R"(,"data":{"dulce_theme":"\"dark\""}})";
            else text = R"({"data":{"dulce_theme":"\"a\"","dulce_theme":"\"b\""},)" + base.substr(1);
            return {"duplicate members", text, Expect::Taken};
        }
        case 5: {  // huge
            json copy = parsed;
            if (chance.oneIn(2)) {
                copy["data"]["dulce_gastos"] = "[" + std::string(3'000'000, '1') + "]";
                return {"huge record", copy.dump(), Expect::Taken};
            }
            return {"huge padding", base + std::string(3'000'000, ' '), Expect::Taken};
        }
        default: {  // records of the wrong shape, and members that are not text
            json copy = parsed;
            for (auto& [key, value] : copy["data"].items()) {
                if (key == "dulce_pin" || chance.oneIn(3)) continue;
                value = wrongShape(chance);
            }
            if (chance.oneIn(3)) copy["data"]["dulce_gastos"] = json::array({1, 2});
            if (chance.oneIn(3)) copy["data"]["dulce_nueva"] = wrongShape(chance);
            if (chance.oneIn(4)) copy["data"]["dulce_\u00f1"] = "\"\u00f1\"";
            // dump() escapes what is not UTF-8 rather than failing: such a text lands as \ufffd.
            return {"wrong shapes", copy.dump(-1, ' ', false, json::error_handler_t::replace), Expect::Either};
        }
    }
}

class BadBackupFilesFuzz : public testing::HostStackTest {
protected:
    void SetUp() override {
        HostStackTest::SetUp();
        ASSERT_TRUE(files_->list().ok);  // creates the folder
    }

    // What went wrong with one file; empty when nothing did.
    std::string check(const BadFile& file) {
        static const std::string kName = "zumi-reposteria-20260514-120000.json";
        writeRaw(backupsFolder() / kName, file.bytes);
        const auto before = texts(*db_);
        const BridgeAnswer read = run({{"cmd", "backup_read"}, {"args", {{"name", kName}}}});
        const BridgeAnswer restored = run({{"cmd", "store_restore"}, {"args", {{"name", kName}}}});
        const auto after = texts(*db_);

        if (read.ok && valueOf(read) != file.bytes) return "backup_read changed the text";
        if (!read.ok && restored.ok) return "restored a file that cannot be read";
        if (file.expect == Expect::Refused && restored.ok) return "taken";
        if (file.expect == Expect::Taken && !restored.ok) return "refused: " + restored.error;
        if (!restored.ok) return after == before ? "" : "a refused file changed the records";

        // Taken: the records it holds as text, every other as it was.
        auto expected = before;
        const json parsed = json::parse(file.reference.empty() ? file.bytes : file.reference, nullptr, false);
        if (parsed.is_discarded()) return "taken, though not JSON";
        if (const auto data = parsed.find("data"); data != parsed.end() && data->is_object()) {
            for (const auto& [key, value] : data->items())
                if (key.starts_with("dulce_") && value.is_string()) expected[key] = value.get<std::string>();
        }
        if (after.size() != expected.size()) return "records added or lost";
        for (const auto& [key, text] : expected) {
            const auto found = after.find(key);
            if (found == after.end()) return key + " lost";
            if (found->second != text && compact(found->second) != compact(text)) return key + " stored otherwise";
        }
        for (const bool separate : {false, true}) {
            const BridgeAnswer load = run({{"cmd", "store_load"}, {"args", {{"separado", separate}}}});
            if (!load.ok || !json::accept(load.body)) return "the records no longer load";
        }
        return "";
    }

};

TEST_F(BadBackupFilesFuzz, ARestoreTakesAFileWholeOrLeavesEveryRecordAsItWas) {
    ASSERT_TRUE(db_->importTexts({{"dulce_cierres", R"([{"id":1}])"}, {"dulce_theme", R"("dark")"}}, false));
    const std::string base = validBackup();
    std::vector<BadFile> files;
    for (const std::size_t at : structuralPoints(base)) files.push_back({"cut at " + std::to_string(at), base.substr(0, at), Expect::Refused});
    Chance chance(20260514);
    const int random = testing::fuzzRuns(120, 2500);
    for (int i = 0; i < random; ++i) files.push_back(randomBadFile(chance));

    int failures = 0;
    for (const BadFile& file : files) {
        const std::string failure = check(file);
        if (failure.empty()) continue;
        ++failures;
        ADD_FAILURE() << file.what << ": " << failure;
    }
    testing::reportFuzz("bad files", static_cast<int>(files.size()), failures, "host: restore of backup files");
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace zumi::records
