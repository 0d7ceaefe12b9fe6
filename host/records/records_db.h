#pragma once
// The page's records in one SQLite file. The host knows nothing of their meaning: every
// key holds a text, except that a list is kept one row per element, so that adding a sale
// to a list of 100,000 writes one row. Every write is one transaction, durable when it
// returns (WAL, full synchronous commits).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/result.h"

namespace zumi::records {

class Connection;
class Statements;

// How a key's text is kept. Stored in the file: the numbers never change.
enum class Kind : int {
    Raw = 0,   // any text, as written (the PIN digest; a text that is not JSON)
    Json = 1,  // one JSON value that is not a list
    List = 2,  // a JSON array, one row per element
};

// One change sent by the page.
struct StoreOp {
    enum class Type { Set, Raw, List, Splice, Remove };
    Type type = Type::Set;
    std::string key;
    std::string text;                // Set (a JSON text), Raw (any text)
    std::vector<std::string> items;  // List: every element; Splice: the new middle
    // Splice: the list keeps `at` elements at its front and `kept` at its end, and the
    // `removed` between them are replaced by `items`.
    std::int64_t at = 0, removed = 0, kept = 0;
    // List, Splice, Remove: when set, the change is to the page's working window of the list,
    // not to the list: the elements whose `ts` is on or after this moment, or missing (and
    // those the page wrote itself with an older one). Counts and positions are among those;
    // every older element stays where it is, untouched.
    std::optional<double> window;
    // With `window`: the change is to the page's first part of that window, the elements
    // stored before this position (see RecordsDb::firstPartCut); every element from it on
    // stays as it is.
    std::optional<std::int64_t> cut;
};

// Where a first part of a list ends: the position of the first element it leaves out.
using ListCut = std::int64_t;

// The page's working window at load: of these lists, only the elements it would hold; of
// those in `cuts`, only the first part, the elements stored before the cut.
struct ListWindow {
    double from = 0;
    std::vector<std::string> keys;
    std::vector<std::pair<std::string, ListCut>> cuts;
};

// Where a range read stopped: the next page starts after this element.
struct RangeCursor {
    double ts = 0;
    std::int64_t pos = 0;
};

// Elements of one list whose `ts` is in [from, to), newest first (equal `ts` in stored
// order), at most `limit` of them, after `after` when given. Elements without a numeric
// `ts` are in no range.
struct RangeQuery {
    std::string key;
    std::optional<double> from, to;
    std::optional<RangeCursor> after;
    std::int64_t limit = 200;
};

struct RangePage {
    std::vector<std::string> items;
    std::optional<RangeCursor> next;  // set when more may follow
};

// A number the records gave to an element marked for one (records/numbering.h): the element
// is item `item` of op `op` of the change.
struct GivenNumber {
    std::size_t op = 0, item = 0;
    std::string series;
    std::int64_t number = 0;
};

struct OpenOptions {
    // Above 0: the file may not grow past this many bytes (the test build's full disk).
    std::int64_t maxBytes = 0;
    // A file already of this version is opened without its whole integrity check, which
    // reads every page: the caller runs `integrityProblem` apart and uses nothing before it
    // answers. Anything to write at open (a new or older file) is still checked first.
    bool checkLater = false;
};

// The whole integrity check of the file, through a connection of its own that only reads
// (it may run on another thread while the file is open): fails, saying why, unless it is sound.
[[nodiscard]] Status integrityProblem(const std::filesystem::path& file);

// Receives every key in a stable order (the order of first creation).
struct EntryVisitor {
    std::function<void(std::string_view key, Kind kind, std::string_view text)> value;
    // For a list: listBegin, then every element in order, then listEnd.
    std::function<void(std::string_view key)> listBegin;
    std::function<void(std::string_view item, bool first)> listItem;
    std::function<void()> listEnd;
};

class RecordsDb {
public:
    // Opens (creating when missing) and checks the file, unless it cannot be used. An existing
    // file is never altered when it fails its check.
    static Result<std::unique_ptr<RecordsDb>> open(const std::filesystem::path& file, const OpenOptions& options);
    ~RecordsDb();

    // All of `ops` in one transaction, in order; on failure nothing changes and the reason
    // is answered. Elements marked for a number get the next of their series in the same
    // transaction, told in `given` when the change is stored.
    Status apply(const std::vector<StoreOp>& ops, std::vector<GivenNumber>* given = nullptr);

    // The last number given (or stored) in a series; 0 before the first.
    Result<std::int64_t> lastNumber(const std::string& series);

