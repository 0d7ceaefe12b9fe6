// ZUMI Vozivorero: the shipped program. Its configuration is compiled in; it reads no
// argument, settings file or environment variable of its own, and lets none reach the web
// view that would open the page to others or replace it.

#include "app/app_config.h"
#include "app/environment.h"
#include "app/paths.h"
#include "launch.h"

#include <iostream>

int main() {
    zumi::clearUnsafeEnvironment();
    auto folders = zumi::standardFolders();
    if (!folders) {
        std::cerr << zumi::kStartFailure << ": unknown path" << std::endl;
        return 101;
    }
    zumi::ShellOptions options;
    options.folders = *folders;
    return zumi::launch(options);
}
