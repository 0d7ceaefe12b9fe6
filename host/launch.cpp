#include "launch.h"

#include "commands/backup_commands.h"
#include "commands/command_dispatch.h"

namespace zumi {

int launch(ShellOptions options) {
    const auto dataHome = options.folders.dataHome;
    BackupCommands commands([dataHome] { return std::optional(dataHome); });
    CommandDispatch dispatch(commands);
    const BridgeHandler handler = [&dispatch](std::string_view request) {
        const CommandResult result = dispatch.dispatch(request);
        if (!result.ok) return BridgeAnswer{false, {}, result.error};
        return BridgeAnswer{true, result.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), {}};
    };
    return runShell(options, handler);
}

}  // namespace zumi
