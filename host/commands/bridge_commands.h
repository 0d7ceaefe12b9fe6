#pragma once
// Every command the page may send over the bridge, registered in one place: the four backup
// file commands and the store commands over the records.

#include <functional>

#include "commands/backup_commands.h"
#include "commands/command_table.h"
#include "commands/store_commands.h"
#include "files/result.h"

namespace zumi {

// The store commands over the records as they are open now; nullptr while there are none
// (a store command then answers as an unknown one).
using StoreCommandsSource = std::function<StoreCommands*()>;

// The table of every bridge command. Fails only when two commands share a name.
Result<CommandTable> bridgeCommands(BackupCommands& backups, StoreCommandsSource store = {});

}  // namespace zumi
