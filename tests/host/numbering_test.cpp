/*
 * Checks how a marked element gets its number, from the element's text up to the store_apply
 * answer. An element asks with "numerar" and a series name; storing it swaps that mark for "nro"
 * and "serie", and apply reports what it gave by op and item. The text cases call the parsing
 * functions alone, the later ones go through RecordsDb or the command. Within a test the changes
 * build on each other: a splice states how many stored elements it keeps, so that count must fit
 * the list left by the step before.
 */
#include "records/numbering.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_ops.h"
#include "host_stack_fixture.h"
#include "records/sqlite_handle.h"

namespace zumi::records {
namespace {

using testing::HostStackTest;
using testing::RecordsTest;
using json = nlohmann::json;

TEST(NumberMarks, AreReadAndReplacedInTheElementsText) {
    struct Case {
        const char* element;
        // None also covers text where the word is only a value or an array item, not a key;
        // Invalid is a mark whose series cannot be used.
        NumberRequest::Kind kind;
        const char* series;
        // Empty for Keep, where no new number is handed over and the stored one must survive.
        std::optional<std::int64_t> number;
        const char* after;  // the element once numbered; empty when it is not
    };
    using K = NumberRequest::Kind;
    const Case cases[] = {
        {R"({"id":1,"ts":5})", K::None, "", {}, ""},
        {R"([1,"numerar"])", K::None, "", {}, ""},
        {R"({"desc":"numerar"})", K::None, "", {}, ""},
        {R"({"id":1,"numerar":"venta","total":3})", K::Number, "venta", 7, R"({"id":1,"total":3,"nro":7,"serie":"venta"})"},
        {R"({"numerar":"venta"})", K::Number, "venta", 1, R"({"nro":1,"serie":"venta"})"},
        {R"({ "numerar" : "dev_2" , "id" : 4 })", K::Number, "dev_2", 12, R"({"id" : 4,"nro":12,"serie":"dev_2"})"},
        {R"({"\u006eumerar":"abono","id":2})", K::Number, "abono", 3, R"({"id":2,"nro":3,"serie":"abono"})"},
        // A left-over series (no number) gives way to the new one.
        {R"({"serie":"vieja","numerar":"venta"})", K::Number, "venta", 2, R"({"nro":2,"serie":"venta"})"},
        // Numbered already (a copy sent again): only the mark goes, the number stays.
        {R"({"id":1,"nro":5,"serie":"venta","numerar":"venta"})", K::Keep, "venta", {}, R"({"id":1,"nro":5,"serie":"venta"})"},
        {R"({"numerar":""})", K::Invalid, "", {}, ""},
        {R"({"numerar":"Venta"})", K::Invalid, "", {}, ""},
        {R"({"numerar":"venta x"})", K::Invalid, "", {}, ""},
        {R"({"numerar":"\u0076enta"})", K::Invalid, "", {}, ""},
        {R"({"numerar":3})", K::Invalid, "", {}, ""},
        {R"({"numerar":"venta","numerar":"venta"})", K::Invalid, "", {}, ""},
        {R"({"numerar":"abcdefghijabcdefghijabcdefghijabc"})", K::Invalid, "", {}, ""},
    };
    for (const Case& c : cases) {
        const NumberRequest request = numberRequest(c.element);
        EXPECT_EQ(request.kind, c.kind) << c.element;
        // Only Number and Keep lead to a replacement text, so there is nothing further to compare
        // for the other two.
        if (c.kind == K::None || c.kind == K::Invalid) continue;
        EXPECT_EQ(request.series, c.series) << c.element;
        EXPECT_EQ(numbered(c.element, request, c.number), c.after) << c.element;
    }
}

TEST(NumberMarks, AStoredNumberIsReadWithItsSeries) {
    struct Case {
        const char* element;
        const char* series;
        std::int64_t number;
    };
    // With a repeated key the last one counts, so "nro":1 followed by "nro":9 reads as 9.
    const Case held[] = {
        {R"({"id":1,"nro":124,"serie":"venta"})", "venta", 124},
        {R"({"serie":"dev","nro":1,"nro":9})", "dev", 9},
    };
    for (const Case& c : held) {
        const auto got = heldNumber(c.element);
        ASSERT_TRUE(got) << c.element;
        EXPECT_EQ(got->series, c.series);
        EXPECT_EQ(got->number, c.number);
    }
    // Both keys are needed, the number must be a whole one above zero that fits 64 bits, and the
    // series must be a valid name. Anything else reads as not numbered, not as an error.
    for (const char* none : {R"({"id":1})", R"({"nro":5})", R"({"serie":"venta"})", R"({"nro":0,"serie":"venta"})",
                             R"({"nro":-2,"serie":"venta"})", R"({"nro":2.5,"serie":"venta"})", R"({"nro":"7","serie":"venta"})",
                             R"({"nro":7,"serie":"Venta"})", R"({"nro":99999999999999999999,"serie":"venta"})", "[1]", "3"})
        EXPECT_FALSE(heldNumber(none)) << none;
}

class NumberingTest : public RecordsTest {
protected:
    // marked(5, "devolucion") gives {"id":5,"numerar":"devolucion"}.
    static std::string marked(int id, const char* series = "venta") {
        return R"({"id":)" + std::to_string(id) + R"(,"numerar":")" + series + R"("})";
    }
    // A failed read gives -1, which cannot be mistaken for the 0 of a series that has given no
    // number.
    std::int64_t last(const std::string& series) {
        const Result<std::int64_t> n = db_->lastNumber(series);
        EXPECT_TRUE(n) << n.error();
        return n ? *n : -1;
    }
};

TEST_F(NumberingTest, EachSeriesCountsOnAcrossChangesAndRestarts) {
    std::vector<GivenNumber> given;
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {marked(1), R"({"id":0})"}), list("dulce_devoluciones", {marked(5, "devolucion")})},
                           &given));
    ASSERT_EQ(given.size(), 2U);
    // op is the position in the change and item the position among the elements that op sends. The
    // unmarked {"id":0} gets no entry.
    EXPECT_EQ(given[0].op, 0U);
    EXPECT_EQ(given[0].item, 0U);
    EXPECT_EQ(given[0].series, "venta");
    EXPECT_EQ(given[0].number, 1);
    EXPECT_EQ(given[1].op, 1U);
    EXPECT_EQ(given[1].series, "devolucion");
    EXPECT_EQ(given[1].number, 1);
    // Two in one change, the deposit's series apart.
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 0, 0, 2, {marked(3), marked(2, "abono"), marked(4)})}, &given));
    // The vector holds this change alone: three entries, not five with the two from before.
    ASSERT_EQ(given.size(), 3U);
    EXPECT_EQ(given[0].item, 0U);
    EXPECT_EQ(given[0].number, 2);
    EXPECT_EQ(given[1].item, 1U);
    EXPECT_EQ(given[1].number, 1);
    EXPECT_EQ(given[2].item, 2U);
    // Numbers follow the order of the items: venta goes on from 1 to 2 and 3, and the abono
    // between them takes 1 from its own count.
    EXPECT_EQ(given[2].number, 3);
    EXPECT_EQ(text("dulce_ventas"),
              R"([{"id":3,"nro":2,"serie":"venta"},{"id":2,"nro":1,"serie":"abono"},{"id":4,"nro":3,"serie":"venta"},)"
              R"({"id":1,"nro":1,"serie":"venta"},{"id":0}])");
    // Nothing marked: nothing given, nothing counted.
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 0, 1, 4, {R"({"id":3,"nro":2,"serie":"venta","devuelta":true})"})}, &given));
    // Five elements were stored; one is removed, four are kept, and the replacement carries its
    // number already. The vector must come back empty even though it held three entries.
    EXPECT_TRUE(given.empty());
    // A newly opened database has to find the count in the file, so the 4 below cannot come from
    // what the earlier object remembered.
    db_ = open();
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 0, 0, 5, {marked(6)})}, &given));
    ASSERT_EQ(given.size(), 1U);
    EXPECT_EQ(given[0].number, 4) << "after a restart";
    EXPECT_EQ(last("venta"), 4);
    EXPECT_EQ(last("nunca"), 0);
}

