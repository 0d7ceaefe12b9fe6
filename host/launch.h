#pragma once
// What the shipped program and the test build share: the records and backup commands
// behind the bridge, and the start of the shell.

#include <cstdint>

#include "app/paths.h"
#include "webview/web_shell.h"

namespace zumi {

struct RecordsSettings {
    // Above 0: the records file may not grow past this many bytes (the test build's full disk).
    std::int64_t maxBytes = 0;
};

// Runs the program with its records and backups under options.folders. Returns the exit status.
int launch(ShellOptions options, RecordsSettings records = {});

}  // namespace zumi
