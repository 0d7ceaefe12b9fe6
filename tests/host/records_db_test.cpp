/*
 * Applies batches of changes to a records database in a scratch file and compares the text read
 * back with what the page would hold. The fixture opens a new file for each test, builds the
 * changes with list(), splice() and value(), and reads them back through a visitor with text() and
 * texts(). A batch passed to apply() succeeds or fails as a whole, which the tests of failures
 * rely on. Reopening with open() shows what really reached the file; where a test replaces the
 * file or compares its bytes, it closes the database first.
 */
#include "records/records_db.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records_fixture.h"

namespace zumi::records {
namespace {

using testing::RecordsTest;

// The steps form a chain: each one works on the list the previous one left, so their order
// matters. A splice gives the position, the elements removed and those left after them: replacing
// the third of four is 2, 1, 1.
TEST_F(RecordsTest, AListWrittenWholeThenAsChangesReadsBackAsThePageEncodesIt) {
    struct Step {
        const char* what;
        StoreOp op;
        std::string expected;
    };
    const Step steps[] = {
        {"written whole", list("dulce_ventas", {R"({"id":1})", R"({"id":2})", R"({"id":3})"}),
         R"([{"id":1},{"id":2},{"id":3}])"},
        {"a sale added at the front", splice("dulce_ventas", 0, 0, 3, {R"({"id":4})"}),
         R"([{"id":4},{"id":1},{"id":2},{"id":3}])"},
        {"one replaced in the middle", splice("dulce_ventas", 2, 1, 1, {R"({"id":2,"devuelta":true})"}),
         R"([{"id":4},{"id":1},{"id":2,"devuelta":true},{"id":3}])"},
        {"added at the end", splice("dulce_ventas", 4, 0, 0, {"5", "6"}),
         R"([{"id":4},{"id":1},{"id":2,"devuelta":true},{"id":3},5,6])"},
        {"one removed", splice("dulce_ventas", 1, 1, 4, {}), R"([{"id":4},{"id":2,"devuelta":true},{"id":3},5,6])"},
        {"two put between two", splice("dulce_ventas", 1, 0, 4, {"\"a\"", "\"b\""}),
         R"([{"id":4},"a","b",{"id":2,"devuelta":true},{"id":3},5,6])"},
        {"all removed", splice("dulce_ventas", 0, 7, 0, {}), "[]"},
        {"added to the empty list", splice("dulce_ventas", 0, 0, 0, {"1"}), "[1]"},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(db_->apply({step.op})) << step.what;
        EXPECT_EQ(text("dulce_ventas"), step.expected) << step.what;
    }
    // The new connection is opened before the old one is let go, so it can only see what was
    // committed to the file.
    db_ = open();
    EXPECT_EQ(text("dulce_ventas"), "[1]") << "after reopening";
}

// The text is split into elements when stored, which shows in the result: the space after the
// comma is gone. Only then can a splice at position 2 add a third element.
TEST_F(RecordsTest, AListSentAsOneJsonTextTakesChangesLikeAnyList) {
    ASSERT_TRUE(db_->apply({value("dulce_ings", R"([{"id":"ing1"}, {"id":"ing2"}])")}));
    ASSERT_TRUE(db_->apply({splice("dulce_ings", 2, 0, 0, {R"({"id":"ing3"})"})}));
    EXPECT_EQ(text("dulce_ings"), R"([{"id":"ing1"},{"id":"ing2"},{"id":"ing3"}])");
}

// At step i the list has i + 1 elements, one before the insertion point and i after it, hence the
// last count.
TEST_F(RecordsTest, ManyInsertionsAtOneSpotKeepTheirOrder) {
    ASSERT_TRUE(db_->apply({list("dulce_l", {"0", "999"})}));
    std::string expected = "0";
    // Each new element goes right after the first: the gap between two rows runs out and
    // the list is renumbered, with nothing lost or reordered.
    for (int i = 1; i <= 80; ++i) ASSERT_TRUE(db_->apply({splice("dulce_l", 1, 0, i, {std::to_string(i)})}));
    // Each element pushes the earlier ones back, so the latest, 80, ends up next to "0" and 1 ends
    // up next to "999".
    for (int i = 80; i >= 1; --i) expected += "," + std::to_string(i);
    EXPECT_EQ(text("dulce_l"), "[" + expected + ",999]");
    // The list now has 82 elements and grows by one each time. Inserting before the first row
    // tests the room at the front, not the gap between two rows.
    for (int i = 0; i < 80; ++i) ASSERT_TRUE(db_->apply({splice("dulce_l", 0, 0, 82 + i, {"-1"})}));
    EXPECT_TRUE(text("dulce_l").starts_with("[-1,-1,"));
}

TEST_F(RecordsTest, AFailedChangeLeavesEveryValueOfItsTurnAsItWas) {
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {"1", "2"}), value("dulce_productos", R"([{"stock":5}])")}));
    const auto before = texts(*db_);
    // In each batch the first change is valid and the second is not, so the first must be undone.
    // The splices fail for different reasons: a count of 5 against a list of 2, a key that isn't
    // stored (a splice creates no list), and a value that is not a list.
    const std::vector<std::vector<StoreOp>> failing = {
        // The stock goes down, then the sale's change does not match what is stored.
        {value("dulce_productos", R"([{"stock":4}])"), splice("dulce_ventas", 0, 0, 5, {"3"})},
        {list("dulce_ventas", {"9"}), splice("dulce_nada", 0, 0, 0, {"1"})},
        {value("dulce_theme", "\"light\""), splice("dulce_theme", 0, 1, 0, {})},  // not a list
    };
    for (const auto& ops : failing) {
        EXPECT_FALSE(db_->apply(ops));
        // All keys are compared, so a leftover such as dulce_theme from the third batch would
        // show.
        EXPECT_EQ(texts(*db_), before);
    }
}