TEST_F(NumberingTest, AChangeThatIsNotStoredGivesNoNumber) {
    std::vector<GivenNumber> given;
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {marked(1)})}, &given));
    // The second op does not fit the stored list: the whole change is refused.
    EXPECT_FALSE(db_->apply({splice("dulce_ventas", 0, 0, 1, {marked(2)}), splice("dulce_ventas", 0, 0, 7, {"1"})}, &given));
    // The vector still held the entry of the first change, so a refused change has to clear it
    // too.
    EXPECT_TRUE(given.empty());
    // The keep count fits here (one stored element), which leaves the series name as the reason
    // for the refusal.
    EXPECT_FALSE(db_->apply({splice("dulce_ventas", 0, 0, 1, {R"({"numerar":"No Vale"})"})}, &given));
    EXPECT_EQ(text("dulce_ventas"), R"([{"id":1,"nro":1,"serie":"venta"}])");
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 0, 0, 1, {marked(3)})}, &given));
    ASSERT_EQ(given.size(), 1U);
    EXPECT_EQ(given[0].number, 2) << "the refused changes used no number";
}

TEST_F(NumberingTest, RestoredOrImportedRecordsNeverBringTheCounterBack) {
    // Without a vector the numbers are still given and counted, just not reported.
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {marked(1), marked(2), marked(3)})}));
    EXPECT_EQ(last("venta"), 3);
    // An older copy (one sale numbered) comes back: the next number is still 4.
    ASSERT_TRUE(db_->importTexts({{"dulce_ventas", R"([{"id":1,"nro":1,"serie":"venta"}])"}}, false));
    EXPECT_EQ(last("venta"), 3);
    // Another computer's records, numbered further on, raise it; a list sent whole as one text too.
    ASSERT_TRUE(db_->importTexts({{"dulce_ventas", R"([{"id":9,"nro":40,"serie":"venta"},{"id":8,"nro":2,"serie":"abono"}])"}}, false));
    // An import raises each series to the highest number it brings, and only upwards: venta goes
    // from 3 to 40, while the earlier copy with a 1 left it at 3.
    EXPECT_EQ(last("venta"), 40);
    EXPECT_EQ(last("abono"), 2);
    // The numbers already in the text are taken into account before the marked element gets its
    // own: 7 is present, so the mark becomes 8, not 1.
    ASSERT_TRUE(db_->apply({value("dulce_devoluciones", R"([{"nro":7,"serie":"devolucion"},)" + marked(1, "devolucion") + "]")}));
    EXPECT_EQ(text("dulce_devoluciones"), R"([{"nro":7,"serie":"devolucion"},{"id":1,"nro":8,"serie":"devolucion"}])");
    // Removing every sale (the reset) keeps the count.
    StoreOp remove;
    remove.type = StoreOp::Type::Remove;
    remove.key = "dulce_ventas";
    ASSERT_TRUE(db_->apply({remove}));
    std::vector<GivenNumber> given;
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {marked(10)})}, &given));
    ASSERT_EQ(given.size(), 1U);
    // No numbered sale is left to count from, so 41 can only come from the stored counter, which
    // stood at 40.
    EXPECT_EQ(given[0].number, 41);
}

