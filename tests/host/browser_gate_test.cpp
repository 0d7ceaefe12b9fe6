/*
 * Drives a BrowserGate in memory, without a socket: requests are built by hand, given to screen()
 * or answer(), and the replies are compared field by field. Access goes in two steps that the
 * tests follow. The launch page posts a one-time secret to /abrir and gets a session cookie, and
 * that cookie then opens the page files, the records and the bridge. Fixture stands in for the
 * rest of the program with callbacks that log what reaches them, so a test can also prove that a
 * refused request went no further.
 */
#include "webview/browser/browser_gate.h"

#include "app/page_serving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zumi::browser {
namespace {

// The port is part of the expected Host and Origin, so kHost and kOrigin have to change together
// with it.
constexpr int kPort = 41234;
// The launch and session secrets differ in their letter, so a test would notice if one were
// accepted or sent in place of the other.
const std::string kLaunch(64, 'a');
const std::string kSession(64, 'b');
const std::string kHost = "127.0.0.1:41234";
const std::string kOrigin = "http://127.0.0.1:41234";
// Used in both directions: sent as the Cookie header, and expected as the start of Set-Cookie
// after a launch.
const std::string kCookie = "zumi_sesion=" + kSession;

// The callbacks capture this, so a Fixture must stay where it was built; a copy or a move would
// leave them writing to the old object. The logs are declared before the gate, so they exist
// before it and outlive it.
struct Fixture {
    std::vector<std::string> bridged;
    std::vector<std::string> opened;
    std::vector<std::string> recordsAsked;
    // The callbacks come in the order the gate takes them: page files, records, bridge, link
    // opener, compressor. The compressor only puts "gz:" in front of the text, which keeps a
    // compressed answer readable in an expectation.
    BrowserGate gate{kPort,
                     {kLaunch, kSession},
                     [](std::string_view name) -> std::optional<std::string> {
                         // The page consists of two files here; another name gives nullopt, which
                         // the gate has to turn into a 404.
                         if (name == "index.html")
                             return std::string("<html><head><title>ZUMI</title></head><body></body></html>");
                         if (name == "app.js") return std::string("app();");
                         return std::nullopt;
                     },
                     [this](std::string_view query) -> std::optional<std::string> {
                         // Keeps the query as the gate passed it, so a test can check that no
                         // parameter was lost or decoded on the way.
                         recordsAsked.emplace_back(query);
                         // The two answers differ by their key, "t" with separado=1 and "v"
                         // without, which shows whether the parameter arrived.
                         return std::string(query.find("separado=1") != std::string_view::npos ? "{\"t\":{}}"
                                                                                                : "{\"v\":{}}");
                     },
                     [this](std::string_view request) {
                         bridged.emplace_back(request);
                         // The request text picks the answer: "falla" gives a failure with an
                         // error text, "texto" a plain text result, and anything else the JSON
                         // "[1]".
                         if (request.find("falla") != std::string_view::npos) return BridgeAnswer{false, {}, "mal"};
                         if (request.find("texto") != std::string_view::npos)
                             return BridgeAnswer{true, "abc", {}, true};
                         return BridgeAnswer{true, "[1]", {}};
                     },
                     [this](const std::string& url) {
                         // Logs the link instead of opening a browser, and reports success.
                         opened.push_back(url);
                         return true;
                     },
                     [](std::string_view text) -> std::optional<std::string> { return "gz:" + std::string(text); }};
};

// Headers are a list of pairs and not a map, so a test can send the same header twice, as the
// cases with two Hosts and two origins do. Names are written in lower case.
HttpRequest request(std::string method, std::string target, std::vector<std::pair<std::string, std::string>> headers,
                    std::string body = {}) {
    HttpRequest r;
    r.method = std::move(method);
    r.target = std::move(target);
    r.headers = std::move(headers);
    r.body = std::move(body);
    return r;
}

// A read the gate accepts: right Host, session cookie and same-origin. A test that expects a 404
// or 405 starts from it, so that the refusal can't come from a missing cookie.
HttpRequest pageGet(std::string target) {
    return request("GET", std::move(target), {{"host", kHost}, {"cookie", kCookie}, {"sec-fetch-site", "same-origin"}});
}

// A bridge call with everything the gate asks for. The refused variants are written out in full,
// since this helper can't leave a header out.
HttpRequest bridgePost(std::string body) {
    return request("POST", "/zumi/puente",
                   {{"host", kHost}, {"cookie", kCookie}, {"origin", kOrigin}, {"content-type", "application/json"},
                    {"sec-fetch-site", "same-origin"}},
                   std::move(body));
}

// Gives the first header whose name matches exactly, case included. A missing header and an empty
// one both come back as an empty text.
std::string headerOf(const HttpResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.headers)
        if (key == name) return value;
    return {};
}

