// The browser shell: the page and the bridge served on loopback, shown by the system's
// browser in app mode. The program ends when that browser window closes.
#include "app/app_config.h"
#include "app/private_files.h"
#include "files/disk_names.h"
#include "files/file_ops.h"
#include "webview/browser/browser_gate.h"
#include "webview/browser/browser_process.h"
#include "webview/browser/gzip.h"
#include "webview/browser/loopback_server.h"
#include "webview/browser/page_files.h"
#include "webview/browser/program_instance.h"
#include "webview/web_shell.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <iostream>

namespace zumi {
namespace {

namespace fs = std::filesystem;

constexpr char kNoBrowser[] =
    "No se encontró Microsoft Edge ni Google Chrome en este equipo. ZUMI se muestra en la ventana de "
    "uno de ellos: instale Microsoft Edge (https://www.microsoft.com/edge) y vuelva a abrir ZUMI.";
constexpr char kProfileInUse[] =
    "Otra ventana del navegador ya usa el perfil de ZUMI (quizás una ventana de ZUMI que quedó abierta). "
    "Ciérrela y vuelva a abrir ZUMI.";
constexpr char kBrowserEnded[] =
    "El navegador se cerró antes de mostrar ZUMI. Si quedó abierta otra ventana de ZUMI, ciérrela y vuelva a "
    "abrir ZUMI.";
constexpr char kLaunchRefused[] = "ZUMI no pudo abrir su ventana en el navegador. Vuelva a abrir ZUMI.";

// A refused launch starts the window again, this many times in a row at most.
constexpr int kMaxRestarts = 3;
// A window shows the page within seconds. When it has not after this long, while connections
// were kept out as not the browser's, the browser is not the one the program can recognise:
// the owner is told rather than left before a window that never loads.
constexpr auto kLaunchWait = std::chrono::seconds(15);

// The reason on stderr; the user, who has no console, sees it (or `shown`) in a message box.
int failToStart(const std::string& reason, const std::string& shown = {}) {
    const std::string line = std::string(kStartFailure) + ": " + reason;
    std::cerr << line << std::endl;
    browser::showStartError(std::string(kAppConfig.productName), shown.empty() ? line : shown);
    return 101;
}

// The test build's stand-in for the system's browser: the link is written down.
browser::LinkOpener linkOpenerFor(const ShellOptions& options) {
    if (!options.openedLinksFile) return browser::openInSystemBrowser;
    return [file = *options.openedLinksFile](const std::string& url) {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << url << '\n';
        return static_cast<bool>(out.flush());
    };
}

// The launch page on disk, with the gate's next secret. It lies in the browser's profile,
// inside the private data folder: only the owner can read it.
class LaunchPage {
public:
    LaunchPage(browser::BrowserGate& gate, fs::path profile)
        : gate_(gate), profile_(std::move(profile)), file_(profile_ / files::fromUtf8(kLaunchPageName)) {}
    ~LaunchPage() { (void)files::removeEntry(file_); }

