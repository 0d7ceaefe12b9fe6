/*
 * Carries out the backup file commands by passing each one to the backups folder held here and
 * turning its result into a bridge answer. A failed result becomes a failure with the folder's own
 * error text; nothing is retried or reworded.
 */
#include "commands/backup_commands.h"

#include <string>

#include "commands/arguments.h"
#include <utility>
#include <vector>

namespace zumi {

BackupCommands::BackupCommands(files::BackupsFolder folder) : folder_(std::move(folder)) {}

BridgeAnswer BackupCommands::write(std::string_view name, std::string_view contents, std::string_view shelf) {
    const Status written = folder_.write(name, contents, shelf);
    if (!written) return BridgeAnswer::failure(written.error());
    return BridgeAnswer::success();
}

BridgeAnswer BackupCommands::read(std::string_view name, std::string_view shelf) {
    Result<std::string> contents = folder_.read(name, shelf);
    if (!contents) return BridgeAnswer::failure(contents.error());
    // Moved rather than copied, as a backup's whole text can be large.
    return answerOf(std::move(*contents));
}

BridgeAnswer BackupCommands::list(std::string_view shelf) {
    Result<std::vector<std::string>> names = folder_.list(shelf);
    if (!names) return BridgeAnswer::failure(names.error());
    // The names become a JSON array, so a folder without entries answers an empty array rather
    // than null.
    return answerOf(nlohmann::json(std::move(*names)));
}

BridgeAnswer BackupCommands::remove(std::string_view name) {
    const Status removed = folder_.remove(name);
    if (!removed) return BridgeAnswer::failure(removed.error());
    return BridgeAnswer::success();
}

}  // namespace zumi
