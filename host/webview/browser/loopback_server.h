#pragma once
// The browser shell's server: listens on 127.0.0.1 only, at a port the system picks, and
// answers each connection's one request on the calling thread, in order of arrival.
//
// It never holds more than it has checked. Each wake-up reads a bounded amount from each
// connection; a head that has no end within kMaxHead is refused; a head is screened (Host,
// cookie, origin) as soon as it is complete, and a refused request is answered and closed
// before any of its body is read; a body's buffer is reserved once, from the length its head
// declares and the screen allows. A head must arrive within two seconds, and when every slot
// is taken the oldest connection still sending its head makes room for the new one, so slow
// clients cannot keep the page's own calls out. Once the shell knows its browser, a
// connection from any other process is closed unread.

#include "files/result.h"
#include "webview/browser/http_message.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zumi::browser {

class LoopbackServer {
public:
    struct Handlers {
        // A request's head, as soon as it is complete.
        std::function<HeadVerdict(const HttpRequest& head)> screen;
        // The whole request, once its body is in.
        std::function<HttpResponse(const HttpRequest& request)> answer;
    };
    // Whether a new connection from this end (on 127.0.0.1) is let in at all.
    using Admit = std::function<bool(std::uint16_t serverPort, std::uint32_t clientAddress, std::uint16_t clientPort)>;

    static Result<std::unique_ptr<LoopbackServer>> open();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // From now on only connections that `admit` lets in are read.
    void admitOnly(Admit admit) { admit_ = std::move(admit); }
    // Connections that `admit` kept out, so far.
    int keptOut() const { return keptOut_; }
    // Accepts, reads and answers whatever arrives within waitMs.
    void serve(int waitMs, const Handlers& handlers);

private:
    using Clock = std::chrono::steady_clock;
    struct Client {
        std::intptr_t socket;
        Clock::time_point since;      // accepted
        Clock::time_point lastRead;   // the last bytes of its body arrived
        std::string head;             // received until the head is complete
        std::optional<HttpRequest> request;  // once its head has passed the screen
        std::size_t bodyLength = 0;
    };
    LoopbackServer(std::intptr_t listener, int port) : listener_(listener), port_(port) {}
    void acceptWaiting(const Handlers& handlers);
    // Makes room for one more connection; false when every one is already past its head.
    bool dropOldestIncomplete();
    // True when the client is done with (answered or dropped).
    bool readFrom(Client& client, const Handlers& handlers);
    bool readHead(Client& client, const Handlers& handlers);
    bool readBody(Client& client, const Handlers& handlers);
    bool expired(const Client& client, Clock::time_point now) const;

    std::intptr_t listener_;
    int port_;
    Admit admit_;
    int keptOut_ = 0;
    std::vector<Client> clients_;
};

}  // namespace zumi::browser
