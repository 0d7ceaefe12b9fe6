#include "records/json_text.h"

#include <string>

#include <gtest/gtest.h>

namespace zumi::records {
namespace {

struct Quoted {
    std::string text;
    std::string json;  // what JavaScript's JSON.stringify gives
};

TEST(JsonTextTest, QuotesTextsAsJavaScriptDoes) {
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
    EXPECT_EQ(arrayElements("[]"), Elements{});
    EXPECT_EQ(arrayElements(" [ ] "), Elements{});
    EXPECT_EQ(arrayElements(R"([1,"a,b",{"x":[1,2]},null])"),
              (Elements{"1", R"("a,b")", R"({"x":[1,2]})", "null"}));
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
        std::string text = c.in;
        EXPECT_EQ(normalizeJson(text), c.json) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

}  // namespace
}  // namespace zumi::records
