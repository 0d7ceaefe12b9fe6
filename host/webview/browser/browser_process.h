#pragma once
// The system's browser, started in app mode on the shell's launch page, and the few other
// things the shell asks of the operating system.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/result.h"
#include "webview/browser/peer_process.h"

namespace zumi::browser {

// Edge, then Chrome, on Windows (App Paths in the registry, then the usual install folders);
// Chromium, then Chrome, on Linux. nullopt when none is installed.
std::optional<std::filesystem::path> findBrowser();

// The arguments of an app-mode window on `address` (the launch page's file: address) with its
// own profile in `profile`.
std::vector<std::string> appModeArguments(const std::string& address, const std::filesystem::path& profile,
                                          int width, int height);

// Sets the profile's download preferences before the browser reads them: ask where to save
// (the system's save dialog), or, with a folder, save there without asking (the test build).
Status prepareProfile(const std::filesystem::path& profile, const std::optional<std::filesystem::path>& downloads);

// Whether a browser already runs on the profile: started on it, it would hand its window to
// that one and end at once.
bool profileInUse(const std::filesystem::path& profile);

// The file: address of a file, for the browser's command line.
std::string fileAddress(const std::filesystem::path& file);

class BrowserProcess {
public:
    // The browser ends with this process, even when this one is killed: on Windows in a job
    // object that ends every process in it when the program's handle to it goes.
    static Result<std::unique_ptr<BrowserProcess>> start(const std::filesystem::path& program,
                                                         const std::vector<std::string>& arguments);
    // Ends the browser and every process it started, and waits for it.
    ~BrowserProcess();
    bool running();
    // Whether the connection from `client` to the server at `server` was opened by this
    // browser or a process it started (its network process opens them).
    bool openedConnection(Endpoint server, Endpoint client) const;

private:
    BrowserProcess() = default;
#ifdef _WIN32
    void* process_ = nullptr;
    void* job_ = nullptr;
#else
    int pid_ = -1;
#endif
};

// 32 random bytes from the operating system, as 64 hex digits.
Result<std::string> randomSecret();

// Hands an https: address to the system's default browser.
bool openInSystemBrowser(const std::string& url);

// Windows: brings the program's open window to the front; a no-op elsewhere.
void presentWindowTitled(const std::string& title);

// Windows: the Spanish message box of a start that could not be; nothing elsewhere.
void showStartError(const std::string& title, const std::string& message);

}  // namespace zumi::browser
