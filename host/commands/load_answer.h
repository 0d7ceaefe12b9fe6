#pragma once
// The page's records as the one JSON text it parses at start. Three kinds of answer:
//   whole       {"migrado", "aviso", "v": {key: value}, "t": {key: text}}: every key, the long
//               lists as the page's window of them;
//   first part  the same with "parcial": true and "cortes": {key: "<cut>"}: of the long lists
//               whose window holds many elements before `primero`, only the front of the
//               window as stored, up to the cut (this month's elements, and any stored among
//               them): what the first screens need, sooner;
//   rest        {"resto": true, "aviso", "v": {key: [...]}, "t": {}}: of each cut list, the
//               window's elements from its cut on; joined after the first part, the window.
// "v" holds values the page takes as they are, "t" texts it parses key by key (a damaged
// value costs only itself); with `separado` every value goes as a text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "files/result.h"
#include "records/records_db.h"

namespace zumi {

// How many elements of the window, before its `primero`, make a first answer without them
// worth its second request: fewer arrive within a frame or two anyway.
constexpr std::int64_t kPartialLoadFrom = 5000;

struct LoadRequest {
    bool separate = false;
    // The page's working window; without one every list is answered whole.
    std::optional<records::ListWindow> window;
    // A first part may be answered: the window's elements from this moment on.
    std::optional<double> first;
    // The rest of a first part: the window's cuts are in `window->cuts`.
    bool rest = false;
};

// store_load's arguments: {separado?, ventana?: {desde, claves, primero?, cortes?: {key: "<cut>"}}}.
// Parts that cannot be read count as absent (no window: everything whole); a `cortes` that
// cannot be read makes no rest request.
LoadRequest readLoadRequest(const nlohmann::json& args);

// The arguments of store_load from the query of a "registros" request: "separado=1",
// "desde=<ms>", "primero=<ms>", "claves=<key>,<key>" and "cortes=<key>:<cut>,<key>:<cut>"
// (percent-encoded), in any order.
nlohmann::json loadArgumentsFromQuery(std::string_view query);

// What an answer says besides the records.
struct LoadMarks {
    std::string notice;     // for the owner ("aviso"); empty for none
    bool replaced = false;  // a whole answer in place of a rest: the file was replaced meanwhile
};

// The cuts of a first part of `window` from `first` on, when enough of the window lies before
// `first` to make one worth it; nullopt when the whole window should be answered.
Result<std::optional<std::vector<std::pair<std::string, records::ListCut>>>> firstPartCuts(
    records::RecordsDb& db, const records::ListWindow& window, double first);

// A whole or first-part answer (a first part when `window` has cuts).
Result<std::string> recordsAnswer(records::RecordsDb& db, bool separate, const records::ListWindow* window,
                                  const LoadMarks& marks);
// The rest of a first part cut at `window.cuts`.
Result<std::string> restAnswer(records::RecordsDb& db, bool separate, const records::ListWindow& window,
                               const LoadMarks& marks);
// The answer when there are no records at all: {"fallo": why}, for the owner.
std::string failedAnswer(const std::string& why);

}  // namespace zumi