TEST_F(NumberingTest, ACounterDamagedByHandIsWorkedOutFromTheNumberedElements) {
    ASSERT_TRUE(db_->apply({list("dulce_ventas", {marked(1), marked(2), R"({"id":3,"nro":2,"serie":"abono"})"})}));
    // Lets go of the database before another connection edits the file underneath it.
    db_.reset();
    {
        // The inner scope ends this connection before the records are opened again. Its calls
        // answer with an error, so false means they worked.
        Connection raw;
        ASSERT_FALSE(raw.open(files::utf8Of(file()), true));
        ASSERT_FALSE(raw.exec("UPDATE meta SET value = 'x' WHERE name = 'nro:venta'"));
    }
    db_ = open();
    std::vector<GivenNumber> given;
    ASSERT_TRUE(db_->apply({splice("dulce_ventas", 0, 0, 3, {marked(4)})}, &given));
    ASSERT_EQ(given.size(), 1U);
    // The damaged value is no number, so the count restarts from the stored venta elements, whose
    // highest is 2.
    EXPECT_EQ(given[0].number, 3);
}

// Several registers, each with its own connection to the one file, ring up at once: every
// number is given once, and together they are 1 to N without a gap.
TEST_F(NumberingTest, ConcurrentChangesNeverGiveOneNumberTwice) {
    constexpr int kRegisters = 4;
    constexpr int kSales = 25;
    std::vector<std::vector<std::int64_t>> numbers(kRegisters);
    std::atomic<int> failures{0};
    std::vector<std::thread> registers;
    for (int r = 0; r < kRegisters; ++r) {
        registers.emplace_back([&, r] {
            // A connection per thread makes the threads meet in the file itself, not in one shared
            // object.
            auto db = RecordsDb::open(file(), {});
            if (!db) {
                // Failures are only counted here and checked after the join, since a fatal
                // assertion would leave just this lambda and not the test.
                ++failures;
                return;
            }
            // Each register writes its own list, so its keep counts hold whatever the others do;
            // the shared part is the venta counter.
            const std::string key = "dulce_caja" + std::to_string(r);
            for (int i = 0; i < kSales; ++i) {
                std::vector<GivenNumber> given;
                // The first sale creates the list; from then on sale i finds i elements stored and
                // keeps them.
                const StoreOp op = i == 0 ? list(key, {marked(i)}) : splice(key, 0, 0, i, {marked(i)});
                if (!(*db)->apply({op}, &given) || given.size() != 1) {
                    ++failures;
                    return;
                }
                // No lock is needed: the outer vector has its full size before the threads start,
                // and each thread touches only its own inner one.
                numbers[static_cast<std::size_t>(r)].push_back(given[0].number);
            }
        });
    }
    // The numbers may be read only once every thread has ended.
    for (std::thread& t : registers) t.join();
    ASSERT_EQ(failures.load(), 0);
    std::vector<std::int64_t> all;
    for (const auto& own : numbers) {
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end())) << "each register sees its numbers rise";
        all.insert(all.end(), own.begin(), own.end());
    }
    std::sort(all.begin(), all.end());
    std::vector<std::int64_t> expected(kRegisters * kSales);
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<std::int64_t>(i) + 1;
    // Equality with 1 to 100 (4 registers of 25 sales) rules out repeats and gaps together; the
    // sortedness check above would let equal neighbours pass.
    EXPECT_EQ(all, expected);
    EXPECT_EQ(last("venta"), kRegisters * kSales);
}

