#pragma once
// The page's store commands behind the bridge:
//   store_load    {separado?: bool}          every record, as one JSON text the page parses once
//   store_apply   {ops: [...]}               changes made in one turn of the page, one transaction
//   store_import  {entries: {key: text}}     the records of the web view's old storage, once
//   store_backup  {overrides?: {key: text}, siHayCambios?: bool}
//                                            a backup file now; with siHayCambios and no
//                                            overrides, only when the records changed in this run
//   store_restore {name: text}               a backup file's records, all or none
// Arguments are checked before anything is written.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "commands/backup_commands.h"
#include "commands/command_result.h"
#include "records/backup_maker.h"
#include "records/records_db.h"

namespace zumi::records {

class StoreCommands {
public:
    // `notice`, when not empty, is handed to the first load of this run (for the owner).
    StoreCommands(RecordsDb& db, BackupMaker& backups, BackupCommands& files, std::string notice = {});

    // nullopt for a command that is not a store command.
    std::optional<CommandResult> handle(const std::string& command, const nlohmann::json& args);

private:
    CommandResult load(const nlohmann::json& args);
    CommandResult apply(const nlohmann::json& args);
    CommandResult importOld(const nlohmann::json& args);
    CommandResult backup(const nlohmann::json& args);
    CommandResult restore(const nlohmann::json& args);

    RecordsDb& db_;
    BackupMaker& backups_;
    BackupCommands& files_;
    std::string notice_;
};

// The records a backup file's text restores: every "dulce_" member of its `data` whose value
// is text. nullopt when the text is not a JSON object, or when a record nests deeper than
// kMaxNesting.
std::optional<TextOverrides> restorableEntries(const std::string& backupText);

}  // namespace zumi::records
