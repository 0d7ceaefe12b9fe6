// ZUMI Vozivorero: the shipped program. Its configuration is compiled in; it reads no
// settings file or environment variable of its own, and lets none reach the web view that
// would open the page to others or replace it. Its one argument, `--olvide-la-clave`, clears
// a forgotten owner PIN on the terminal (on Windows, a console window of its own) instead of
// opening the window; others are ignored.

#include "app/app_config.h"
#include "app/environment.h"
#include "app/paths.h"
#include "forgotten_pin.h"
#include "launch.h"
#include "owner_console.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    zumi::clearUnsafeEnvironment();
    auto folders = zumi::standardFolders();
    if (!folders) {
        std::cerr << zumi::kStartFailure << ": unknown path" << std::endl;
        return 101;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == zumi::kForgottenPinOption)
            return zumi::talkWithOwner([&](std::istream& in, std::ostream& out) { return zumi::forgetPin(*folders, in, out); });
    }
    zumi::ShellOptions options;
    options.folders = *folders;
    return zumi::launch(options);
}
