#include "launch.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/private_files.h"
#include "commands/backup_commands.h"
#include "commands/bridge_commands.h"
#include "commands/command_dispatch.h"
#include "commands/store_commands.h"
#include "files/backups_folder.h"
#include "files/disk_names.h"
#include "records/backup_maker.h"
#include "records/startup.h"

namespace zumi {

namespace {

// The records exist only once this process holds the profile.
struct Records {
    std::unique_ptr<records::RecordsDb> db;
    std::unique_ptr<records::BackupMaker> backups;
    std::unique_ptr<StoreCommands> commands;
};

}  // namespace

int launch(ShellOptions options, RecordsSettings settings) {
    // Before any file is made; folders and files left readable by an earlier version (or
    // another umask) are closed too.
    keepNewFilesPrivate();
    makeTreePrivate(options.folders.appData);
    makeTreePrivate(options.folders.webCache);
    const auto& backupsFolder = options.folders.backups;
    const files::BackupsFolder backups(backupsFolder);
    BackupCommands files(backups);
    Records records;

    const auto recordsFile = options.folders.appData / kRecordsFileName;
    const records::OpenOptions openOptions{settings.maxBytes};
    std::optional<records::OpenedRecords> opened;
    // When no usable records file could be had: the start's load answer, telling the owner why.
    // The page then stays without records and writes nothing; every store command is refused.
    std::string unusable;
    // The commands over the records as they are now opened.
    const auto serve = [&] {
        records.commands.reset();
        records.backups.reset();
        records.db = std::move(opened->db);
        records.backups = std::make_unique<records::BackupMaker>(*records.db, backups);
        records.commands = std::make_unique<StoreCommands>(
            *records.db, *records.backups, files, std::move(opened->notice),
            [folder = options.downloadsFolder](const std::string& name) { return chooseSaveFile(name, folder); });
    };
    // Before the page writes anything or reads more than a first part: the file's whole check
    // has answered, and a file that failed it has been replaced. A file that can be replaced
    // by none leaves the page without records (it shows the owner why), never with the
    // damaged ones.
    const auto settle = [&] {
        if (!opened || !opened->check.valid()) return;
        records.commands.reset();
        records.backups.reset();
        opened->db = std::move(records.db);
        if (const Status settled = records::settleRecords(*opened, recordsFile, backupsFolder, openOptions); settled) {
            serve();
        } else {
            std::cerr << "ZUMI: " << settled.error() << std::endl;
            unusable = nlohmann::json{{"fallo", opened->notice}}.dump(-1, ' ', false,
                                                                     nlohmann::json::error_handler_t::replace);
        }
        opened.reset();
    };

    options.prepare = [&]() -> Status {
        Result<records::OpenedRecords> first = records::openRecords(recordsFile, backupsFolder, openOptions);
        if (!first) return fail(first.error());
        opened = std::move(*first);
        backups.removeLeftovers();
        serve();
        return done();
    };
    // Closing the window does not unload the page, so the last changes may be in no backup yet.
    options.closed = [&] {
        settle();
        if (!records.backups) return;
        // Nowhere is left to show a failure: the page is gone. The records themselves are safe
        // in their file; only this last backup is missing, and the next start makes one.
        if (const Status made = records.backups->makeIfChanged(); !made)
            std::cerr << "ZUMI: no se pudo guardar la copia al cerrar: " << made.error() << std::endl;
    };

    options.records = [&](std::string_view query) -> std::optional<std::string> {
        const nlohmann::json args = loadArgumentsFromQuery(query);
        // A first part (this month, for Inicio) need not wait for the check: the page draws it
        // and writes nothing until the whole window is in, and that waits for the check. A
        // file the check then fails is replaced, and the page is told, before anything else.
        if (opened && opened->check.valid() && records.commands) {
            CommandResult first = records.commands->loadFirstPart(args);
            if (first.ok) return std::move(first.text);
        }
        settle();
        if (!records.commands) return unusable.empty() ? std::nullopt : std::optional(unusable);
        CommandResult answer = records.commands->load(args);
        if (!answer.ok) return std::nullopt;
        return std::move(answer.text);
    };

    Result<CommandTable> commands = bridgeCommands(files, [&]() -> StoreCommands* {
        settle();
        return records.commands.get();
    });
    if (!commands) {
        std::cerr << "ZUMI: " << commands.error() << std::endl;
        return 1;
    }
    CommandDispatch dispatch(std::move(*commands));
    const BridgeHandler handler = [&dispatch](std::string_view request) {
        CommandResult result = dispatch.dispatch(request);
        if (!result.ok) return BridgeAnswer{false, {}, result.error};
        if (result.isText) return BridgeAnswer{true, std::move(result.text), {}, true};
        return BridgeAnswer{true, result.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), {}};
    };
    return runShell(options, handler);
}

}  // namespace zumi
