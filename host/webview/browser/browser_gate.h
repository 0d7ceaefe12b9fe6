#pragma once
// Who may talk to the browser shell's loopback server, and what each request gets. Plain
// C++: the sockets and the browser are elsewhere, so every rule here is tested directly.
//
// Only the program's own window gets in. The browser is started on a launch page, a file only
// the owner can read, that posts a per-launch secret to the server: the secret is on no
// command line and in no address, so neither a process list nor the browser's history shows
// it. The launch sets a cookie (HttpOnly, SameSite=Strict) and sends the window on to the
// page; any other request without that cookie is refused. Each secret works once: the launch
// page is written anew with the next. The Host header must name 127.0.0.1 and our port
// exactly (a web site's name rebound to loopback is refused), the bridge takes only a
// same-origin JSON POST, and no CORS header is ever sent, so neither another local program
// nor a web site open in the user's everyday browser can read or call anything.
//
// Each request is screened by its head alone, before its body is read: only the bridge, with
// the cookie, may send a large body.

#include "webview/browser/http_message.h"
#include "webview/web_shell.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zumi::browser {

// The embedded page's file of that name, or nullopt.
using PageFiles = std::function<std::optional<std::string>(std::string_view file)>;
// Opens an https: address in the system's default browser; false when it could not.
using LinkOpener = std::function<bool(const std::string& url)>;
// Compresses the records for a page that can undo gzip; nullopt to send them plain.
using Gzip = std::function<std::optional<std::string>(std::string_view text)>;

inline constexpr std::string_view kBridgePath = "/zumi/puente";
inline constexpr std::string_view kBridgeScriptFile = "zumi-puente.js";
// The launch page posts "clave=<secret>" here.
inline constexpr std::string_view kLaunchPath = "/abrir";
inline constexpr std::string_view kCookieName = "zumi_sesion";
// The command the shell answers itself: an https: link for the system's browser.
inline constexpr std::string_view kOpenLinkCommand = "abrir_enlace";

struct GateSecrets {
    std::string launch;   // hex text of 32 random bytes, in the launch page only
    std::string session;  // hex text of 32 random bytes, the cookie's value
};

// The most a bridge call may send: restoring a backup sends its whole text.
inline constexpr std::size_t kMaxBridgeBody = 512u * 1024 * 1024;

class BrowserGate {
public:
    BrowserGate(int port, GateSecrets secrets, PageFiles files, RecordsSource records, BridgeHandler handler,
                LinkOpener openLink, Gzip gzip = {});

    std::string origin() const;  // "http://127.0.0.1:PORT"
    // The launch page: posts the current launch secret to the server as soon as it is shown.
    // Empty between a launch and the next secret.
    std::string launchPage() const;
    // The next launch secret, after a launch has used the last one or to start again.
    void renewLaunch(std::string secret);
    // Launches let in, and launches refused, so far.
    int launches() const { return launches_; }
    int refusedLaunches() const { return refusedLaunches_; }

    // A request by its head alone: refused, or the body it may send.
    HeadVerdict screen(const HttpRequest& head) const;
    // The whole request; the screen's rules hold here too.
    HttpResponse answer(const HttpRequest& request);

private:
    bool hasSessionCookie(const HttpRequest& request) const;
    HttpResponse launch(const HttpRequest& request);
    HttpResponse serveFile(const HttpRequest& request) const;
    HttpResponse serveRecords(const HttpRequest& request) const;
    HttpResponse serveBridge(const HttpRequest& request) const;

    int port_;
    GateSecrets secrets_;
    PageFiles files_;
    RecordsSource records_;
    BridgeHandler handler_;
    LinkOpener openLink_;
    Gzip gzip_;
    int launches_ = 0;
    int refusedLaunches_ = 0;
};

// The script that gives the page window.__ZUMI__ (a fetch to the bridge) and keeps links
// out of the app's window.
std::string_view bridgeScript();

// The entry page with the bridge script loaded before the page's own scripts, titled as
// the program's window.
std::string withBridgeScript(std::string html);

// Whether two texts are equal, taking the same time wherever they differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace zumi::browser
