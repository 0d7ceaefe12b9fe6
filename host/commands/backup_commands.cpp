#include "commands/backup_commands.h"

#include <string>
#include <utility>
#include <vector>

namespace zumi {

BackupCommands::BackupCommands(files::BackupsFolder folder) : folder_(std::move(folder)) {}

CommandResult BackupCommands::write(std::string_view name, std::string_view contents, std::string_view shelf) {
    const Status written = folder_.write(name, contents, shelf);
    if (!written) return CommandResult::failure(written.error());
    return CommandResult::success();
}

CommandResult BackupCommands::read(std::string_view name, std::string_view shelf) {
    Result<std::string> contents = folder_.read(name, shelf);
    if (!contents) return CommandResult::failure(contents.error());
    return CommandResult::success(std::move(*contents));
}

CommandResult BackupCommands::list(std::string_view shelf) {
    Result<std::vector<std::string>> names = folder_.list(shelf);
    if (!names) return CommandResult::failure(names.error());
    return CommandResult::success(nlohmann::json(std::move(*names)));
}

CommandResult BackupCommands::remove(std::string_view name) {
    const Status removed = folder_.remove(name);
    if (!removed) return CommandResult::failure(removed.error());
    return CommandResult::success();
}

}  // namespace zumi
