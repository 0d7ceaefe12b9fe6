#pragma once
// Who may talk to the browser shell's loopback server, and what each request gets. Plain
// C++: the sockets and the browser are elsewhere, so every rule here is tested directly.
//
// Only the program's own window gets in. The launch address carries a per-launch secret;
// the first request to it sets a cookie (HttpOnly, SameSite=Strict) and redirects to the
// page; any other request without that cookie is refused. The Host header must name
// 127.0.0.1 and our port exactly (a web site's name rebound to loopback is refused), the
// bridge takes only a same-origin JSON POST, and no CORS header is ever sent, so neither
// another local program nor a web site open in the user's everyday browser can read or
// call anything.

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
inline constexpr std::string_view kLaunchPrefix = "/abrir/";
inline constexpr std::string_view kCookieName = "zumi_sesion";
// The command the shell answers itself: an https: link for the system's browser.
inline constexpr std::string_view kOpenLinkCommand = "abrir_enlace";

struct GateSecrets {
    std::string launch;   // hex text of 32 random bytes, in the launch address only
    std::string session;  // hex text of 32 random bytes, the cookie's value
};

class BrowserGate {
public:
    BrowserGate(int port, GateSecrets secrets, PageFiles files, RecordsSource records, BridgeHandler handler,
                LinkOpener openLink, Gzip gzip = {});

    std::string launchAddress() const;
    std::string origin() const;  // "http://127.0.0.1:PORT"
    // The launch address works once: whoever reads it later (from a process list) is refused.
    HttpResponse answer(const HttpRequest& request);

private:
    bool hasSessionCookie(const HttpRequest& request) const;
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
    bool launched_ = false;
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