// The launch page's post; `changed` replaces headers of the same name.
HttpRequest launchPost(std::string secret, std::vector<std::pair<std::string, std::string>> changed = {}) {
    std::vector<std::pair<std::string, std::string>> headers{
        {"host", kHost}, {"origin", "null"}, {"sec-fetch-site", "cross-site"},
        {"content-type", "application/x-www-form-urlencoded"}};
    // Only headers already in the list are replaced; a new name in `changed` is ignored. A launch
    // with an extra or missing header therefore needs request() directly.
    for (auto& [name, value] : headers)
        for (const auto& [newName, newValue] : changed)
            if (name == newName) value = newValue;
    return request("POST", "/abrir", std::move(headers), "clave=" + std::move(secret));
}

// The steps build on each other in one gate: the counters add up, and the second post is refused
// because the first one spent the secret.
TEST(BrowserGate, TheLaunchPagePostsItsSecretOnceAndTheWindowGoesOnToThePage) {
    Fixture f;
    // The page the browser is started on: a form that posts the secret to the server.
    const std::string page = f.gate.launchPage();
    EXPECT_NE(page.find("<form method=\"post\" action=\"" + kOrigin + "/abrir\">"), std::string::npos) << page;
    EXPECT_NE(page.find("name=\"clave\" value=\"" + kLaunch + "\""), std::string::npos) << page;
    EXPECT_NE(page.find("<title>ZUMI · Vozivorero &amp; Tortas</title>"), std::string::npos) << page;

    // Posted from the file (origin "null", another site to the browser), it sets the cookie.
    const HttpResponse first = f.gate.answer(launchPost(kLaunch));
    EXPECT_EQ(first.status, 200);
    // The full header is compared, because its attributes carry the protection: HttpOnly keeps
    // scripts from reading the cookie, and SameSite=Strict keeps it out of requests that other
    // sites start.
    EXPECT_EQ(headerOf(first, "Set-Cookie"), kCookie + "; Path=/; HttpOnly; SameSite=Strict");
    // The window goes on from our own origin, so that the browser sends the strict cookie.
    EXPECT_NE(first.body.find("<meta http-equiv=\"refresh\" content=\"0;url=/\">"), std::string::npos) << first.body;
    EXPECT_EQ(headerOf(first, "Cache-Control"), "no-store");
    EXPECT_EQ(f.gate.launches(), 1);
    EXPECT_EQ(f.gate.refusedLaunches(), 0);

    // The secret is used: posted again, by anyone, it lets nobody in.
    EXPECT_EQ(f.gate.launchPage(), "");
    // Exactly the request that was let in above, so the spent secret is what makes the difference.
    const HttpResponse again = f.gate.answer(launchPost(kLaunch));
    EXPECT_EQ(again.status, 403);
    EXPECT_EQ(headerOf(again, "Set-Cookie"), "");
    EXPECT_EQ(f.gate.refusedLaunches(), 1);

    // The next secret, written to the page on disk, works once more.
    const std::string next(64, 'd');
    // Renewing replaces the secret; it does not bring the old one back. The old one is posted
    // first, which also shows that a refused post does not use up the new one.
    f.gate.renewLaunch(next);
    EXPECT_NE(f.gate.launchPage().find(next), std::string::npos);
    EXPECT_EQ(f.gate.answer(launchPost(kLaunch)).status, 403);
    EXPECT_EQ(f.gate.answer(launchPost(next)).status, 200);
    EXPECT_EQ(f.gate.launches(), 2);
}

