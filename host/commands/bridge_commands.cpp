/*
 * Builds the table that ties each command name to the code that runs it. File commands read their
 * arguments here and call the backups object; store commands get their arguments unread, through a
 * pointer to the method. The handlers keep a reference to the backups object, so it must outlive
 * the table. The store is asked for anew at each call, so a table built once follows records that
 * are opened or replaced later.
 */
#include "commands/bridge_commands.h"

#include <string>
#include <utility>

namespace zumi {

namespace {

// A store command over the records open now; one while there are none answers as unknown.
CommandHandler overStore(StoreCommandsSource store, std::string name,
                         BridgeAnswer (StoreCommands::*method)(const Arguments&)) {
    // The source is tested before it is called because it may be an empty function, and calling
    // one throws. The name is captured for the message, which is the same text the dispatcher
    // gives for a name missing from the table.
    return [store = std::move(store), name = std::move(name), method](const Arguments& args) {
        StoreCommands* commands = store ? store() : nullptr;
        if (!commands) return BridgeAnswer::failure("comando desconocido: " + name);
        return (commands->*method)(args);
    };
}

}  // namespace

Result<CommandTable> bridgeCommands(BackupCommands& backups, StoreCommandsSource store) {
    using Method = BridgeAnswer (StoreCommands::*)(const Arguments&);
    // Every command of the bridge, once: the page's fake host is held to these names.
    const std::pair<const char*, CommandHandler> fileCommands[] = {
        {"backup_write",
         [&backups](const Arguments& args) {
             // Both arguments are checked before the write runs.
             const Result<std::string> name = args.text("name");
             if (!name) return BridgeAnswer::failure(name.error());
             const Result<std::string> contents = args.text("contents");
             if (!contents) return BridgeAnswer::failure(contents.error());
             // No shelf is read here, so this command writes only to the backups folder itself.
             return backups.write(*name, *contents);
         }},
        {"backup_read",
         [&backups](const Arguments& args) {
             const Result<std::string> name = args.text("name");
             if (!name) return BridgeAnswer::failure(name.error());
             // The shelf is checked after the name, so a request with both wrong reports the name.
             const Result<std::string> shelf = args.shelf();
             if (!shelf) return BridgeAnswer::failure(shelf.error());
             return backups.read(*name, *shelf);
         }},
        {"backup_delete",
         [&backups](const Arguments& args) {
             const Result<std::string> name = args.text("name");
             if (!name) return BridgeAnswer::failure(name.error());
             return backups.remove(*name);
         }},
        {"backup_list",
         [&backups](const Arguments& args) {
             const Result<std::string> shelf = args.shelf();
             if (!shelf) return BridgeAnswer::failure(shelf.error());
             return backups.list(*shelf);
         }},
    };
    // These all share one signature, so a new store command needs only a row here and a method of
    // that type.
    const std::pair<const char*, Method> storeCommands[] = {
        {"store_load", &StoreCommands::load},       {"store_apply", &StoreCommands::apply},
        {"store_import", &StoreCommands::importOld}, {"store_backup", &StoreCommands::backup},
        {"store_restore", &StoreCommands::restore}, {"store_range", &StoreCommands::range},
        {"store_export", &StoreCommands::exportFile},
    };

    CommandTable table;
    // Both loops add to one table, so a name used in both lists is refused too, and the whole
    // build then fails instead of giving a partial table.
    for (const auto& [name, handler] : fileCommands)
        if (Status added = table.add(name, handler); !added) return fail(added.error());
    for (const auto& [name, method] : storeCommands)
        if (Status added = table.add(name, overStore(store, name, method)); !added) return fail(added.error());
    return table;
}

}  // namespace zumi
