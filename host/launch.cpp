#include "launch.h"

#include <iostream>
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

    const auto recordsFile = options.folders.appData / records::kRecordsFileName;
    const records::OpenOptions openOptions{settings.maxBytes};
    std::optional<records::OpenedRecords> opened;
    // The commands over the records as they are now opened.
    const auto serve = [&] {
        records.commands.reset();
        records.backups.reset();
        records.db = std::move(opened->db);
        records.backups = std::make_unique<records::BackupMaker>(*records.db, files, backupsFolder);
        records.commands = std::make_unique<records::StoreCommands>(
            *records.db, *records.backups, files, std::move(opened->notice),
            [folder = options.downloadsFolder](const std::string& name) { return chooseSaveFile(name, folder); });
    };
    // Before the page reads or writes anything: the file's whole check has answered, and a
    // file that failed it has been replaced. A file that can be replaced by none leaves the
    // page without records (it shows that it could not load them), never with the damaged ones.
    const auto settle = [&] {
        if (!opened || !opened->check.valid()) return;
        records.commands.reset();
        records.backups.reset();
        opened->db = std::move(records.db);
        std::string error;
        if (records::settleRecords(*opened, recordsFile, backupsFolder, openOptions, error)) {
            serve();
        } else {
            std::cerr << "ZUMI: " << error << std::endl;
        }
        opened.reset();
    };

    options.prepare = [&]() -> std::optional<std::string> {
        std::string error;
        opened = records::openRecords(recordsFile, backupsFolder, openOptions, error);
        if (!opened) return error;
        files.removeLeftovers();
        serve();
        return std::nullopt;
    };
    // Closing the window does not unload the page, so the last changes may be in no backup yet.
    options.closed = [&] {
        settle();
        if (records.backups) records.backups->makeIfChanged();
    };

    options.records = [&](std::string_view query) -> std::optional<std::string> {
        settle();
        if (!records.commands) return std::nullopt;
        const nlohmann::json args = records::loadArgumentsFromQuery(query);
        std::optional<CommandResult> answer = records.commands->handle("store_load", args);
        if (!answer || !answer->ok) return std::nullopt;
        return std::move(answer->text);
    };

    CommandDispatch dispatch(files, [&](const std::string& command, const nlohmann::json& args) {
        settle();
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
