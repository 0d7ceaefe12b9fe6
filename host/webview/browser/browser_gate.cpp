#include "webview/browser/browser_gate.h"

#include "app/app_config.h"
#include "app/page_serving.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace zumi::browser {
namespace {

constexpr std::string_view kRecordsPath = "/registros";

// Injected before the page's scripts: the same bridge contract as in the GTK shell, as a
// fetch to the bridge path; links leave the app's window only for the system's browser.
constexpr std::string_view kBridgeScript = R"JS((() => {
  // Always a promise: arguments that cannot become JSON reject it instead of throwing.
  const invoke = (cmd, args) => {
    let body;
    try {
      body = JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args });
    } catch (error) {
      return Promise.reject(error);
    }
    return fetch('/zumi/puente', {
      method: 'POST', headers: { 'content-type': 'application/json' }, body,
      cache: 'no-store', credentials: 'same-origin', redirect: 'error',
    }).then(async (answer) => {
      if (!answer.ok) throw new Error(await answer.text());
      const type = answer.headers.get('content-type') || '';
      return type.startsWith('text/plain') ? answer.text() : answer.json();
    });
  };
  Object.defineProperty(window, '__ZUMI__', {
    value: Object.freeze({ invoke }), writable: false, configurable: false, enumerable: false,
  });
  const own = (url) => {
    try { return new URL(url, location.href).origin === location.origin; } catch { return false; }
  };
  const openOutside = (url) => {
    if (typeof url === 'string' && url.startsWith('https://')) invoke('abrir_enlace', { url }).catch(() => {});
  };
  // Saving a file the page made (a blob with a name) stays; an https: link goes to the
  // system's browser; any other way out of the page goes nowhere.
  const onLink = (event) => {
    const link = event.target instanceof Element ? event.target.closest('a[href]') : null;
    if (!link) return;
    const url = link.href;
    if (url.startsWith('blob:' + location.origin + '/') && link.hasAttribute('download')) return;
    if (own(url) && !link.target) return;
    event.preventDefault();
    openOutside(url);
  };
  document.addEventListener('click', onLink, true);
  document.addEventListener('auxclick', onLink, true);
  window.open = (url) => { openOutside(String(url)); return null; };
})();
)JS";

HttpResponse refuse(int status, std::string_view why = {}) {
    HttpResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "text/plain; charset=utf-8"}, {"Cache-Control", "no-store"},
                        {"X-Content-Type-Options", "nosniff"}};
    response.body = why.empty() ? std::string(reasonPhrase(status)) : std::string(why);
    return response;
}

// Headers of every answer that carries page content: the GTK shell's policy, nothing cached,
// nothing read by another origin or framed.
void addPageHeaders(HttpResponse& response, std::string_view type) {
    response.headers.insert(response.headers.end(), {
        {"Content-Type", std::string(type)},
        {"Content-Security-Policy", std::string(kContentSecurityPolicy)},
        {"X-Content-Type-Options", "nosniff"},
        {"Cache-Control", "no-store"},
        {"Cross-Origin-Resource-Policy", "same-origin"},
        {"Referrer-Policy", "no-referrer"},
        {"X-Frame-Options", "DENY"},
    });
}

std::optional<std::string_view> cookieValue(std::string_view cookies, std::string_view name) {
    while (!cookies.empty()) {
        const auto end = cookies.find(';');
        std::string_view pair = cookies.substr(0, end);
        while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
            return pair.substr(name.size() + 1);
        if (end == std::string_view::npos) break;
        cookies.remove_prefix(end + 1);
    }
    return std::nullopt;
}

// The window title, as HTML text.
std::string htmlTitle() {
    std::string title;
    for (char c : kAppConfig.windowTitle) title += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
    return title;
}

}  // namespace

bool sameSecret(std::string_view a, std::string_view b) {
    unsigned char differ = a.size() == b.size() ? 0 : 1;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0 && !a.empty();
}

std::string_view bridgeScript() { return kBridgeScript; }