// Screening decides from method, target and headers alone, and says how large a body may follow.
// The launch passes with an empty secret for this reason: the secret is in the body and is judged
// later, by answer().
TEST(BrowserGate, ScreensEachRequestByItsHeadBeforeItsBody) {
    Fixture f;
    struct Case {
        const char* what;
        HttpRequest head;
        int refusal;           // 0: let in
        std::size_t maxBody;   // when let in
    };
    // The limit depends on the route. A real launch body, "clave=" and 64 letters, is 70 bytes and
    // fits in 1024, while a page file or the records take no body, so their limit is 0.
    const Case cases[] = {
        {"the launch", launchPost(""), 0, 1024},
        {"the bridge with the cookie", bridgePost(""), 0, kMaxBridgeBody},
        {"a page file", pageGet("/"), 0, 0},
        {"the records", pageGet("/registros"), 0, 0},
        {"the bridge without the cookie",
         request("POST", "/zumi/puente", {{"host", kHost}, {"origin", kOrigin}, {"content-type", "application/json"}}), 403, 0},
        {"the bridge from another origin",
         request("POST", "/zumi/puente",
                 {{"host", kHost}, {"cookie", kCookie}, {"origin", "http://127.0.0.1:1"}, {"content-type", "application/json"}}),
         403, 0},
        {"a wrong Host", request("POST", "/zumi/puente", {{"host", "evil.example:41234"}, {"cookie", kCookie}}), 403, 0},
        {"a POST for a page file", request("POST", "/", {{"host", kHost}, {"cookie", kCookie}, {"origin", kOrigin}}), 405, 0},
    };
    for (const Case& c : cases) {
        const HeadVerdict verdict = f.gate.screen(c.head);
        if (c.refusal) {
            // An assertion that stops the test, because the next line reads through the optional.
            ASSERT_TRUE(verdict.refusal) << c.what;
            EXPECT_EQ(verdict.refusal->status, c.refusal) << c.what;
        } else {
            EXPECT_FALSE(verdict.refusal) << c.what;
            EXPECT_EQ(verdict.maxBody, c.maxBody) << c.what;
        }
    }
    // The whole request is held to the same rules: a body larger than the screen allows is refused.
    HttpRequest large = pageGet("/");
    // One byte is already over the limit of 0 for a page file, so answer() gives 413 although the
    // head is acceptable.
    large.body = "x";
    EXPECT_EQ(f.gate.answer(large).status, 413);
    // Two of the heads screened above were for an allowed bridge call or launch; screening them
    // must not run the bridge.
    EXPECT_TRUE(f.bridged.empty());
}

