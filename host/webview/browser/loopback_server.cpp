#include "webview/browser/loopback_server.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zumi::browser {
namespace {

// Restoring a backup sends its whole text through the bridge.
constexpr std::size_t kMaxBody = 512u * 1024 * 1024;
constexpr std::size_t kMaxClients = 64;
constexpr auto kIdleLimit = std::chrono::seconds(15);

#ifdef _WIN32
using Socket = SOCKET;
constexpr Socket kNoSocket = INVALID_SOCKET;
void closeSocket(Socket s) { closesocket(s); }
int pollSockets(pollfd* fds, std::size_t n, int ms) { return WSAPoll(fds, static_cast<ULONG>(n), ms); }
void setNonBlocking(Socket s, bool on) {
    u_long mode = on ? 1 : 0;
    ioctlsocket(s, FIONBIO, &mode);
}
bool wouldBlock() { return WSAGetLastError() == WSAEWOULDBLOCK; }
std::string lastSocketError() { return "error de red " + std::to_string(WSAGetLastError()); }
#else
using Socket = int;
constexpr Socket kNoSocket = -1;
void closeSocket(Socket s) { ::close(s); }
int pollSockets(pollfd* fds, std::size_t n, int ms) { return ::poll(fds, n, ms); }
void setNonBlocking(Socket s, bool on) {
    const int flags = fcntl(s, F_GETFL);
    fcntl(s, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
}
bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }
std::string lastSocketError() { return std::strerror(errno); }
#endif

Socket asSocket(std::intptr_t s) { return static_cast<Socket>(s); }

void sendAll(Socket s, const std::string& bytes) {
    setNonBlocking(s, false);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - sent, 1 << 20);
#ifdef _WIN32
        const int n = ::send(s, bytes.data() + sent, static_cast<int>(chunk), 0);
#else
        const ssize_t n = ::send(s, bytes.data() + sent, chunk, MSG_NOSIGNAL);
#endif
        if (n <= 0) return;  // the window went away; nothing to tell it
        sent += static_cast<std::size_t>(n);
    }
}

HttpResponse plain(int status) {
    HttpResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    response.body = reasonPhrase(status);
    return response;
}

}  // namespace

std::unique_ptr<LoopbackServer> LoopbackServer::open(std::string& error) {
#ifdef _WIN32
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) {
        error = "no se pudo iniciar la red local";
        return nullptr;
    }
#endif
    const Socket listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == kNoSocket) {
        error = lastSocketError();
        return nullptr;
    }
#ifdef _WIN32
    // No other program may bind the same port beside us.
    BOOL exclusive = TRUE;
    setsockopt(listener, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
#else
    fcntl(listener, F_SETFD, FD_CLOEXEC);
#endif
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, never every interface
    address.sin_port = 0;                               // a free port, chosen by the system
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 32) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = lastSocketError();
        closeSocket(listener);
        return nullptr;
    }
    setNonBlocking(listener, true);
    return std::unique_ptr<LoopbackServer>(new LoopbackServer(static_cast<std::intptr_t>(listener), ntohs(address.sin_port)));
}

LoopbackServer::~LoopbackServer() {
    for (const Client& client : clients_) closeSocket(asSocket(client.socket));
    closeSocket(asSocket(listener_));
}

void LoopbackServer::acceptWaiting() {
    for (;;) {
        const Socket client = ::accept(asSocket(listener_), nullptr, nullptr);
        if (client == kNoSocket) return;
        if (clients_.size() >= kMaxClients) {
            closeSocket(client);
            continue;
        }
#ifndef _WIN32
        fcntl(client, F_SETFD, FD_CLOEXEC);
#endif
        setNonBlocking(client, true);
        clients_.push_back({static_cast<std::intptr_t>(client), {}, std::chrono::steady_clock::now()});
    }
}

bool LoopbackServer::readFrom(Client& client, const Answer& answer) {
    const Socket s = asSocket(client.socket);
    char buffer[64 * 1024];
    for (;;) {
        const auto n = ::recv(s, buffer, static_cast<int>(sizeof buffer), 0);
        if (n == 0) return true;  // closed before a whole request
        if (n < 0) {
            if (wouldBlock()) break;
            return true;
        }
        client.received.append(buffer, static_cast<std::size_t>(n));
    }
    HttpRequest request;
    switch (parseRequest(client.received, request, kMaxBody)) {
        case ParseState::NeedMore:
            return std::chrono::steady_clock::now() - client.since > kIdleLimit;
        case ParseState::Invalid:
            sendAll(s, plain(400).serialize());
            return true;
        case ParseState::TooLarge:
            sendAll(s, plain(413).serialize());
            return true;
        case ParseState::Complete:
            client.received.clear();
            client.received.shrink_to_fit();
            sendAll(s, answer(request).serialize());
            return true;
    }
    return true;
}

void LoopbackServer::serve(int waitMs, const Answer& answer) {
    std::vector<pollfd> fds;
    fds.push_back({asSocket(listener_), POLLIN, 0});
    for (const Client& client : clients_) fds.push_back({asSocket(client.socket), POLLIN, 0});
    if (pollSockets(fds.data(), fds.size(), waitMs) <= 0) {
        // Even when nothing arrives, a client that said nothing for long is let go.
        std::erase_if(clients_, [](const Client& c) {
            const bool stale = std::chrono::steady_clock::now() - c.since > kIdleLimit;
            if (stale) closeSocket(asSocket(c.socket));
            return stale;
        });
        return;
    }
    std::vector<Client> keep;
    for (std::size_t i = 0; i < clients_.size(); ++i) {
        Client& client = clients_[i];
        const bool ready = fds[i + 1].revents != 0;
        const bool done = ready ? readFrom(client, answer)
                                : std::chrono::steady_clock::now() - client.since > kIdleLimit;
        if (done) closeSocket(asSocket(client.socket));
        else keep.push_back(std::move(client));
    }
    clients_ = std::move(keep);
    if (fds[0].revents & POLLIN) acceptWaiting();
}

}  // namespace zumi::browser
