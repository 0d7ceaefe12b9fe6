#pragma once
// The page's records in one SQLite file. The host knows nothing of their meaning: every
// key holds a text, except that a list is kept one row per element, so that adding a sale
// to a list of 100,000 writes one row. Every write is one transaction, durable when it
// returns (WAL, full synchronous commits).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/sqlite_handle.h"

namespace zumi::records {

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
};

struct OpenOptions {
    // Above 0: the file may not grow past this many bytes (the test build's full disk).
    std::int64_t maxBytes = 0;
};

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
    // Opens (creating when missing) and checks the file; nullptr with the reason when it
    // cannot be used. An existing file is never altered when it fails its check.
    static std::unique_ptr<RecordsDb> open(const std::filesystem::path& file, const OpenOptions& options,
                                           std::string& error);
    ~RecordsDb();

    // All of `ops` in one transaction, in order; on failure nothing changes and the reason
    // is answered.
    std::optional<std::string> apply(const std::vector<StoreOp>& ops);

    // Texts as an older store or a backup file holds them: a JSON array becomes a list, any
    // other JSON a value, anything else a raw text. All in one transaction; with
    // `markMigrated`, the same transaction records that the old store was moved.
    std::optional<std::string> importTexts(const std::vector<std::pair<std::string, std::string>>& entries,
                                           bool markMigrated);

    bool migrated();
    std::optional<std::string> visit(const EntryVisitor& visitor);

    // Successful writes since the program started; tells a backup whether anything changed.
    std::uint64_t changeCount() const { return changes_; }

private:
    RecordsDb() = default;
    std::optional<std::string> prepare(const OpenOptions& options);
    std::optional<std::string> inTransaction(const std::function<std::optional<std::string>()>& body);
    std::optional<std::string> applyOne(const StoreOp& op);
    std::optional<std::string> writeValue(const std::string& key, Kind kind, std::string_view text);
    std::optional<std::string> writeList(const std::string& key, const std::vector<std::string_view>& items);
    std::optional<std::string> splice(const StoreOp& op);
    std::optional<std::string> removeKey(const std::string& key);
    std::optional<std::int64_t> positionAt(const std::string& key, std::int64_t index, std::int64_t count);
    std::optional<std::string> stepDone(Statement& statement);

    Connection db_;
    struct Statements;
    std::unique_ptr<Statements> sql_;
    std::uint64_t changes_ = 0;
};

}  // namespace zumi::records