// The expected status tells which rule refused the request: 403 for its secret, cookie, Host or
// origin, 405 for the method, 415 for the content type, and 404 for a name the page does not have.
TEST(BrowserGate, RefusesWhatDoesNotComeFromTheProgramsOwnWindow) {
    struct Case {
        const char* what;
        HttpRequest request;
        int status;
    };
    // Near misses matter most here. A secret one letter short must fail like a wrong one, "x"
    // before the cookie's name catches a plain substring search, and localhost is refused although
    // it is the same machine, because Host has to equal the numeric address and port. A repeated
    // Host is refused even when both copies are right.
    const Case cases[] = {
        {"a wrong launch secret", launchPost(std::string(64, 'c')), 403},
        {"a shorter launch secret", launchPost(kLaunch.substr(1)), 403},
        {"no launch secret", launchPost(""), 403},
        {"the secret in the address", request("GET", "/abrir/" + kLaunch, {{"host", kHost}, {"sec-fetch-site", "none"}}), 403},
        {"a GET of the launch", request("GET", "/abrir", {{"host", kHost}, {"sec-fetch-site", "none"}}), 405},
        {"a launch from a web site's page", launchPost(kLaunch, {{"origin", "https://evil.example"}}), 403},
        {"a launch from another loopback port's page", launchPost(kLaunch, {{"origin", "http://127.0.0.1:5000"}}), 403},
        {"a launch as a form's plain text",
         request("POST", "/abrir", {{"host", kHost}, {"content-type", "text/plain"}}, "clave=" + kLaunch), 415},
        {"a launch to another Host", launchPost(kLaunch, {{"host", "evil.example:41234"}}), 403},
        {"a launch that names two origins",
         request("POST", "/abrir",
                 {{"host", kHost}, {"origin", "null"}, {"origin", "https://evil.example"},
                  {"content-type", "application/x-www-form-urlencoded"}},
                 "clave=" + kLaunch),
         403},
        {"the page without the cookie", request("GET", "/", {{"host", kHost}}), 403},
        {"a wrong cookie", request("GET", "/", {{"host", kHost}, {"cookie", "zumi_sesion=" + std::string(64, 'c')}}), 403},
        {"an empty cookie", request("GET", "/", {{"host", kHost}, {"cookie", "zumi_sesion="}}), 403},
        {"another cookie's name", request("GET", "/", {{"host", kHost}, {"cookie", "x" + kCookie}}), 403},
        {"the records without the cookie", request("GET", "/registros", {{"host", kHost}}), 403},
        {"the bridge without the cookie",
         request("POST", "/zumi/puente", {{"host", kHost}, {"origin", kOrigin}, {"content-type", "application/json"}}, "{}"),
         403},
        {"a name rebound to loopback", request("GET", "/", {{"host", "evil.example:41234"}, {"cookie", kCookie}}), 403},
        {"localhost", request("GET", "/", {{"host", "localhost:41234"}, {"cookie", kCookie}}), 403},
        {"another port in Host", request("GET", "/", {{"host", "127.0.0.1:41235"}, {"cookie", kCookie}}), 403},
        {"no Host", request("GET", "/", {{"cookie", kCookie}}), 403},
        {"two Hosts", request("GET", "/", {{"host", kHost}, {"host", kHost}, {"cookie", kCookie}}), 403},
        {"a read from another port's page", request("GET", "/registros", {{"host", kHost}, {"cookie", kCookie}, {"sec-fetch-site", "same-site"}}), 403},
        {"a GET to the bridge", pageGet("/zumi/puente"), 405},
        {"a cross-origin POST to the bridge",
         request("POST", "/zumi/puente",
                 {{"host", kHost}, {"cookie", kCookie}, {"origin", "http://127.0.0.1:5000"}, {"content-type", "application/json"}},
                 "{\"cmd\":\"backup_list\",\"args\":{}}"),
         403},
        {"a POST without an origin",
         request("POST", "/zumi/puente", {{"host", kHost}, {"cookie", kCookie}, {"content-type", "application/json"}},
                 "{\"cmd\":\"backup_list\",\"args\":{}}"),
         403},
        {"a form's POST to the bridge",
         request("POST", "/zumi/puente",
                 {{"host", kHost}, {"cookie", kCookie}, {"origin", kOrigin}, {"content-type", "text/plain"}},
                 "{\"cmd\":\"backup_list\",\"args\":{}}"),
         415},
        {"a POST for a page file", request("POST", "/", {{"host", kHost}, {"cookie", kCookie}, {"origin", kOrigin}}), 405},
        {"a path out of the page", pageGet("/../registros.sqlite3"), 404},
        {"a file the page has not", pageGet("/secreto.txt"), 404},
    };
    for (const Case& c : cases) {
        // A new gate for each case, so that its launch secret is still unused and the bridge log
        // is empty.
        Fixture f;
        const HttpResponse response = f.gate.answer(c.request);
        EXPECT_EQ(response.status, c.status) << c.what;
        EXPECT_TRUE(f.bridged.empty()) << c.what;
        for (const auto& [name, value] : response.headers) {
            // A refusal must not carry a cookie, nor a header with which a browser would let
            // another origin read the answer.
            EXPECT_FALSE(name.starts_with("Access-Control-")) << c.what;
            EXPECT_NE(name, "Set-Cookie") << c.what;
        }
    }
}

// The index file goes out changed: the gate replaces the title and puts the bridge script just
// before the end of the head. The other file, app.js, goes out as it was read.
TEST(BrowserGate, ServesThePageWithTheBridgeScriptAndTheShellsPolicy) {
    Fixture f;
    const HttpResponse page = f.gate.answer(pageGet("/"));
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.body,
              "<html><head><title>ZUMI · Vozivorero &amp; Tortas</title><script src=\"zumi-puente.js\"></script>\n"
              "</head><body></body></html>");
    EXPECT_EQ(headerOf(page, "Content-Type"), "text/html");
    // Compared with the shared constant, so the browser gets the same policy text as the rest of
    // the program uses.
    EXPECT_EQ(headerOf(page, "Content-Security-Policy"), std::string(zumi::kContentSecurityPolicy));
    EXPECT_EQ(headerOf(page, "Cache-Control"), "no-store");

    const HttpResponse script = f.gate.answer(pageGet("/zumi-puente.js"));
    ASSERT_EQ(script.status, 200);
    // The fixture's file reader does not know zumi-puente.js, so this answer has to come from the
    // gate itself.
    EXPECT_EQ(script.body, bridgeScript());
    EXPECT_EQ(headerOf(script, "Content-Type"), "text/javascript");
    // The script must call the path that the gate serves as the bridge; if only one of them were
    // renamed, the page would lose its commands.
    EXPECT_NE(script.body.find("'/zumi/puente'"), std::string::npos);

    EXPECT_EQ(f.gate.answer(pageGet("/app.js")).body, "app();");
    EXPECT_EQ(f.gate.answer(pageGet("/registros")).body, "{\"v\":{}}");
    EXPECT_EQ(f.gate.answer(pageGet("/registros?separado=1")).body, "{\"t\":{}}");
    // gz=1 sends the records through the compressor after they are read, hence the prefix before
    // the whole JSON text.
    EXPECT_EQ(f.gate.answer(pageGet("/registros?gz=1")).body, "gz:{\"v\":{}}");
    // The page's window reaches the records: without it the page would get the whole history.
    const std::string window = "desde=1700000000000&claves=dulce_ventas%2Cdulce_gastos&separado=1&gz=1";
    EXPECT_EQ(f.gate.answer(pageGet("/registros?" + window)).body, "gz:{\"t\":{}}");
    // The query arrives without its question mark and otherwise untouched: %2C is still encoded
    // and gz=1 is still there.
    EXPECT_EQ(f.recordsAsked.back(), window);
}