    const fs::path& file() const { return file_; }
    // A new secret, written where the browser reads it.
    Status renew() {
        Result<std::string> secret = browser::randomSecret();
        if (!secret) return fail(secret.error());
        gate_.renewLaunch(std::move(*secret));
        std::error_code ec;
        fs::create_directories(profile_, ec);
        if (ec) return fail(ec.message());
        return files::replaceAtomically(profile_, file_, gate_.launchPage(), kLaunchTempPrefix);
    }

private:
    browser::BrowserGate& gate_;
    fs::path profile_;
    fs::path file_;
};

}  // namespace

int runShell(const ShellOptions& options, const BridgeHandler& handler) {
    Result<std::unique_ptr<browser::ProgramInstance>> instance =
        browser::ProgramInstance::acquire(options.folders.instanceLock);
    if (!instance) return failToStart("no se pudo preparar la carpeta de datos: " + instance.error());
    if (!*instance) {
        browser::presentWindowTitled(std::string(kAppConfig.windowTitle));
        std::cerr << "ZUMI ya está abierto." << std::endl;
        return 0;
    }
    // The backups and the browser's profile, private from their first moment as the data
    // folder is (the lock made it): on Windows each is made with the owner's DACL itself.
    for (const fs::path& folder : {options.folders.backups, options.folders.browserProfile}) {
        if (const Status made = makePrivateFolder(folder); !made)
            return failToStart("no se pudo preparar la carpeta de datos: " + made.error());
    }

    std::optional<fs::path> program;
    if (!options.printAddressOnly) {
        program = options.browserProgram ? options.browserProgram : browser::findBrowser();
        if (!program) return failToStart("no se encontró Microsoft Edge ni Google Chrome", kNoBrowser);
    }
    if (options.prepare) {
        if (const Status prepared = options.prepare(); !prepared) return failToStart(prepared.error());
    }

    const Result<std::string> session = browser::randomSecret();
    if (!session) return failToStart(session.error());
    Result<std::unique_ptr<browser::LoopbackServer>> server = browser::LoopbackServer::open();
    if (!server) return failToStart("no se pudo abrir el servidor local: " + server.error());
    browser::BrowserGate gate((*server)->port(), {{}, *session}, browser::embeddedPageFile, options.records, handler,
                              linkOpenerFor(options), browser::gzip);
    const fs::path& profile = options.folders.browserProfile;
    LaunchPage launchPage(gate, profile);
    if (const Status written = launchPage.renew(); !written)
        return failToStart("no se pudo preparar la ventana: " + written.error());

    std::unique_ptr<browser::BrowserProcess> window;
    // The browser's window on the launch page; only its connections are let in.
    const auto openWindow = [&]() -> Status {
        auto arguments = browser::appModeArguments(browser::fileAddress(launchPage.file()), profile, kAppConfig.width,
                                                   kAppConfig.height);
        arguments.insert(arguments.end(), options.browserArguments.begin(), options.browserArguments.end());
        Result<std::unique_ptr<browser::BrowserProcess>> started = browser::BrowserProcess::start(*program, arguments);
        if (!started) return fail(started.error());
        window = std::move(*started);
        return done();
    };
    if (options.printAddressOnly) {
        // Test mode: a test's own browser opens the launch page; the program runs until killed.
        std::cout << files::utf8Of(launchPage.file()) << std::endl;
    } else {
        // Started on a profile in use, the browser would hand the window to the one running.
        if (browser::profileInUse(profile)) return failToStart("el perfil del navegador está en uso", kProfileInUse);
        if (const Status prepared = browser::prepareProfile(profile, options.downloadsFolder); !prepared)
            return failToStart("no se pudo preparar el perfil del navegador: " + prepared.error());
        (*server)->admitOnly([&window](std::uint16_t port, std::uint32_t address, std::uint16_t clientPort) {
            return window && window->openedConnection({0x7F000001u, port}, {address, clientPort});
        });
        if (const Status opened = openWindow(); !opened) return failToStart(opened.error());
    }

    const browser::LoopbackServer::Handlers handlers{
        [&gate](const browser::HttpRequest& head) { return gate.screen(head); },
        [&gate](const browser::HttpRequest& request) { return gate.answer(request); },
    };
    int launches = 0;
    int refusals = 0;
    int restarts = 0;
    int status = 0;
    std::optional<std::chrono::steady_clock::time_point> keptOutSince;
    for (;;) {
        (*server)->serve(200, handlers);
        (*instance)->takePresentRequest();
        if (gate.launches() != launches) {
            // The secret is used: the page on disk gets the next, for the window's own reloads.
            launches = gate.launches();
            restarts = 0;
            if (const Status renewed = launchPage.renew(); !renewed)
                std::cerr << "ZUMI: no se pudo renovar la página de inicio: " << renewed.error() << std::endl;
        }
        if (window && gate.refusedLaunches() != refusals) {
            // Only our own browser gets this far: a window left on a refused launch (an old page,
            // brought back) would show nothing. It starts again, on a new secret.
            refusals = gate.refusedLaunches();
            if (++restarts > kMaxRestarts) {
                window.reset();
                status = failToStart("el navegador no pudo abrir ZUMI", kLaunchRefused);
                break;
            }
            window.reset();
            Status restarted = launchPage.renew();
            if (restarted) restarted = openWindow();
            if (!restarted) {
                status = failToStart(restarted.error());
                break;
            }
        }
        if (window && gate.launches() == 0 && (*server)->keptOut() > 0) {
            const auto now = std::chrono::steady_clock::now();
            if (!keptOutSince) keptOutSince = now;
            if (now - *keptOutSince > kLaunchWait) {
                window.reset();
                status = failToStart("el navegador no se dio a conocer al servidor local", kLaunchRefused);
                break;
            }
        }
        if (window && !window->running()) {
            // Ended before it ever showed the page: it handed its window to a browser already
            // on the profile, or failed. The owner is told rather than left with nothing.
            if (gate.launches() == 0) status = failToStart("el navegador se cerró antes de mostrar ZUMI", kBrowserEnded);
            break;
        }
    }
    window.reset();
    // Whatever ended the window, the last changes get their backup.
    if (options.closed) options.closed();
    return status;
}

}  // namespace zumi
