/*
 * Checks the text-level JSON helpers: quoting a string, splitting an array, replacing lone
 * surrogates and telling whether a text is JSON. The first three are compared with tables of
 * expected results. The last has no expected values of its own: nlohmann's accept() is the
 * reference, first over a table of edge cases and then over 20000 altered copies of one record.
 * The random source has a fixed seed, so a failure comes back on the next run.
 */
#include "records/json_text.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zumi::records {
namespace {

struct Quoted {
    std::string text;
    std::string json;  // what JavaScript's JSON.stringify gives
};

TEST(JsonTextTest, QuotesTextsAsJavaScriptDoes) {
    // Raw literals don't process escapes, so the 0x7f byte is spliced in from an ordinary literal.
    // It is expected unescaped, unlike 0x01 and 0x1f.
    const Quoted cases[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\ruta)", R"("C:\\ruta")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f)" "\x7f" R"(")"},
        {"ñandú 🎂 ≈ / \u2028", "\"ñandú 🎂 ≈ / \u2028\""},  // no escaping beyond the required
    };
    for (const Quoted& c : cases) {
        std::string out;
        appendJsonString(out, c.text);
        EXPECT_EQ(out, c.json) << c.text;
    }
}

TEST(JsonTextTest, SplitsAnArrayIntoItsElementTexts) {
    using Elements = std::vector<std::string_view>;
    // An empty array gives a result that holds no elements, which differs from the false result
    // that the texts at the end of this test must give.
    EXPECT_EQ(arrayElements("[]"), Elements{});
    EXPECT_EQ(arrayElements(" [ ] "), Elements{});
    EXPECT_EQ(arrayElements(R"([1,"a,b",{"x":[1,2]},null])"),
              (Elements{"1", R"("a,b")", R"({"x":[1,2]})", "null"}));
    // The brackets and comma inside the string must not split it, and its escaped quote must not
    // end it. That leaves two elements, without the spaces around them.
    EXPECT_EQ(arrayElements(R"([ "q\"],[" , [[]] ])"), (Elements{R"("q\"],[")", "[[]]"}));
    for (const char* notAnArray : {"", "{}", "5", R"("[1]")", "[1,", "[1]]", "dulce"})
        EXPECT_FALSE(arrayElements(notAnArray)) << notAnArray;
}

TEST(JsonTextTest, LoneSurrogatesBecomeTheReplacementCharacter) {
    struct Case {
        std::string in, out;
        bool json;
    };
    const Case cases[] = {
        {R"("ok")", R"("ok")", true},
        {R"("cut \ud83c")", R"("cut \ufffd")", true},
        {R"(["\udc00x",1])", R"(["\ufffdx",1])", true},
        {R"("\ud83c\udf82")", R"("\ud83c\udf82")", true},  // a pair stays
        {R"("\\ud800")", R"("\\ud800")", true},            // an escaped backslash, not an escape
        {R"({"a":)", R"({"a":)", false},
    };
    for (const Case& c : cases) {
        // normalizeJson edits its argument in place, so it gets a copy. Text that is not JSON must
        // come back unchanged along with the false result.
        std::string text = c.in;
        EXPECT_EQ(normalizeJson(text), c.json) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

}  // namespace
}  // namespace zumi::records

namespace zumi::records {
namespace {

// The records' own JSON check (fast, without recursion) takes exactly what the JSON reader
// does: tricky texts, then mutations of a record of every kind and random bytes.
TEST(JsonTextTest, TellsJsonExactlyAsTheJsonReaderDoes) {
    // Numbers must agree at the limits of a double: 1.7976931348623157e308 is the largest one,
    // while 1e309 overflows. The exponent alone doesn't decide it, since 0.0000001e314 is only
    // 1e307, and 400 zeros after the point followed by 1e400 come to 0.1.
    const std::vector<std::string> cases = {
        "", " ", "0", "-0", "01", "-", "1.", ".5", "1e", "1e+", "1E-7", "2.5e+10", "1e308", "1.7976931348623157e308",
        "1.7976931348623159e308", "1e309", "-1e400", "1e-400", "0.0000001e314", "123456789012345678901234567890",
        "9" + std::string(400, '9'), "0." + std::string(400, '0') + "1e400", "true", "tru", "nul", "null ", " false",
        "\"\"", "\"a", "\"\\u00e9\"", "\"\\u00G9\"", "\"\\ud83c\\udf82\"", "\"\\ud83c\"", "\"\\udf82\"", "\"\\ud83cx\"",
        "\"\\x\"", "\"\\/\"", "\"tab\there\"", "\"\xc3\xa9\"", "\"\xc3\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"",
        "\"\xe0\x80\xaf\"", "\"\xf0\x9f\x8e\x82\"", "\xef\xbb\xbf{}", "{}", "{ }", "{\"a\":1}", "{\"a\" : [1 , 2] }",
        "{\"a\":}", "{\"a\",1}", "{1:2}", "{\"a\":1,}", "[1,]", "[,1]", "[]", "[ ]", "[[[]]]", "[[[]]", "[]]", "[1 2]",
        "{\"a\":1}{}", "[1]\n", "\t[1]\r\n", "[1]x", std::string(5000, '[') + std::string(5000, ']'),
        std::string(5000, '[') + std::string(4999, ']'), "{\"a\":{\"b\":{\"c\":[true,false,null]}}}", "[\"\\\\\"]",
    };
    for (const std::string& text : cases) EXPECT_EQ(isJson(text), nlohmann::json::accept(text)) << text.substr(0, 80);

    const std::string record =
        R"({"id":1700000000001,"ts":1700000000000,"items":[{"name":"Torta \"Tres leches\" 🎂","qty":2,"price":12.5}],)"
        R"("total":-2.5e-3,"pagos":null,"devuelta":true,"nota":"línea\nnueva \u00e9 \ud83c\udf82","x":[[],{}]})";
    // Plain remainders of mt19937 values give the same edits with every standard library, which
    // the standard distributions don't promise.
    std::mt19937 chance(20261216);
    const std::string alphabet = "{}[],:\"\\ -+.eE0123456789tfnulrasb\t\n\xc3\xa9\xff\x01u";
    int differences = 0;
    for (int run = 0; run < 20000; ++run) {
        std::string text = record;
        for (int edits = 1 + static_cast<int>(chance() % 3); edits > 0; --edits) {
            // `at` may equal the size: an insert there appends, but erase and replace have no byte
            // to act on, hence their guards.
            const std::size_t at = chance() % (text.size() + 1);
            const char c = alphabet[chance() % alphabet.size()];
            switch (chance() % 3) {
                case 0: text.insert(at, 1, c); break;
                case 1: if (at < text.size()) text.erase(at, 1); break;
                default: if (at < text.size()) text[at] = c;
            }
        }
        // One run in four is also cut at a random length, possibly to nothing, to cover texts that
        // stop midway.
        if (run % 4 == 0) text = text.substr(0, chance() % (text.size() + 1));
        // The count rises only on a disagreement, because && stops before it otherwise. Only the
        // first ten texts are printed, while the total is checked after the loop.
        if (isJson(text) != nlohmann::json::accept(text) && ++differences <= 10) ADD_FAILURE() << text;
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace zumi::records