class NumberingCommandsTest : public HostStackTest {};

TEST_F(NumberingCommandsTest, StoreApplyAnswersTheNumbersItGaveAndNothingElseAsBefore) {
    const json plain = {{"cmd", "store_apply"}, {"args", {{"ops", {{{"op", "list"}, {"k", "dulce_ventas"}, {"items", {R"({"id":1})"}}}}}}}};
    const CommandResult unnumbered = run(plain);
    ASSERT_TRUE(unnumbered.ok) << unnumbered.error;
    // With no number given the answer is null, not an empty "numeros" list.
    EXPECT_TRUE(unnumbered.value.is_null());

    // The set op takes position 0, so both numbers are reported under op 1, with items 0 and 1.
    const json ops = json::array({
        {{"op", "set"}, {"k", "dulce_theme"}, {"text", R"("dark")"}},
        {{"op", "splice"}, {"k", "dulce_ventas"}, {"at", 0}, {"del", 0}, {"keep", 1},
         {"items", {R"({"id":2,"numerar":"venta"})", R"({"id":3,"numerar":"abono"})"}}, {"desde", 0}},
    });
    const CommandResult result = run({{"cmd", "store_apply"}, {"args", {{"ops", ops}}}});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.value, json::parse(R"({"numeros":[{"op":1,"item":0,"serie":"venta","nro":1},{"op":1,"item":1,"serie":"abono","nro":1}]})"));
    EXPECT_EQ(text("dulce_ventas"), R"([{"id":2,"nro":1,"serie":"venta"},{"id":3,"nro":1,"serie":"abono"},{"id":1}])");

    // The list holds three elements by now, so keep fits and the mark, an array instead of a
    // string, is what gets the command refused.
    const json bad = {{"cmd", "store_apply"},
                      {"args", {{"ops", {{{"op", "splice"}, {"k", "dulce_ventas"}, {"at", 0}, {"del", 0}, {"keep", 3},
                                          {"items", {R"({"numerar":["venta"]})"}}}}}}}};
    EXPECT_FALSE(run(bad).ok);
}

}  // namespace
}  // namespace zumi::records