TEST_F(RecordsTest, AFullFileRefusesTheWriteKeepsTheOldValueAndTakesSmallerOnesLater) {
    db_.reset();
    db_ = open({.maxBytes = 256 * 1024});
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {"1"})}));
    // 2000 elements of 402 bytes are about 804,000 bytes, far over the limit of 262,144.
    const std::vector<std::string> big(2000, "\"" + std::string(400, 'x') + "\"");
    EXPECT_FALSE(db_->apply({list("dulce_ventas", big)}));
    EXPECT_EQ(text("dulce_ventas"), "[1]");
    // The refused write must leave no transaction open and no space taken, or this small one would
    // fail too.
    EXPECT_TRUE(db_->apply({splice("dulce_ventas", 0, 0, 1, {"2"})}));
    EXPECT_EQ(text("dulce_ventas"), "[2,1]");
}

TEST_F(RecordsTest, KeysAndTextsRoundTripByteForByte) {
    // Quotes, apostrophes, backslashes and multibyte characters would show any text pasted into
    // SQL or encoded twice. They are stored as Raw, since the last two are not JSON.
    const std::string texts_[] = {
        R"({"nombre":"Torta \"Tres leches\" 🎂","nota":"ñ á ü — línea\nnueva"})",
        "pbkdf2-sha256$600000$c2FsdA==$aGFzaA==",  // the PIN digest: not JSON
        "texto con 'comillas' y \\ barra",
    };
    const std::string keys[] = {"dulce_a \"b\"", "dulce_ñandú🎂", "dulce_'x'"};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(db_->apply({value(keys[i], texts_[i], StoreOp::Type::Raw)}));
    ASSERT_TRUE(db_->apply({list("dulce_lista", {"\"🎂\"", R"({"q":"\"'"})"})}));
    db_ = open();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(text(keys[i]), texts_[i]);
    EXPECT_EQ(text("dulce_lista"), R"(["🎂",{"q":"\"'"}])");
}

