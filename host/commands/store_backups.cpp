#include "commands/store_commands.h"

#include <string>
#include <utility>
#include <vector>

#include "commands/pin_rules.h"
#include "files/disk_names.h"
#include "files/freed_memory.h"
#include "records/backup_file.h"
#include "records/json_text.h"
#include "records/restore_points.h"

namespace zumi {

using json = nlohmann::json;
using namespace records;

// Texts the records could not keep, to stand in for theirs: `overrides` {key: text}, and
// `ventanas` {key: {desde, text}}, the page's window of a long list, which stands in for the
// window only: the list it gives is the window followed by the older elements stored.
Result<TextOverrides> StoreCommands::unsavedTexts(RecordsDb& db, const Arguments& args) {
    Result<TextOverrides> overrides = args.texts("overrides", kRecordPrefix);
    if (!overrides) return fail(overrides.error());
    const json* windows = args.find("ventanas");
    if (!windows) return overrides;
    const Failure wrong = args.invalid("\"ventanas\" no son válidas");
    if (!windows->is_object()) return wrong;
    for (const auto& [key, window] : windows->items()) {
        if (!std::string_view(key).starts_with(kRecordPrefix) || !window.is_object()) return wrong;
        const auto from = window.find("desde");
        const auto text = window.find("text");
        if (from == window.end() || !readMoment(*from) || text == window.end() || !text->is_string()) return wrong;
        std::optional<std::vector<std::string_view>> held = arrayElements(text->get_ref<const std::string&>());
        if (!held) return wrong;
        std::vector<std::string> older;
        if (const Status read = db.archived(key, *readMoment(*from), older); !read) return fail(read.error());
        std::string whole = "[";
        for (const std::string_view item : *held) whole.append(whole.size() > 1 ? "," : "").append(item);
        for (const std::string& item : older) whole.append(whole.size() > 1 ? "," : "").append(item);
        whole.push_back(']');
        overrides->emplace_back(key, std::move(whole));
    }
    return overrides;
}

BridgeAnswer StoreCommands::backup(const Arguments& args) {
    const files::GiveBackFreedMemoryOnExit giveBack;  // the whole file was built in memory
    const Result<RecordsDb*> db = checked(args);
    if (!db) return BridgeAnswer::failure(db.error());
    BackupMaker& backups = *records_.backups();
    Result<TextOverrides> overrides = unsavedTexts(**db, args);
    if (!overrides) return BridgeAnswer::failure(overrides.error());
    // "antes": the action about to run; the copy is written apart and its place answered.
    Result<std::optional<std::string>> before = args.optionalText("antes");
    if (!before) return BridgeAnswer::failure(before.error());
    if (*before) {
        const std::string& action = **before;
        const Result<std::string> written = backups.makeBefore(action, *overrides);
        if (!written) return BridgeAnswer::failure(written.error());
        return answerOf(json{{"nombre", *written}, {"carpeta", std::string(kBeforeFolderPrefix) + action}});
    }
    // The page's own timers ask only for changes; "Respaldar ahora" asks for a backup.
    if (overrides->empty() && args.flag("siHayCambios")) {
        if (const Status made = backups.makeIfChanged(); !made) return BridgeAnswer::failure(made.error());
        return BridgeAnswer::success();
    }
    if (const Status made = backups.make(*overrides); !made) return BridgeAnswer::failure(made.error());
    return BridgeAnswer::success();
}

BridgeAnswer StoreCommands::restore(const Arguments& args) {
    const files::GiveBackFreedMemoryOnExit giveBack;  // the whole file was built in memory
    const Result<std::string> name = args.text("name");
    if (!name) return BridgeAnswer::failure(name.error());
    // "pin": the digest the page made of the backup's plain PIN, stored in its place.
    Result<std::optional<std::string>> pin = args.optionalText("pin");
    if (!pin || (*pin && !isPinDigest(**pin))) return args.refuse("\"pin\" debe ser un digesto");
    Result<std::string> shelf = args.shelf();  // the history subfolder, or none
    if (!shelf) return BridgeAnswer::failure(shelf.error());
    const Result<RecordsDb*> db = checked(args);
    if (!db) return BridgeAnswer::failure(db.error());
    // A restore point of this version (its lists merged from its month files), or the whole
    // JSON of an older one: all of its records, or none when anything is missing or damaged.
    const Result<std::string> file = files_.folder().readBytes(*name, *shelf);
    if (!file) return BridgeAnswer::failure(file.error());
    Result<BackupRecords> records = readBackupRecords(files_.folder().path(), *file);
    if (!records) return BridgeAnswer::failure(records.error());
    TextOverrides* entries = &records->entries;
    // No file ever holds the PIN in clear: a backup's plain PIN gives way to its digest, or is
    // left out without one, so the PIN in force stays.
    std::erase_if(*entries, [&](auto& entry) {
        if (entry.first != kPinKey || !isPlainPin(entry.second)) return false;
        if (!*pin) return true;
        entry.second = **pin;
        return false;
    });
    // The restore writes every list whole: the next backup reads every month again anyway.
    if (BackupMaker* backups = records_.backups()) backups->recordsReplacedWhole();
    if (const Status imported = (*db)->importTexts(*entries, /*markMigrated=*/false); !imported)
        return BridgeAnswer::failure(imported.error());
    return BridgeAnswer::success();
}

}  // namespace zumi