    // Texts as an older store or a backup file holds them: a JSON array becomes a list, any
    // other JSON a value, anything else a raw text. All in one transaction; with
    // `markMigrated`, the same transaction records that the old store was moved.
    Status importTexts(const std::vector<std::pair<std::string, std::string>>& entries, bool markMigrated);

    bool migrated();
    // Every key; of the lists named by `window`, only the elements in it.
    Status visit(const EntryVisitor& visitor, const ListWindow* window = nullptr);
    // The keys named, in that order, each whole; a key not stored is skipped.
    Status visitKeys(const std::vector<std::string>& keys, const EntryVisitor& visitor);
    Status readRange(const RangeQuery& query, RangePage& out);
    // How many elements of a list have a `ts` in [from, to), read from the index alone.
    Result<std::int64_t> countRange(const std::string& key, double from, double to);
    // The elements of a list outside the page's window starting at `from`, in stored order.
    Status archived(const std::string& key, double from, std::vector<std::string>& out);

    // Where the first part of the window starting at `from` ends when the page first needs only
    // the elements from `first` on: right after the last element stored among those (or
    // without `ts`, or held), so that the first part is the front of the window as stored and
    // the rest follows it whole. nullopt when nothing of the window follows (it is whole).
    Result<std::optional<ListCut>> firstPartCut(const std::string& key, double from, double first);
    // The rest of a first part: the window's elements stored from `cut` on, in stored order,
    // through listBegin / listItem / listEnd.
    Status visitRest(const std::string& key, double from, ListCut cut, const EntryVisitor& visitor);

    // Successful writes since the program started; tells a backup whether anything changed.
    std::uint64_t changeCount() const { return changes_; }

    // The file's connection, for the restore points' own tables and reads in the same file
    // (records/restore_point_source). Never used while a call of this class runs.
    Connection& connection() { return *db_; }

private:
    RecordsDb();
    // Opening (records_db.cpp): the file's checks, its schema and its older versions.
    [[nodiscard]] Status prepare(const OpenOptions& options);
    bool schemaIsCurrent();
    [[nodiscard]] Status migrate();
    [[nodiscard]] Status inTransaction(const std::function<Status()>& body);
    [[nodiscard]] Status applyOne(const StoreOp& op);

    // Writes (writes.cpp).
    [[nodiscard]] Status writeValue(const std::string& key, Kind kind, std::string_view text);
    [[nodiscard]] Status writeList(const std::string& key, const std::vector<std::string_view>& items);
    [[nodiscard]] Status writeWindow(const StoreOp& op);
    [[nodiscard]] Status splice(const StoreOp& op);
    [[nodiscard]] Status removeKey(const std::string& key);
    [[nodiscard]] Status removeWindow(const StoreOp& op);
    // The part of a list a change is about: its window from `from` on, below `before`.
    struct Part {
        double from = 0;
        std::int64_t before = 0;
    };
    static std::optional<Part> partOf(const StoreOp& op);
    // nullopt when the key holds no list (or its count cannot be read).
    std::optional<std::int64_t> listCount(const std::string& key, std::optional<Part> part);
    [[nodiscard]] Result<std::int64_t> positionAt(const std::string& key, std::int64_t index, std::int64_t count,
                                                  std::optional<Part> part);
    [[nodiscard]] Status insertItem(const std::string& key, std::int64_t pos, std::string_view text,
                                    std::optional<double> window);
    // `anchor`, a row's position, is moved along with its row. With `before`, only the rows
    // below it are renumbered (those of a first part), ending one gap below it.
    [[nodiscard]] Status renumber(const std::string& key, std::optional<std::int64_t>& anchor,
                                  std::optional<std::int64_t> before);

    // Reads (reads.cpp).
    [[nodiscard]] Status visitList(const std::string& key, const EntryVisitor& visitor, std::optional<double> window,
                                   std::optional<ListCut> cut = std::nullopt);

    // Numbering, within a transaction (counters.cpp): marked elements of `op` numbered
    // into the op answered, nullopt when nothing is marked.
    [[nodiscard]] Result<std::optional<StoreOp>> numberElements(const StoreOp& op, std::size_t index,
                                                                std::vector<GivenNumber>* given);
    // The counter of a series as this transaction sees it.
    [[nodiscard]] Result<std::int64_t*> counter(const std::string& series);
    [[nodiscard]] Status raiseCounter(const std::string& series, std::int64_t number);
    [[nodiscard]] Status saveCounters();

    std::unique_ptr<Connection> db_;
    std::unique_ptr<Statements> sql_;
    std::uint64_t changes_ = 0;
    // The counters a transaction touched (series → last number), written before it commits.
    std::map<std::string, std::int64_t, std::less<>> counters_;
};

}  // namespace zumi::records
