#include "commands/store_commands.h"

#include <string>
#include <utility>
#include <vector>

#include "commands/store_changes.h"
#include "files/disk_names.h"

namespace zumi {

using json = nlohmann::json;
using namespace records;

StoreCommands::StoreCommands(RecordsOpening& records, BackupCommands& files, ExportTarget exportTarget)
    : records_(records), files_(files), exportTarget_(std::move(exportTarget)) {}

Result<RecordsDb*> StoreCommands::checked(const Arguments& args) {
    RecordsDb* db = records_.records();
    if (!db) return args.invalid(records_.unusable());
    return db;
}

Result<std::string> StoreCommands::loadAnswer(const LoadRequest& request) {
    // A page's start asks with `primero`: whatever it held before is gone.
    const bool start = request.first && request.window && !request.rest;
    if (start) firstPartOf_.reset();
    // A first part need not wait for the file's check: the page draws from it and writes only
    // to it, and a file the check then fails is replaced before any of that lands.
    if (start) {
        if (RecordsDb* db = records_.settled() ? records_.records() : records_.unchecked()) {
            Result<std::optional<std::vector<std::pair<std::string, ListCut>>>> cuts =
                firstPartCuts(*db, *request.window, *request.first);
            if (cuts && *cuts) {
                ListWindow window = *request.window;
                window.cuts = std::move(**cuts);
                Result<std::string> answer =
                    recordsAnswer(*db, request.separate, &window, LoadMarks{records_.takeNotice(), false});
                if (answer) firstPartOf_ = records_.generation();
                return answer;
            }
        }
    }
    RecordsDb* db = records_.records();
    if (!db) return failedAnswer(records_.unusable());
    // The rest of a first part read from a file that has since been replaced: the records now
    // in use come whole, and the page learns that its first part is gone.
    const bool replaced = request.rest && firstPartOf_ != records_.generation();
    if (request.rest && !replaced) {
        return restAnswer(*db, request.separate, *request.window, LoadMarks{records_.takeNotice(), false});
    }
    std::optional<ListWindow> window = request.window;
    if (window) window->cuts.clear();
    Result<std::string> answer =
        recordsAnswer(*db, request.separate, window ? &*window : nullptr, LoadMarks{records_.takeNotice(), replaced});
    // The page holds the new records now: its changes land again.
    if (answer && replaced) firstPartOf_.reset();
    return answer;
}

BridgeAnswer StoreCommands::load(const Arguments& args) {
    Result<std::string> answer = loadAnswer(readLoadRequest(args));
    if (!answer) return BridgeAnswer::failure(answer.error());
    return BridgeAnswer::text(std::move(*answer));
}

Result<std::string> StoreCommands::loadText(const QueryParameters& parameters) {
    const json args = loadArgumentsFromParameters(parameters);
    return loadAnswer(readLoadRequest(Arguments("store_load", args)));
}

BridgeAnswer StoreCommands::apply(const Arguments& args) {
    const json* ops = args.find("ops");
    if (!ops || !ops->is_array()) return args.refuse("falta la lista \"ops\"");
    std::vector<StoreOp> parsed;
    parsed.reserve(ops->size());
    for (const json& op : *ops) {
        std::optional<StoreOp> one = readChange(op);
        if (!one) return args.refuse("operación inválida");
        parsed.push_back(std::move(*one));
    }
    const Result<RecordsDb*> db = checked(args);
    if (!db) return BridgeAnswer::failure(db.error());
    // The page drew from a first part of a file that its check then failed: its changes were
    // made to records that were replaced, and would land on others. It is told with the rest.
    if (firstPartOf_ && *firstPartOf_ != records_.generation())
        return args.refuse("los registros se reemplazaron por una copia; el cambio no se guardó");
    std::vector<GivenNumber> given;
    if (const Status applied = (*db)->apply(parsed, &given); !applied) return BridgeAnswer::failure(applied.error());
    // The numbers given, for the page to put in place of its marked elements; a change that
    // numbered nothing is answered as before.
    if (given.empty()) return BridgeAnswer::success();
    json numbers = json::array();
    for (const GivenNumber& n : given)
        numbers.push_back({{"op", n.op}, {"item", n.item}, {"serie", n.series}, {"nro", n.number}});
    return answerOf(json{{"numeros", std::move(numbers)}});
}

BridgeAnswer StoreCommands::importOld(const Arguments& args) {
    // Without the entries this would only mark the move done, and the old records would never come.
    Result<TextOverrides> entries = args.texts("entries", kRecordPrefix, /*required=*/true);
    if (!entries) return BridgeAnswer::failure(entries.error());
    const Result<RecordsDb*> db = checked(args);
    if (!db) return BridgeAnswer::failure(db.error());
    if (const Status imported = (*db)->importTexts(*entries, /*markMigrated=*/true); !imported)
        return BridgeAnswer::failure(imported.error());
    return BridgeAnswer::success();
}

}  // namespace zumi
