#include "commands/bridge_commands.h"

#include <optional>
#include <string>
#include <utility>

namespace zumi {

namespace {

using json = nlohmann::json;

// A text argument, or the failure that names the command and the argument.
struct TextArgument {
    const std::string* text = nullptr;
    std::optional<CommandResult> failure;
};

TextArgument textArgument(const json& args, std::string_view command, std::string_view name) {
    const std::string prefix = std::string(command) + ": ";
    const std::string quotedName = "\"" + std::string(name) + "\"";
    const auto found = args.find(name);
    if (found == args.end()) return {nullptr, CommandResult::failure(prefix + "falta el argumento " + quotedName)};
    if (!found->is_string()) {
        return {nullptr, CommandResult::failure(prefix + "el argumento " + quotedName + " debe ser texto")};
    }
    return {&found->get_ref<const std::string&>(), std::nullopt};
}

// "carpeta": a subfolder of backups kept apart (the history); the backups folder without it.
// The dispatch has already refused one that is not text.
std::string shelfArgument(const json& args) {
    const auto found = args.find("carpeta");
    return found == args.end() ? std::string() : found->get<std::string>();
}

}  // namespace

Result<CommandTable> bridgeCommands(BackupCommands& backups, StoreCommandsSource store) {
    CommandTable table;
    Status added;
    const auto add = [&](std::string name, CommandHandler handler) {
        if (Status status = table.add(std::move(name), std::move(handler)); !status && added) added = std::move(status);
    };

    add("backup_write", [&backups](const json& args) {
        // Both arguments are checked before the write runs.
        const TextArgument name = textArgument(args, "backup_write", "name");
        if (name.failure) return *name.failure;
        const TextArgument contents = textArgument(args, "backup_write", "contents");
        if (contents.failure) return *contents.failure;
        return backups.write(*name.text, *contents.text);
    });
    add("backup_read", [&backups](const json& args) {
        const TextArgument name = textArgument(args, "backup_read", "name");
        if (name.failure) return *name.failure;
        return backups.read(*name.text, shelfArgument(args));
    });
    add("backup_delete", [&backups](const json& args) {
        const TextArgument name = textArgument(args, "backup_delete", "name");
        if (name.failure) return *name.failure;
        return backups.remove(*name.text);
    });
    add("backup_list", [&backups](const json& args) { return backups.list(shelfArgument(args)); });

    using StoreMethod = CommandResult (StoreCommands::*)(const json&);
    const std::pair<const char*, StoreMethod> storeCommands[] = {
        {"store_load", &StoreCommands::load},       {"store_apply", &StoreCommands::apply},
        {"store_import", &StoreCommands::importOld}, {"store_backup", &StoreCommands::backup},
        {"store_restore", &StoreCommands::restore}, {"store_range", &StoreCommands::range},
        {"store_export", &StoreCommands::exportFile},
    };
    for (const auto& [name, method] : storeCommands) {
        add(name, [store, name = std::string(name), method = method](const json& args) {
            StoreCommands* commands = store ? store() : nullptr;
            if (!commands) return CommandResult::failure("comando desconocido: " + name);
            return (commands->*method)(args);
        });
    }
    if (!added) return fail(added.error());
    return table;
}

}  // namespace zumi
