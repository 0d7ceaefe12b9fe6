#pragma once
// The desktop shell around the page: one window, one web view, the embedded page, the
// bridge. This header is all the rest of the program sees of the web-view backend, so a
// backend for another platform's system web view can be added beside the GTK one.

#include "app/paths.h"
#include "files/result.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumi {

// Answers one bridge request (a JSON text) with a JSON text, or an error message.
struct BridgeAnswer {
    bool ok = false;
    std::string json;   // when ok
    std::string error;  // when not
    // When set, `json` is handed to the page as a plain string, not parsed.
    bool isText = false;
};
using BridgeHandler = std::function<BridgeAnswer(std::string_view request)>;

// Answers a request for the page's records, "zumi://app/registros[?query]", with a JSON
// text, or nullopt when they cannot be read. Large answers travel far faster this way than
// as a bridge reply.
using RecordsSource = std::function<std::optional<std::string>(std::string_view query)>;

struct ShellOptions {
    AppFolders folders;
    // Test build only: WebDriver may drive the view; prints become PDF files in
    // printFolder and downloads are saved in downloadsFolder, both without dialogs.
    bool automation = false;
    std::optional<std::filesystem::path> printFolder;
    std::optional<std::filesystem::path> downloadsFolder;
    // Test build only: lets a test size the window below the minimum (narrow layout).
    bool minimumSize = true;
    // Test build only: the desktop's "no animations" setting, which the page honours as
    // reduced motion; a click then never lands on a dialog still sliding into place.
    bool animations = true;
    // Runs once this process is the one instance of its profile, before the window opens;
    // a failure stops the start (exit 101 with its reason).
    std::function<Status()> prepare;
    // Runs after the window has closed, while this process still holds the profile.
    std::function<void()> closed;
    RecordsSource records;
    // Test build only (GTK shell): the rest of a first part of the records is answered this
    // much later, as from a slow disk, so that a test can use the page meanwhile.
    std::chrono::milliseconds restDelay{0};
    // Browser shell only. Test mode: print the launch page's path on stdout and open no browser.
    bool printAddressOnly = false;
    // Browser shell only: this browser instead of the one found, and arguments added to it.
    std::optional<std::filesystem::path> browserProgram;
    std::vector<std::string> browserArguments;
    // Browser shell, test build only: https: links the page opens are written here, one a
    // line, instead of going to the system's browser.
    std::optional<std::filesystem::path> openedLinksFile;
};

// Where a file the host writes itself (the export) goes: with `folder` (the test build), a
// free name in it, without asking; otherwise the desktop's save dialog over the window,
// opened in the downloads folder with `suggestedName`. nullopt when the owner cancels.
std::optional<std::filesystem::path> chooseSaveFile(const std::string& suggestedName,
                                                    const std::optional<std::filesystem::path>& folder);

// Runs the program until its window closes. Returns the process exit status: 0 after a
// normal close or when another instance already runs, 101 when it could not start (after
// writing the reason to stderr).
int runShell(const ShellOptions& options, const BridgeHandler& handler);

}  // namespace zumi
