// ZUMI Vozivorero: the shipped program. Its configuration is compiled in; it reads no
// argument, settings file or environment variable of its own.

#include "app/app_config.h"
#include "app/paths.h"
#include "launch.h"

#include <iostream>

int main() {
    auto folders = zumi::standardFolders();
    if (!folders) {
        std::cerr << zumi::kStartFailure << ": unknown path" << std::endl;
        return 101;
    }
    zumi::ShellOptions options;
    options.folders = *folders;
    return zumi::launch(options);
}
