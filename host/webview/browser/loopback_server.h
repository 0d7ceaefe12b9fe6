#pragma once
// The browser shell's server: listens on 127.0.0.1 only, at a port the system picks, and
// answers each connection's one request on the calling thread, in order of arrival.

#include "webview/browser/http_message.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zumi::browser {

class LoopbackServer {
public:
    using Answer = std::function<HttpResponse(const HttpRequest&)>;

    // nullopt-like: nullptr with the reason in error.
    static std::unique_ptr<LoopbackServer> open(std::string& error);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // Accepts, reads and answers whatever arrives within waitMs.
    void serve(int waitMs, const Answer& answer);

private:
    struct Client {
        std::intptr_t socket;
        std::string received;
        std::chrono::steady_clock::time_point since;
    };
    LoopbackServer(std::intptr_t listener, int port) : listener_(listener), port_(port) {}
    void acceptWaiting();
    // True when the client is done with (answered or dropped).
    bool readFrom(Client& client, const Answer& answer);

    std::intptr_t listener_;
    int port_;
    std::vector<Client> clients_;
};

}  // namespace zumi::browser
