#pragma once
// What the shipped program and the test build share: the backup commands behind the
// bridge, and the start of the shell.

#include "app/paths.h"
#include "webview/web_shell.h"

namespace zumi {

// Runs the program with its backups under folders.dataHome. Returns the exit status.
int launch(ShellOptions options);

}  // namespace zumi
