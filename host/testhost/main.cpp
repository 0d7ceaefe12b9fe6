// The test build: the same program, which WebDriver may drive. Usage:
//   zumi-test [--automation] [--sin-tamano-minimo] [--sin-animaciones] [--limite-bd=BYTES]
//             [--solo-direccion] [--navegador=PROGRAM] [--arg-navegador=ARG]... [--retraso-resto=MS] [FOLDER]
//   zumi-test --olvide-la-clave [FOLDER]   (as `zumi --olvide-la-clave`, on FOLDER's records)
// With FOLDER, the profile, the backups, printed PDFs ("impresiones") and downloads
// ("descargas") all live under it; prints and downloads never open a dialog. Without a
// minimum size, a test can make the window narrow enough for the narrow layout. With a
// records limit, the records file refuses to grow past BYTES, as on a full disk. Without
// animations, the page draws as for a desktop set to reduced motion. The browser shell's
// build may print where its launch page is instead of opening a browser (a test's browser
// opens it), or open a given browser with more arguments (a remote-debugging port for the
// driver). With a rest delay, the rest of a first part of the records comes that many
// milliseconds late (GTK shell), so that a test can use the page before it.

#include "app/app_config.h"
#include "app/paths.h"
#include "files/disk_names.h"
#include "files/file_ops.h"
#include "forgotten_pin.h"
#include "launch.h"
#include "owner_console.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#include "files/windows_text.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

// The arguments as UTF-8: on Windows from the UTF-16 command line, so that a folder named
// with an ñ or an emoji arrives whole.
std::vector<std::string> argumentsOf(int argc, char** argv) {
    std::vector<std::string> args;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) args.push_back(zumi::files::narrow(wide[i]).value_or(std::string()));
        LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
#endif
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    zumi::ShellOptions options;
    zumi::RecordsSettings records;
    std::filesystem::path root;
    bool forgetPin = false;
    constexpr std::string_view kLimit = "--limite-bd=";
    constexpr std::string_view kBrowser = "--navegador=";
    constexpr std::string_view kBrowserArg = "--arg-navegador=";
    constexpr std::string_view kRestDelay = "--retraso-resto=";
    const std::vector<std::string> args = argumentsOf(argc, argv);
    for (const std::string& text : args) {
        const std::string_view arg = text;
        if (arg == "--automation") options.automation = true;
        else if (arg == "--sin-tamano-minimo") options.minimumSize = false;
        else if (arg == "--sin-animaciones") options.animations = false;
        else if (arg == zumi::kForgottenPinOption) forgetPin = true;
        else if (arg.starts_with(kLimit)) records.maxBytes = std::atoll(std::string(arg.substr(kLimit.size())).c_str());
        else if (arg == "--solo-direccion") options.printAddressOnly = true;
        else if (arg.starts_with(kRestDelay))
            options.restDelay = std::chrono::milliseconds(std::atoll(std::string(arg.substr(kRestDelay.size())).c_str()));
        else if (arg.starts_with(kBrowser)) options.browserProgram = zumi::files::fromUtf8(arg.substr(kBrowser.size()));
        else if (arg.starts_with(kBrowserArg)) options.browserArguments.emplace_back(arg.substr(kBrowserArg.size()));
        else if (!arg.starts_with("--")) root = zumi::files::fromUtf8(arg);
    }
    if (root.empty()) {
        auto folders = zumi::standardFolders();
        if (!folders) {
            std::cerr << zumi::kStartFailure << ": unknown path" << std::endl;
            return 101;
        }
        options.folders = *folders;
        root = options.folders.appData / "pruebas";
    } else {
        options.folders = zumi::foldersUnder(root);
    }
    if (forgetPin) {
        return zumi::talkWithOwner(
            [&](std::istream& in, std::ostream& out) { return zumi::forgetPin(options.folders, in, out); });
    }
    // WebDriver only ever talks to the test build.
    options.automation = true;
    options.printFolder = root / zumi::kTestPrintsFolderName;
    options.downloadsFolder = root / zumi::kTestDownloadsFolderName;
    options.openedLinksFile = root / "enlaces.txt";
    return zumi::launch(options, records);
}
