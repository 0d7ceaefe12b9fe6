// A list whose older elements are archived: the page holds a window of it (elements with a
// `ts` on or after its start, or none), changes only that window, and reads further back by
// range. Import, restore and reset replace the whole list.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_ops.h"

#include "records/json_text.h"
#include "records/sqlite_handle.h"
#include "records_fixture.h"

namespace zumi::records {
namespace {

using testing::RecordsTest;

// The window's start. With it a1 (10) and a2 (999) are archived, while r1 (2000) and r2 (1500) are
// in the window.
constexpr double kWindow = 1000;
const std::string kKey = "dulce_ventas";

// The time goes through an integer so that it prints without decimals: sale(1, 2000) is
// {"id":1,"ts":2000}, and sale(5, {}) is {"id":5}.
std::string sale(int id, std::optional<double> ts) {
    std::string text = "{\"id\":" + std::to_string(id);
    if (ts) text += ",\"ts\":" + std::to_string(static_cast<long long>(*ts));
    return text + "}";
}
// Builds the same text as windowText() and the fixture's text(): elements separated by a bare
// comma, with "[]" for none.
std::string joined(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

// Recent (r), archived (a) and without ts (n), interleaved as an old import may leave them.
const std::string r1 = sale(1, 2000), a1 = sale(2, 10), r2 = sale(3, 1500), a2 = sale(4, 999), n1 = sale(5, {});
// r2b keeps the id and ts of r2, so replacing one with the other moves nothing in or out of the
// window.
const std::string r3 = sale(6, 3000), r2b = "{\"id\":3,\"ts\":1500,\"devuelta\":true}";

class ArchiveTest : public RecordsTest {
protected:
    // Every test starts from five stored elements, three of them in the window: r1, r2 and n1.
    void SetUp() override {
        RecordsTest::SetUp();
        ASSERT_TRUE(db_->apply({list(kKey, {r1, a1, r2, a2, n1})}));
    }
    // With a window set, the positions and counts of a change refer to the window's elements
    // alone. Position 1 is then r2, although it is the third element of the stored list.
    static StoreOp windowed(StoreOp op) {
        op.window = kWindow;
        return op;
    }
    // The text of the list as a windowed load gives it. It stays empty if the visit never begins a
    // list, so a missing list differs from an empty one, "[]".
    std::string windowText() {
        std::string out;
        std::string current;
        EntryVisitor visitor;
        visitor.value = [](std::string_view, Kind, std::string_view) {};
        visitor.listBegin = [&](std::string_view) { out = "["; };
        visitor.listItem = [&](std::string_view item, bool first) { out += (first ? "" : ",") + std::string(item); };
        visitor.listEnd = [&] { out += "]"; };
        ListWindow window{kWindow, {kKey}, {}};
        EXPECT_TRUE(db_->visit(visitor, &window));
        return out;
    }
    // Reads a range to its end by handing each page's `next` back as `after`, with the bounds
    // unchanged. `pages` receives the number of reads, which is 1 even when nothing matches.
    std::vector<std::string> rangeAll(std::optional<double> from, std::optional<double> to, std::int64_t limit,
                                      int* pages = nullptr) {
        std::vector<std::string> all;
        RangeQuery query{kKey, from, to, std::nullopt, limit};
        for (int n = 1;; ++n) {
            RangePage page;
            EXPECT_TRUE(db_->readRange(query, page));
            EXPECT_LE(static_cast<std::int64_t>(page.items.size()), limit);
            all.insert(all.end(), page.items.begin(), page.items.end());
            if (pages) *pages = n;
            // The cap of 100 ends the test with a failure, not a hang, should the cursor stop
            // advancing.
            if (!page.next || n > 100) break;
            query.after = page.next;
        }
        return all;
    }
};

TEST_F(ArchiveTest, TheWindowHoldsRecentElementsAndThoseWithoutTsInStoredOrder) {
    EXPECT_EQ(windowText(), joined({r1, r2, n1}));
    EXPECT_EQ(text(kKey), joined({r1, a1, r2, a2, n1}));  // a plain load still gives everything
}

TEST_F(ArchiveTest, ChangesToTheWindowLeaveArchivedElementsWhereTheyAre) {
    // `window` is what the page should see after the change, and `whole` is what should be stored,
    // archived elements included.
    struct Case {
        const char* what;
        StoreOp op;
        std::vector<std::string> window, whole;
    };
    // The splice numbers are position, elements removed and elements left after them, so they add
    // up to the window's length: "a sale marked returned" is 1 + 1 + 1 = 3. Writing {r3, r1, n1}
    // over the window drops r2 but leaves a1 and a2 between r1 and n1.
    const std::vector<Case> cases = {
        {"a new sale at the front", splice(kKey, 0, 0, 3, {r3}), {r3, r1, r2, n1}, {r3, r1, a1, r2, a2, n1}},
        {"a sale marked returned", splice(kKey, 1, 1, 1, {r2b}), {r1, r2b, n1}, {r1, a1, r2b, a2, n1}},
        {"one removed", splice(kKey, 0, 1, 2, {}), {r2, n1}, {a1, r2, a2, n1}},
        {"added at the end", splice(kKey, 3, 0, 0, {r3}), {r1, r2, n1, r3}, {r1, a1, r2, a2, n1, r3}},
        {"the window written whole", list(kKey, {r3, r1, n1}), {r3, r1, n1}, {r3, r1, a1, a2, n1}},
        {"the window written whole, empty", list(kKey, {}), {}, {a1, a2}},
        {"the window removed", [] {
             // A removal limited to the window takes only what the window shows, so a1 and a2
             // survive; ImportRestoreAndResetReplaceTheWholeList sends the same change without a
             // window.
             StoreOp op;
             op.type = StoreOp::Type::Remove;
             op.key = kKey;
             return op;
         }(), {}, {a1, a2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written without a window, this puts back all five elements, so no case depends on the
        // one before it.
        ASSERT_TRUE(db_->apply({list(kKey, {r1, a1, r2, a2, n1})}));
        ASSERT_TRUE(db_->apply({windowed(c.op)}));
        EXPECT_EQ(windowText(), joined(c.window));
        EXPECT_EQ(text(kKey), joined(c.whole));
    }
}

TEST_F(ArchiveTest, ARefusedChangeLeavesEverythingAsItWas) {
    // Counted against the whole list, not the window: refused, and the batch with it.
    const auto before = text(kKey);
    // The first splice is valid alone and brings the window to 4 elements. The second claims 5
    // after the insertion point, so it fails and r3 has to be taken out again.
    EXPECT_FALSE(db_->apply({windowed(splice(kKey, 0, 0, 3, {r3})), windowed(splice(kKey, 0, 0, 5, {r3}))}));
    EXPECT_EQ(text(kKey), before);
    // The same write refused by a full disk.
    db_.reset();
    db_ = open({.maxBytes = 1});
    // About 436,000 bytes of elements, which can't fit in a file that is not allowed to grow.
    std::vector<std::string> many(2000, sale(9, 5000) + std::string(200, ' '));
    EXPECT_FALSE(db_->apply({windowed(list(kKey, many))}));
    EXPECT_EQ(text(kKey), before);
}

TEST_F(ArchiveTest, ImportRestoreAndResetReplaceTheWholeList) {
    ASSERT_TRUE(db_->apply({list(kKey, {r3})}));  // a whole write (the import)
    EXPECT_EQ(text(kKey), joined({r3}));
    ASSERT_TRUE(db_->apply({list(kKey, {r1, a1})}));
    ASSERT_TRUE(db_->importTexts({{kKey, joined({a2})}}, false));  // a restore
    EXPECT_EQ(text(kKey), joined({a2}));
    StoreOp reset;
    reset.type = StoreOp::Type::Remove;
    reset.key = kKey;
    ASSERT_TRUE(db_->apply({reset}));
    // Counted in the map of all keys, because text() would give an empty string for a missing key
    // and hide whether the key itself is gone.
    EXPECT_EQ(texts(*db_).count(kKey), 0u);
}

TEST_F(ArchiveTest, AnElementWrittenWithAnOlderTsStaysInTheWindow) {
    // The clock was set back after the page loaded: its new sale is older than the window.
    const std::string early = sale(7, 500);
    ASSERT_TRUE(db_->apply({windowed(splice(kKey, 0, 0, 3, {early}))}));
    EXPECT_EQ(windowText(), joined({early, r1, r2, n1}));
    // The 4 elements left after the new one include `early`: although its ts is 500, a later
    // change still counts it as part of the window.
    ASSERT_TRUE(db_->apply({windowed(splice(kKey, 0, 0, 4, {r3}))}));
    EXPECT_EQ(text(kKey), joined({r3, early, r1, a1, r2, a2, n1}));
    // Range reads go by ts alone, so `early` (500) and a1 (10) come together, newest first,
    // wherever each one is stored.
    EXPECT_EQ(rangeAll(0, 600, 10), std::vector<std::string>({early, a1}));
}

TEST_F(ArchiveTest, ManyInsertionsAtOnePlaceKeepTheOrder) {
    // Each insertion halves the room between two rows until the list is renumbered.
    std::vector<std::string> window = {r1, r2, n1};
    std::vector<std::string> whole = {r1, a1, r2, a2, n1};
    // Each sale goes right after r1 and before the archived a1, so window and whole list both take
    // it at index 1. Rows spaced 1048576 apart, as in the first-version file below, leave room for
    // about 20 halvings, so 60 insertions go well past that.
    for (int i = 0; i < 60; ++i) {
        const std::string added = sale(100 + i, 4000 + i);
        ASSERT_TRUE(db_->apply({windowed(splice(kKey, 1, 0, static_cast<std::int64_t>(window.size()) - 1, {added}))}));
        window.insert(window.begin() + 1, added);
        whole.insert(whole.begin() + 1, added);
    }
    EXPECT_EQ(windowText(), joined(window));
    EXPECT_EQ(text(kKey), joined(whole));
}

TEST_F(ArchiveTest, RangeReadsGiveEachElementOnceNewestFirstInBoundedPages) {
    // Not in ts order, with equal ts (kept in stored order) and elements without ts.
    std::vector<std::string> items;
    const std::vector<std::optional<double>> times = {50, 10, 30, std::nullopt, 30, 70, 10, 30, 90, std::nullopt, 0};
    for (std::size_t i = 0; i < times.size(); ++i) items.push_back(sale(static_cast<int>(i), times[i]));
    ASSERT_TRUE(db_->apply({list(kKey, items)}));
    // Ids equal indexes in `items`, so an expected result can be written as a list of ids.
    const auto at = [&](std::initializer_list<int> ids) {
        std::vector<std::string> out;
        for (int id : ids) out.push_back(items[static_cast<std::size_t>(id)]);
        return out;
    };
    struct Case {
        std::optional<double> from, to;
        std::int64_t limit;
        std::vector<std::string> expected;
        int pages;
    };
    // Nine elements have a ts, so pages of 3 end exactly on a full page, which must not announce a
    // fourth. With limits 1 and 2, pages break between elements 2, 4 and 7, all at 30: continuing
    // by ts alone would skip or repeat some.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, 3, at({8, 5, 0, 2, 4, 7, 1, 6, 10}), 3},
        {std::nullopt, std::nullopt, 100, at({8, 5, 0, 2, 4, 7, 1, 6, 10}), 1},
        {30, 70, 1, at({0, 2, 4, 7}), 4},  // from included, to excluded
        {30, 31, 2, at({2, 4, 7}), 2},
        {91, std::nullopt, 5, {}, 1},
        {std::nullopt, 10, 5, at({10}), 1},
    };
    for (const Case& c : cases) {
        int pages = 0;
        EXPECT_EQ(rangeAll(c.from, c.to, c.limit, &pages), c.expected);
        EXPECT_EQ(pages, c.pages);
    }
}

TEST_F(ArchiveTest, AFileOfTheFirstVersionGetsItsTsColumnWhenOpened) {
    db_.reset();
    // The file is removed only after the database is closed, so that the raw connection starts
    // from nothing.
    std::filesystem::remove(file());
    {
        // The block closes this connection before the file is opened as a records database.
        Connection raw;
        ASSERT_TRUE(raw.open(files::utf8Of(file()), true));
        // The items table has no ts column, so opening must work each value out from the element's
        // text. The last two rows have no numeric ts, one holding a string and the other being an
        // array.
        const std::string sql =
            "CREATE TABLE meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
            "CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, text TEXT NOT NULL DEFAULT '',"
            " count INTEGER NOT NULL DEFAULT 0);"
            "CREATE TABLE items(key TEXT NOT NULL, pos INTEGER NOT NULL, text TEXT NOT NULL,"
            " PRIMARY KEY(key, pos)) WITHOUT ROWID;"
            "CREATE INDEX items_pos ON items(key, pos);"
            "INSERT INTO meta VALUES('esquema', '1');"
            "INSERT INTO entries VALUES('dulce_ventas', 2, '', 4);"
            "INSERT INTO items VALUES('dulce_ventas', 0, '" + r1 + "'), ('dulce_ventas', 1048576, '" + a1 +
            "'), ('dulce_ventas', 2097152, '{\"ts\":\"2000\"}'), ('dulce_ventas', 3145728, '[1,2]');";
        ASSERT_TRUE(raw.exec(sql.c_str()));
    }
    db_ = open();
    ASSERT_TRUE(db_);
    // Only a1 (10) falls outside. The two elements without a numeric ts stay in the window, yet
    // the range read below leaves them out.
    EXPECT_EQ(windowText(), joined({r1, "{\"ts\":\"2000\"}", "[1,2]"}));
    EXPECT_EQ(rangeAll(std::nullopt, std::nullopt, 10), std::vector<std::string>({r1, a1}));
}

TEST(ElementTs, ReadsTheTopLevelTsAsJavaScriptWould) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {R"({"ts":1734000000000})", 1734000000000},
        {R"({"a":{"ts":5},"ts":-0.5e3})", -500},
        {R"( { "b" : [ "ts" , {"ts":1} ] , "ts" : 7 } )", 7},
        {R"({"ts":1,"ts":2})", 2},           // the last one counts
        {R"({"ts":1,"ts":"2"})", std::nullopt},
        {R"({"t\u0073":3})", 3},
        {R"({"ts":"1734000000000"})", std::nullopt},
        {R"({"ts":null})", std::nullopt},
        {R"({"ts":1e400})", std::nullopt},
        {R"({"x":"\"ts\":4"})", std::nullopt},
        {R"([{"ts":1}])", std::nullopt},
        {R"(12)", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& [text, ts] : cases) EXPECT_EQ(elementTs(text), ts) << text;
}

}  // namespace
}  // namespace zumi::records