TEST_F(RecordsTest, KeysKeepTheOrderInWhichTheyWereFirstWritten) {
    for (const char* key : {"dulce_c", "dulce_a", "dulce_b"}) ASSERT_TRUE(db_->apply({value(key, "1")}));
    // Writing c and a again, c now as a list, must not move them. The expected order c, a, b is
    // neither alphabetical nor that of the last writes.
    ASSERT_TRUE(db_->apply({list("dulce_c", {"2"}), value("dulce_a", "3")}));
    std::vector<std::string> order;
    EntryVisitor visitor;
    visitor.value = [&](std::string_view key, Kind, std::string_view) { order.emplace_back(key); };
    // By now dulce_c is a list and the other two are values, so both callbacks have to note keys.
    visitor.listBegin = [&](std::string_view key) { order.emplace_back(key); };
    visitor.listItem = [](std::string_view, bool) {};
    visitor.listEnd = [] {};
    ASSERT_TRUE(db_->visit(visitor));
    EXPECT_EQ(order, (std::vector<std::string>{"dulce_c", "dulce_a", "dulce_b"}));
}

TEST_F(RecordsTest, ImportedTextsBecomeListsValuesOrRawTextsInOneTransaction) {
    EXPECT_FALSE(db_->migrated());
    // The array is stored as a list and the JSON string as a value, while the digest and the cut
    // "[1," don't parse and are kept as they came. The final `true` marks the file as migrated,
    // which is checked next.
    ASSERT_TRUE(db_->importTexts({{"dulce_ventas", R"([{"id":1}, {"id":2}])"},
                                   {"dulce_theme", "\"dark\""},
                                   {"dulce_pin", "pbkdf2-sha256$1$x$y"},
                                   {"dulce_roto", "[1,"}},
                                  true));
    EXPECT_TRUE(db_->migrated());
    // The list is a list again: a sale added at its front is one row.
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 0, 0, 2, {R"({"id":3})"})}));
    EXPECT_EQ(text("dulce_ventas"), R"([{"id":3},{"id":1},{"id":2}])");
    EXPECT_EQ(text("dulce_theme"), "\"dark\"");
    EXPECT_EQ(text("dulce_pin"), "pbkdf2-sha256$1$x$y");
    EXPECT_EQ(text("dulce_roto"), "[1,");
}

TEST_F(RecordsTest, AFileThatIsNotADatabaseIsRefusedAndLeftAsItWas) {
    db_.reset();
    writeRaw(file(), "esto no es una base de datos, son solo unas palabras de relleno para ocupar espacio");
    // Called directly because the fixture's open() counts a failure to open as a failed test.
    const auto opened = RecordsDb::open(file(), {});
    EXPECT_FALSE(opened);
    EXPECT_FALSE(opened.error().empty());
    EXPECT_EQ(readRaw(file()), "esto no es una base de datos, son solo unas palabras de relleno para ocupar espacio");
    // Despite its name, the result is true for a sound file; a false one carries the problem in
    // error().
    const Status checked = integrityProblem(file());
    EXPECT_FALSE(checked);
    EXPECT_FALSE(checked.error().empty());
}

// A file this version wrote is opened as it is: nothing is migrated or rewritten, and it
// passes its whole check. Its records read back the same.
TEST_F(RecordsTest, AFileOfThisVersionOpensUnchanged) {
    ASSERT_TRUE(
        db_->apply({list("dulce_ventas", {R"({"id":1,"ts":5})", R"({"id":2})"}), value("dulce_theme", "\"dark\"")}));
    const auto before = texts(*db_);
    db_.reset();
    // Read after closing, when SQLite no longer holds anything back from the file.
    const std::string bytes = readRaw(file());
    for (const bool checkLater : {true, false}) {
        db_ = open({.checkLater = checkLater});
        ASSERT_TRUE(db_);
        EXPECT_EQ(texts(*db_), before);
        // Closed before the comparison, so a write made while closing would be caught too.
        db_.reset();
        // Compared with == inside EXPECT_TRUE, so that a failure does not print the whole binary
        // file twice.
        EXPECT_TRUE(readRaw(file()) == bytes) << "the file was written at open (checkLater " << checkLater << ")";
    }
    const Status checked = integrityProblem(file());
    EXPECT_TRUE(checked) << checked.error();
}

}  // namespace
}  // namespace zumi::records
