// The browser shell: the page and the bridge served on loopback, shown by the system's
// browser in app mode. The program ends when that browser window closes.
#include "app/app_config.h"
#include "webview/browser/browser_gate.h"
#include "webview/browser/browser_process.h"
#include "webview/browser/gzip.h"
#include "webview/browser/loopback_server.h"
#include "webview/browser/page_files.h"
#include "webview/browser/program_instance.h"
#include "webview/web_shell.h"

#include <fstream>
#include <iostream>

namespace zumi {
namespace {

constexpr char kNoBrowser[] =
    "No se encontró Microsoft Edge ni Google Chrome en este equipo. ZUMI se muestra en la ventana de "
    "uno de ellos: instale Microsoft Edge (https://www.microsoft.com/edge) y vuelva a abrir ZUMI.";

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

}  // namespace

int runShell(const ShellOptions& options, const BridgeHandler& handler) {
    std::string error;
    browser::InstanceOutcome outcome{};
    auto instance = browser::ProgramInstance::acquire(options.folders.instanceLock, outcome, error);
    if (outcome == browser::InstanceOutcome::AlreadyRunning) {
        browser::presentWindowTitled(std::string(kAppConfig.windowTitle));
        std::cerr << "ZUMI ya está abierto." << std::endl;
        return 0;
    }
    if (outcome == browser::InstanceOutcome::Failed)
        return failToStart("no se pudo preparar la carpeta de datos: " + error);

    std::optional<std::filesystem::path> program;
    if (!options.printAddressOnly) {
        program = options.browserProgram ? options.browserProgram : browser::findBrowser();
        if (!program) return failToStart("no se encontró Microsoft Edge ni Google Chrome", kNoBrowser);
    }
    if (options.prepare) {
        if (const Status prepared = options.prepare(); !prepared) return failToStart(prepared.error());
    }

    const auto launch = browser::randomSecret();
    const auto session = browser::randomSecret();
    if (!launch || !session) return failToStart("el sistema no dio números aleatorios");
    auto server = browser::LoopbackServer::open(error);
    if (!server) return failToStart("no se pudo abrir el servidor local: " + error);
    browser::BrowserGate gate(server->port(), {*launch, *session}, browser::embeddedPageFile, options.records, handler,
                              linkOpenerFor(options), browser::gzip);

    std::unique_ptr<browser::BrowserProcess> window;
    if (options.printAddressOnly) {
        // Test mode: a test's own browser opens the address; the program runs until killed.
        std::cout << gate.launchAddress() << std::endl;
    } else {
        const std::filesystem::path& profile = options.folders.browserProfile;
        if (const Status prepared = browser::prepareProfile(profile, options.downloadsFolder); !prepared)
            return failToStart("no se pudo preparar el perfil del navegador: " + prepared.error());
        auto arguments = browser::appModeArguments(gate.launchAddress(), profile, kAppConfig.width, kAppConfig.height);
        arguments.insert(arguments.end(), options.browserArguments.begin(), options.browserArguments.end());
        window = browser::BrowserProcess::start(*program, arguments, error);
        if (!window) return failToStart(error);
    }
    const browser::LoopbackServer::Answer answer = [&gate](const browser::HttpRequest& request) {
        return gate.answer(request);
    };
    while (!window || window->running()) {
        server->serve(200, answer);
        instance->takePresentRequest();
    }
    if (options.closed) options.closed();
    return 0;
}

}  // namespace zumi
