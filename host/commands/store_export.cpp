/*
 * Exports chosen records to a file at a path that exportTarget_ supplies. The arguments are
 * checked first, then the database and the unsaved texts sent with the call, and only after that
 * is the path asked for. The contents are built from the database once the path is known and
 * written last, so a failure at any step before that leaves the chosen file unwritten.
 */
#include "commands/store_commands.h"

#include <string>
#include <utility>

#include "files/disk_names.h"
#include "files/freed_memory.h"
#include "records/export_file.h"

namespace zumi {

using json = nlohmann::json;
using namespace records;

BridgeAnswer StoreCommands::exportFile(const Arguments& args) {
    // Declared before the other locals so that it is destroyed after them: the request and the
    // contents string have already released their memory when its destructor runs.
    const files::GiveBackFreedMemoryOnExit giveBack;  // the whole file was built in memory
    ExportRequest request;
    Result<std::string> app = args.text("app"), fecha = args.text("fecha"), pinKey = args.text("pin"),
                        name = args.text("nombre");
    if (!app || !fecha || !pinKey || !name) return args.refuse("faltan \"app\", \"fecha\", \"pin\" o \"nombre\"");
    request.app = std::move(*app);
    request.fecha = std::move(*fecha);
    request.pinKey = std::move(*pinKey);
    const Result<std::int64_t> version = args.integer("v");
    if (!version) return BridgeAnswer::failure(version.error());
    request.version = *version;
    const json* keys = args.find("claves");
    if (!keys || !keys->is_array()) return args.refuse("falta la lista \"claves\"");
    for (const json& key : *keys) {
        // The type test has to come first, because get_ref throws on a value that is not a string.
        // One bad key refuses the whole export.
        if (!key.is_string() || !key.get_ref<const std::string&>().starts_with(kRecordPrefix))
            return args.refuse("clave inválida");
        request.keys.push_back(key.get<std::string>());
    }
    const Result<RecordsDb*> db = checked(args);
    if (!db) return BridgeAnswer::failure(db.error());
    Result<TextOverrides> overrides = unsavedTexts(**db, args);
    if (!overrides) return BridgeAnswer::failure(overrides.error());
    request.overrides = std::move(*overrides);
    if (!exportTarget_) return BridgeAnswer::failure("no hay dónde guardar el archivo");

    // Asked first: a cancelled dialog costs nothing, and the file holds the records as they
    // are when the owner has chosen (changes may land while the dialog is open).
    std::optional<std::filesystem::path> file = exportTarget_(*name);
    // A cancelled dialog is answered with "guardado" false, not as a failure.
    if (!file) return answerOf(json{{"guardado", false}});
    const Result<std::string> contents = exportText(**db, request);
    if (!contents) return BridgeAnswer::failure(contents.error());
    if (const Status written = writeFileWhole(*file, *contents); !written) return BridgeAnswer::failure(written.error());
    return answerOf(json{{"guardado", true}});
}

}  // namespace zumi
