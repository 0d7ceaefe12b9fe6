#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "commands/backup_commands.h"
#include "commands/command_result.h"

namespace zumi {

// Turns a bridge request, {"cmd": "...", "args": {...}}, into a call of one of the four
// backup commands, or of a further command set handed in by the program (the records).
// Arguments of the backup commands are checked here, before any command runs.
class CommandDispatch {
public:
    // Answers a command it knows, nullopt for any other name. Must not throw for bad
    // arguments: it checks them and answers a failure.
    using MoreCommands =
        std::function<std::optional<CommandResult>(const std::string& command, const nlohmann::json& args)>;

    explicit CommandDispatch(BackupCommands& commands, MoreCommands more = {});

    // Never throws: every problem becomes a failure with a message text.
    CommandResult dispatch(std::string_view requestJson) noexcept;

private:
    BackupCommands& commands_;
    MoreCommands more_;
};

}  // namespace zumi