// Three outcomes of the bridge callback are mapped to HTTP: JSON, plain text, and a failure, which
// becomes a 422 with the bare error text as its body.
TEST(BrowserGate, BridgeHandsTheRequestOnAndAnswersAsTheGtkShellDoes) {
    Fixture f;
    const HttpResponse json = f.gate.answer(bridgePost("{\"cmd\":\"backup_list\",\"args\":{}}"));
    EXPECT_EQ(json.status, 200);
    EXPECT_EQ(json.body, "[1]");
    EXPECT_EQ(headerOf(json, "Content-Type"), "application/json");
    // Stops the test here if nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(f.bridged.size(), 1u);
    EXPECT_EQ(f.bridged[0], "{\"cmd\":\"backup_list\",\"args\":{}}");

    const HttpResponse text = f.gate.answer(bridgePost("{\"cmd\":\"texto\"}"));
    EXPECT_EQ(text.body, "abc");
    EXPECT_EQ(headerOf(text, "Content-Type"), "text/plain; charset=utf-8");

    const HttpResponse failed = f.gate.answer(bridgePost("{\"cmd\":\"falla\"}"));
    EXPECT_EQ(failed.status, 422);
    EXPECT_EQ(failed.body, "mal");
}

// The gate handles abrir_enlace itself. Whether the link is opened or refused, the command must
// not reach the bridge callback.
TEST(BrowserGate, OpensOnlyHttpsLinksInTheSystemsBrowser) {
    struct Case {
        const char* body;
        bool opened;
    };
    // Besides other schemes, the cases cover a url that is a number, a missing url and missing
    // args; these must end in a normal 422 and not in an exception.
    const Case cases[] = {
        {R"J({"cmd":"abrir_enlace","args":{"url":"https://wa.me/584141234567?text=Hola"}})J", true},
        {R"J({"cmd":"abrir_enlace","args":{"url":"http://wa.me/"}})J", false},
        {R"J({"cmd":"abrir_enlace","args":{"url":"file:///etc/passwd"}})J", false},
        {R"J({"cmd":"abrir_enlace","args":{"url":"javascript:alert(1)"}})J", false},
        {R"J({"cmd":"abrir_enlace","args":{"url":7}})J", false},
        {R"J({"cmd":"abrir_enlace","args":{}})J", false},
        {R"J({"cmd":"abrir_enlace"})J", false},
    };
    for (const Case& c : cases) {
        Fixture f;
        const HttpResponse response = f.gate.answer(bridgePost(c.body));
        EXPECT_EQ(response.status, c.opened ? 200 : 422) << c.body;
        EXPECT_EQ(f.opened.size(), c.opened ? 1u : 0u) << c.body;
        EXPECT_TRUE(f.bridged.empty()) << c.body;
    }
}

// The length counts too: "ab" is not enough for "abc". Two empty texts do not match either,
// although they are equal.
TEST(SameSecret, ComparesWholeTexts) {
    EXPECT_TRUE(sameSecret("abc", "abc"));
    EXPECT_FALSE(sameSecret("abc", "abd"));
    EXPECT_FALSE(sameSecret("abc", "ab"));
    EXPECT_FALSE(sameSecret("", ""));
}

}  // namespace
}  // namespace zumi::browser
