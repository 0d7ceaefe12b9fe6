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
#include "records/opening.h"

namespace zumi {

int launch(ShellOptions options, RecordsSettings settings) {
    // Before any file is made; folders and files left readable by an earlier version (or
    // another umask) are closed too.
    keepNewFilesPrivate();
    makeTreePrivate(options.folders.appData);
    makeTreePrivate(options.folders.webCache);
    const files::BackupsFolder backups(options.folders.backups);
    BackupCommands files(backups);
    // The records exist only once this process holds the profile.
    std::unique_ptr<records::RecordsOpening> records;
    std::unique_ptr<StoreCommands> store;

    options.prepare = [&]() -> Status {
        const records::RecordsOpening::Place place{options.folders.appData / kRecordsFileName, options.folders.backups,
                                                   records::OpenOptions{settings.maxBytes}};
        Result<std::unique_ptr<records::RecordsOpening>> opened = records::RecordsOpening::open(place);
        if (!opened) return fail(opened.error());
        records = std::move(*opened);
        backups.removeLeftovers();
        store = std::make_unique<StoreCommands>(
            *records, files,
            [folder = options.downloadsFolder](const std::string& name) { return chooseSaveFile(name, folder); });
        return done();
    };
    // Closing the window does not unload the page, so the last changes may be in no backup yet.
    options.closed = [&] {
        records::BackupMaker* maker = records ? records->backups() : nullptr;
        if (!maker) return;
        // Nowhere is left to show a failure: the page is gone. The records themselves are safe
        // in their file; only this last backup is missing, and the next start makes one.
        if (const Status made = maker->makeIfChanged(); !made)
            std::cerr << "ZUMI: no se pudo guardar la copia al cerrar: " << made.error() << std::endl;
    };
    options.records = [&](std::string_view query) -> std::optional<std::string> {
        if (!store) return std::nullopt;
        return store->loadText(query);
    };

    Result<CommandTable> commands = bridgeCommands(files, [&]() { return store.get(); });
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
    // The records (and the check still running on them) go before the folders they live in.
    const int status = runShell(options, handler);
    store.reset();
    records.reset();
    return status;
}

}  // namespace zumi
