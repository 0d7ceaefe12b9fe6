#pragma once

#include <string_view>

#include "files/bridge_answer.h"
#include "commands/command_table.h"

namespace zumi {

// Turns a bridge request, {"cmd": "...", "args": {...}}, into a call of the command of that
// name in the table (see bridge_commands.h). The request's shape is checked here, before any
// command runs; each command checks its own arguments.
class CommandDispatch {
public:
    explicit CommandDispatch(CommandTable table);

    // Never throws: every problem becomes a failure with a message text.
    BridgeAnswer dispatch(std::string_view requestJson) noexcept;

private:
    CommandTable table_;
};

}  // namespace zumi
