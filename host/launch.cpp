#include "launch.h"

#include <memory>
#include <optional>
#include <string>

#include "app/private_files.h"
#include "commands/backup_commands.h"
#include "commands/command_dispatch.h"
#include "records/backup_maker.h"
#include "records/startup.h"
#include "records/store_commands.h"

namespace zumi {

namespace {

// The records exist only once this process holds the profile.
struct Records {
    std::unique_ptr<records::RecordsDb> db;
    std::unique_ptr<records::BackupMaker> backups;
    std::unique_ptr<records::StoreCommands> commands;
};

}  // namespace

int launch(ShellOptions options, RecordsSettings settings) {
    // Before any file is made; folders and files left readable by an earlier version (or
    // another umask) are closed too.
    keepNewFilesPrivate();
    makeTreePrivate(options.folders.appData);
    makeTreePrivate(options.folders.webCache);
    const auto dataHome = options.folders.dataHome;
    const auto backupsFolder = options.folders.appData / "copias";
    BackupCommands files([dataHome] { return std::optional(dataHome); });
    Records records;

    options.prepare = [&]() -> std::optional<std::string> {
        std::string error;
        std::optional<records::OpenedRecords> opened =
            records::openRecords(options.folders.appData / records::kRecordsFileName, backupsFolder,
                                 {settings.maxBytes}, error);
        if (!opened) return error;
        files.removeLeftovers();
        records.db = std::move(opened->db);
        records.backups = std::make_unique<records::BackupMaker>(*records.db, files, backupsFolder);
        records.commands = std::make_unique<records::StoreCommands>(
            *records.db, *records.backups, files, std::move(opened->notice),
            [folder = options.downloadsFolder](const std::string& name) { return chooseSaveFile(name, folder); });
        return std::nullopt;
    };
    // Closing the window does not unload the page, so the last changes may be in no backup yet.
    options.closed = [&] {
        if (records.backups) records.backups->makeIfChanged();
    };

    options.records = [&](std::string_view query) -> std::optional<std::string> {
        if (!records.commands) return std::nullopt;
        const nlohmann::json args = records::loadArgumentsFromQuery(query);
        std::optional<CommandResult> answer = records.commands->handle("store_load", args);
        if (!answer || !answer->ok) return std::nullopt;
        return std::move(answer->text);
    };

    CommandDispatch dispatch(files, [&](const std::string& command, const nlohmann::json& args) {
        if (!records.commands) return std::optional<CommandResult>();
        return records.commands->handle(command, args);
    });
    const BridgeHandler handler = [&dispatch](std::string_view request) {
        CommandResult result = dispatch.dispatch(request);
        if (!result.ok) return BridgeAnswer{false, {}, result.error};
        if (result.isText) return BridgeAnswer{true, std::move(result.text), {}, true};
        return BridgeAnswer{true, result.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), {}};
    };
    return runShell(options, handler);
}

}  // namespace zumi