std::string withBridgeScript(std::string html) {
    // The browser's window takes its title from the page: the program's window title.
    const auto open = html.find("<title>");
    const auto close = open == std::string::npos ? open : html.find("</title>", open);
    if (close != std::string::npos) html.replace(open + 7, close - open - 7, htmlTitle());
    const std::string tag = "<script src=\"" + std::string(kBridgeScriptFile) + "\"></script>\n";
    auto at = html.find("</head>");
    if (at == std::string::npos) at = html.find("<script");
    if (at == std::string::npos) at = 0;
    html.insert(at, tag);
    return html;
}

BrowserGate::BrowserGate(int port, GateSecrets secrets, PageFiles files, RecordsSource records, BridgeHandler handler,
                         LinkOpener openLink, Gzip gzip)
    : port_(port), secrets_(std::move(secrets)), files_(std::move(files)), records_(std::move(records)),
      handler_(std::move(handler)), openLink_(std::move(openLink)), gzip_(std::move(gzip)) {}

std::string BrowserGate::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

namespace {

constexpr std::string_view kLaunchField = "clave=";
// The launch's body: its field and 64 hex digits, with room to spare.
constexpr std::size_t kMaxLaunchBody = 1024;

HeadVerdict refused(int status) { return {refuse(status), 0}; }

}  // namespace

std::string BrowserGate::launchPage() const {
    if (secrets_.launch.empty()) return {};
    // Shown from the history again, the page is read anew from disk, with the newest secret.
    return "<!doctype html>\n<html lang=\"es\"><head><meta charset=\"utf-8\"><meta name=\"referrer\" content=\"no-referrer\">"
           "<title>" + htmlTitle() + "</title></head>\n<body><form method=\"post\" action=\"" + origin() +
           std::string(kLaunchPath) + "\"><input type=\"hidden\" name=\"clave\" value=\"" + secrets_.launch +
           "\"></form>\n<script>addEventListener('pageshow', (event) => {\n"
           "  if (event.persisted) location.reload(); else document.forms[0].submit();\n});</script></body></html>\n";
}

void BrowserGate::renewLaunch(std::string secret) { secrets_.launch = std::move(secret); }

bool BrowserGate::hasSessionCookie(const HttpRequest& request) const {
    const auto cookies = request.header("cookie");
    if (!cookies) return false;
    const auto value = cookieValue(*cookies, kCookieName);
    return value && sameSecret(*value, secrets_.session);
}

HeadVerdict BrowserGate::screen(const HttpRequest& head) const {
    // A name of any web site may resolve to 127.0.0.1: only our own address is answered.
    const auto host = head.header("host");
    if (!host || *host != "127.0.0.1:" + std::to_string(port_)) return refused(403);
    const std::string_view path = head.path();
    if (path == kLaunchPath) {
        if (head.method != "POST") return refused(405);
        // The launch page is a file: its form says "null". A page of any web site says its own.
        // Said twice, it is trusted in neither.
        const auto from = head.header("origin");
        const bool said = std::any_of(head.headers.begin(), head.headers.end(), [](const auto& h) { return h.first == "origin"; });
        if (said && (!from || (*from != "null" && *from != origin()))) return refused(403);
        const auto type = head.header("content-type");
        if (!type || !type->starts_with("application/x-www-form-urlencoded")) return refused(415);
        return {std::nullopt, kMaxLaunchBody};
    }
    // Browsers say where a request comes from; only our own page (or a typed address) gets in.
    if (const auto site = head.header("sec-fetch-site"); site && *site != "same-origin" && *site != "none")
        return refused(403);
    if (!hasSessionCookie(head)) return refused(403);
    if (path == kBridgePath) {
        if (head.method != "POST") {
            HeadVerdict verdict = refused(405);
            verdict.refusal->headers.emplace_back("Allow", "POST");
            return verdict;
        }
        // A fetch always says its origin: a page of any other origin (another port of this
        // machine too) is refused, whatever cookie its browser sent along.
        if (head.header("origin") != origin()) return refused(403);
        const auto type = head.header("content-type");
        if (!type || !(type->starts_with("application/json"))) return refused(415);
        return {std::nullopt, kMaxBridgeBody};
    }
    if (head.method != "GET" && head.method != "HEAD") return refused(405);
    return {std::nullopt, 0};
}

