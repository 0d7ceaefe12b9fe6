#pragma once

#include <string_view>

#include "commands/backup_commands.h"
#include "commands/command_result.h"

namespace zumi {

// Turns a bridge request, {"cmd": "...", "args": {...}}, into a call of one of the four
// backup commands. Arguments are checked here, before any command runs.
class CommandDispatch {
public:
    explicit CommandDispatch(BackupCommands& commands);

    // Never throws: every problem becomes a failure with a message text.
    CommandResult dispatch(std::string_view requestJson) noexcept;

private:
    BackupCommands& commands_;
};

}  // namespace zumi