HttpResponse BrowserGate::answer(const HttpRequest& request) {
    HeadVerdict verdict = screen(request);
    if (verdict.refusal) {
        if (request.path() == kLaunchPath) ++refusedLaunches_;
        return std::move(*verdict.refusal);
    }
    if (request.body.size() > verdict.maxBody) return refuse(413);
    const std::string_view path = request.path();
    if (path == kLaunchPath) return launch(request);
    if (path == kBridgePath) return serveBridge(request);
    if (path == kRecordsPath) return serveRecords(request);
    return serveFile(request);
}

HttpResponse BrowserGate::launch(const HttpRequest& request) {
    const std::string_view body = request.body;
    if (!body.starts_with(kLaunchField) || !sameSecret(body.substr(kLaunchField.size()), secrets_.launch)) {
        ++refusedLaunches_;
        return refuse(403);
    }
    // Used: the next launch needs the next secret.
    secrets_.launch.clear();
    ++launches_;
    HttpResponse response;
    // Not a redirect: the window then reaches the page from the page's own origin, so the
    // browser sends the SameSite=Strict cookie along (a redirect would still count as the
    // launch page's, another site's, request). The launch itself leaves no history entry.
    response.body = "<!doctype html>\n<meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"0;url=/\"><title>" +
                    htmlTitle() + "</title>\n";
    addPageHeaders(response, "text/html; charset=utf-8");
    response.headers.emplace_back("Set-Cookie", std::string(kCookieName) + "=" + secrets_.session +
                                                    "; Path=/; HttpOnly; SameSite=Strict");
    return response;
}

HttpResponse BrowserGate::serveFile(const HttpRequest& request) const {
    const std::optional<std::string> name = embeddedFileFor(request.path());
    if (!name) return refuse(404);
    HttpResponse response;
    if (*name == kBridgeScriptFile) {
        response.body = bridgeScript();
    } else {
        std::optional<std::string> content = files_ ? files_(*name) : std::nullopt;
        if (!content) return refuse(404);
        response.body = *name == "index.html" ? withBridgeScript(std::move(*content)) : std::move(*content);
    }
    addPageHeaders(response, contentTypeFor(*name));
    if (request.method == "HEAD") response.body.clear();
    return response;
}

HttpResponse BrowserGate::serveRecords(const HttpRequest& request) const {
    if (!records_) return refuse(404);
    // The whole query goes on, as the GTK shell passes it: the page's window ("desde", "claves")
    // decides which part of the long lists it holds, and its changes are applied to that part.
    std::optional<std::string> text = records_(request.query());
    if (!text) return refuse(404);
    HttpResponse response;
    // The page asks for gzip only when it can undo it, and reads it as plain bytes.
    if (hasQueryParameter(request.query(), "gz=1")) {
        std::optional<std::string> packed = gzip_ ? gzip_(*text) : std::nullopt;
        if (!packed) return refuse(404);  // the page then reads them through the bridge
        response.body = std::move(*packed);
        addPageHeaders(response, "application/octet-stream");
    } else {
        response.body = std::move(*text);
        addPageHeaders(response, "application/json");
    }
    return response;
}

HttpResponse BrowserGate::serveBridge(const HttpRequest& request) const {
    BridgeAnswer result;
    const nlohmann::json call = nlohmann::json::parse(request.body, nullptr, false);
    if (call.is_object() && call.value("cmd", nlohmann::json()) == kOpenLinkCommand) {
        const nlohmann::json url = call.contains("args") && call["args"].is_object() ? call["args"].value("url", nlohmann::json())
                                                                                     : nlohmann::json();
        if (!url.is_string() || !url.get<std::string>().starts_with("https://"))
            result = {false, {}, "enlace no permitido"};
        else if (!openLink_ || !openLink_(url.get<std::string>()))
            result = {false, {}, "no se pudo abrir el navegador"};
        else
            result = {true, "null", {}};
    } else {
        result = handler_ ? handler_(request.body) : BridgeAnswer{false, {}, "sin programa"};
    }
    if (!result.ok) return refuse(422, result.error);
    HttpResponse response;
    response.body = std::move(result.json);
    response.headers = {{"Content-Type", result.isText ? "text/plain; charset=utf-8" : "application/json"},
                        {"Cache-Control", "no-store"},
                        {"X-Content-Type-Options", "nosniff"}};
    return response;
}

}  // namespace zumi::browser
