/*
 * Runs a small HTTP server as a poll loop on the thread that calls serve. A connection passes from
 * head to screen to body to answer, and whether its request is set tells which side of the screen
 * it is on. The read methods return true when a connection is finished, and their caller, serve or
 * acceptWaiting, then closes the socket. Handlers and sends run inside the loop, so while one of
 * them is slow the other connections wait.
 */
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

constexpr std::size_t kMaxClients = 64;
// A head is a few hundred bytes, sent at once: a client still sending one after this long
// is not the program's window.
constexpr auto kHeadTime = std::chrono::seconds(2);
// A body that stops arriving for this long is given up.
constexpr auto kBodyIdle = std::chrono::seconds(15);
// What one wake-up reads from one connection: a little for a head, more for a body that the
// screen has let in (a restore sends a whole backup).
constexpr std::size_t kHeadReadPerWake = 64 * 1024;
// This is 8 MiB; the budget keeps one large body from holding the loop while other connections
// have data waiting.
constexpr std::size_t kBodyReadPerWake = 8u << 20;
constexpr std::size_t kReadChunk = 16 * 1024;
// New connections taken per wake-up: those already in are read first.
constexpr int kAcceptsPerWake = 16;
// A client that takes no answer for this long is given up.
constexpr int kSendTimeoutMs = 10000;

#ifdef _WIN32
using Socket = SOCKET;
constexpr Socket kNoSocket = INVALID_SOCKET;
void closeSocket(Socket s) { closesocket(s); }
int pollSockets(pollfd* fds, std::size_t n, int ms) { return WSAPoll(fds, static_cast<ULONG>(n), ms); }
void setNonBlocking(Socket s, bool on) {
    u_long mode = on ? 1 : 0;
    ioctlsocket(s, FIONBIO, &mode);
}
void setSendTimeout(Socket s) {
    // Windows takes this option as a count of milliseconds, while the POSIX version below needs a
    // timeval.
    const DWORD ms = kSendTimeoutMs;
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
}
bool wouldBlock() { return WSAGetLastError() == WSAEWOULDBLOCK; }
bool interrupted() { return false; }
int receive(Socket s, char* into, std::size_t size) { return ::recv(s, into, static_cast<int>(size), 0); }
std::string lastSocketError() { return "error de red " + std::to_string(WSAGetLastError()); }
#else
using Socket = int;
constexpr Socket kNoSocket = -1;
void closeSocket(Socket s) { ::close(s); }
int pollSockets(pollfd* fds, std::size_t n, int ms) { return ::poll(fds, n, ms); }
void setNonBlocking(Socket s, bool on) {
    // The current flags are read first so that changing O_NONBLOCK leaves the others as they were.
    const int flags = fcntl(s, F_GETFL);
    fcntl(s, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
}
void setSendTimeout(Socket s) {
    // Whole seconds only: 10000 ms gives 10 s, and a remainder below a second would be dropped.
    const timeval timeout{kSendTimeoutMs / 1000, 0};
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}
bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }
bool interrupted() { return errno == EINTR; }
ssize_t receive(Socket s, char* into, std::size_t size) { return ::recv(s, into, size, 0); }
std::string lastSocketError() { return std::strerror(errno); }
#endif

Socket asSocket(std::intptr_t s) { return static_cast<Socket>(s); }

// Leaves the socket in blocking mode, so a connection must be closed after this and not go back to
// the loop: a read with nothing waiting would stall it. The timeout counts for each send call, not
// for the whole answer.
void sendAll(Socket s, const std::string& bytes) {
    setNonBlocking(s, false);
    setSendTimeout(s);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Pieces of at most 1 MiB keep the length within the int that the Windows call takes.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - sent, 1 << 20);
#ifdef _WIN32
        const int n = ::send(s, bytes.data() + sent, static_cast<int>(chunk), 0);
#else
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t n = ::send(s, bytes.data() + sent, chunk, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
#endif
        if (n <= 0) return;  // the window went away, or takes nothing: nothing to tell it
        sent += static_cast<std::size_t>(n);
    }
}

HttpResponse plain(int status) {
    HttpResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "text/plain; charset=utf-8"}, {"Cache-Control", "no-store"}};
    response.body = reasonPhrase(status);
    return response;
}

// What a read gave: bytes, nothing yet, or the end of the connection (closed or failed).
enum class Read { Bytes, Later, Ended };

// Sets got only when it returns Bytes, so callers start it at 0; readBody relies on that when it
// shrinks its buffer. A result of 0 from the socket is the peer's orderly close and counts as
// Ended.
Read readSome(Socket s, char* into, std::size_t size, std::size_t& got) {
    for (;;) {
        const auto n = receive(s, into, size);
        if (n > 0) {
            got = static_cast<std::size_t>(n);
            return Read::Bytes;
        }
        if (n < 0 && interrupted()) continue;
        if (n < 0 && wouldBlock()) return Read::Later;
        return Read::Ended;
    }
}

}  // namespace

Result<std::unique_ptr<LoopbackServer>> LoopbackServer::open() {
#ifdef _WIN32
    // A static local, so Winsock is started once per process and the outcome, success or failure,
    // is kept for later calls.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) return fail("no se pudo iniciar la red local");
#endif
    const Socket listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == kNoSocket) return fail(lastSocketError());
#ifdef _WIN32
    // No other program may bind the same port beside us.
    BOOL exclusive = TRUE;
    setsockopt(listener, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
#else
    // Keeps the listening socket from being inherited by programs this process starts.
    fcntl(listener, F_SETFD, FD_CLOEXEC);
#endif
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, never every interface
    address.sin_port = 0;                               // a free port, chosen by the system
    socklen_t length = sizeof address;
    // The order matters: getsockname overwrites the port 0 with the one that bind obtained, and
    // that number goes to the new server.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, SOMAXCONN) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The text is taken before the close, which may change the last error.
        const std::string error = lastSocketError();
        closeSocket(listener);
        return fail(error);
    }
    // acceptWaiting calls accept until it fails, so a blocking listener would hang there once the
    // queue was empty.
    setNonBlocking(listener, true);
    return std::unique_ptr<LoopbackServer>(
        new LoopbackServer(static_cast<std::intptr_t>(listener), ntohs(address.sin_port)));
}

LoopbackServer::~LoopbackServer() {
    for (const Client& client : clients_) closeSocket(asSocket(client.socket));
    closeSocket(asSocket(listener_));
}

// Relies on clients_ being in order of arrival, so the first entry without a request is the
// oldest. Erasing shifts the entries after it, so no reference into clients_ may be held across
// this call.
bool LoopbackServer::dropOldestIncomplete() {
    const auto oldest = std::find_if(clients_.begin(), clients_.end(), [](const Client& c) { return !c.request; });
    if (oldest == clients_.end()) return false;
    closeSocket(asSocket(oldest->socket));
    clients_.erase(oldest);
    return true;
}

void LoopbackServer::acceptWaiting(const Handlers& handlers) {
    for (int i = 0; i < kAcceptsPerWake; ++i) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const Socket client = ::accept(asSocket(listener_), reinterpret_cast<sockaddr*>(&peer), &length);
        // An empty queue ends the loop here, as does any other failure of accept; serve polls the
        // listener again on its next call.
        if (client == kNoSocket) return;
#ifndef _WIN32
        fcntl(client, F_SETFD, FD_CLOEXEC);
#endif
        const bool admitted = !admit_ || (peer.sin_family == AF_INET &&
                                          admit_(static_cast<std::uint16_t>(port_), ntohl(peer.sin_addr.s_addr),
                                                 ntohs(peer.sin_port)));
        // Counts only connections refused by admit_, not those closed because all slots were
        // taken.
        if (!admitted) ++keptOut_;
        // Oldest first: clients_ stays in order of arrival.
        if (!admitted || (clients_.size() >= kMaxClients && !dropOldestIncomplete())) {
            closeSocket(client);
            continue;
        }
        setNonBlocking(client, true);
        const auto now = Clock::now();
        clients_.push_back({static_cast<std::intptr_t>(client), now, now, {}, std::nullopt, 0});
        // What came with the connection is read at once, before later arrivals can push it out.
        if (readFrom(clients_.back(), handlers)) {
            // The new client is still the last entry, so pop_back below removes that one.
            closeSocket(client);
            clients_.pop_back();
        }
    }
}

bool LoopbackServer::readFrom(Client& client, const Handlers& handlers) {
    return client.request ? readBody(client, handlers) : readHead(client, handlers);
}

// Parses again from the first byte after each read. NeedMore leaves at most 16387 bytes, and a
// read adds at most 16384, so the head buffer stays within 32771 bytes.
bool LoopbackServer::readHead(Client& client, const Handlers& handlers) {
    const Socket s = asSocket(client.socket);
    char buffer[kReadChunk];
    for (std::size_t budget = kHeadReadPerWake; budget > 0;) {
        std::size_t got = 0;
        switch (readSome(s, buffer, std::min(budget, sizeof buffer), got)) {
            case Read::Later: return false;
            case Read::Ended: return true;  // closed before a whole head
            case Read::Bytes: break;
        }
        budget -= got;
        client.head.append(buffer, got);
        RequestHead head;
        switch (parseHead(client.head, head)) {
            // Here continue goes on with the for loop and reads more, while the break for Complete
            // leaves only the switch.
            case HeadState::NeedMore: continue;
            case HeadState::TooLarge: sendAll(s, plain(431).serialize()); return true;
            case HeadState::Invalid: sendAll(s, plain(400).serialize()); return true;
            case HeadState::Complete: break;
        }
        // Without a screen the default verdict has maxBody 0, so only requests without a body get
        // through.
        HeadVerdict verdict = handlers.screen ? handlers.screen(head.request) : HeadVerdict{};
        if (verdict.refusal) {
            sendAll(s, verdict.refusal->serialize());
            return true;
        }
        // Compared before the reserve below, so the length a client declares cannot allocate more
        // than the screen allowed.
        if (head.bodyLength > verdict.maxBody) {
            sendAll(s, plain(413).serialize());
            return true;
        }
        // Reads do not stop at the end of the head, so the start of the body may already be here.
        // With a declared length of 10, 12 such bytes are refused.
        const std::string_view early = std::string_view(client.head).substr(head.headBytes);
        if (early.size() > head.bodyLength) {  // one request per connection
            sendAll(s, plain(400).serialize());
            return true;
        }
        // From here on the body's idle limit applies instead of the head's deadline. The view
        // early points into client.head, so that string may be cleared only after the append.
        client.request = std::move(head.request);
        client.bodyLength = head.bodyLength;
        client.request->body.reserve(head.bodyLength);
        client.request->body.append(early);
        client.head.clear();
        client.head.shrink_to_fit();
        client.lastRead = Clock::now();
        // Called at once because the body may be empty or already complete, and then poll might
        // have nothing more to report.
        return readBody(client, handlers);
    }
    return false;
}

bool LoopbackServer::readBody(Client& client, const Handlers& handlers) {
    const Socket s = asSocket(client.socket);
    std::string& body = client.request->body;
    for (std::size_t budget = kBodyReadPerWake; body.size() < client.bodyLength && budget > 0;) {
        const std::size_t had = body.size();
        // Never asks for more than the declared length still lacks, so body.size() cannot pass
        // bodyLength.
        const std::size_t want = std::min({client.bodyLength - had, budget, std::size_t{1} << 20});
        body.resize(had + want);  // within what was reserved: never reallocated
        std::size_t got = 0;
        const Read read = readSome(s, body.data() + had, want, got);
        // Cuts off what the read did not fill, because the size of body is the count of bytes
        // received. After Later or Ended, got is 0 and the size returns to had.
        body.resize(had + got);
        if (read == Read::Later) return false;
        if (read == Read::Ended) return true;
        budget -= got;
        client.lastRead = Clock::now();
    }
    // The budget ran out first; poll reports the socket again while bytes are waiting, so the next
    // wake-up goes on.
    if (body.size() < client.bodyLength) return false;
    const HttpResponse response = handlers.answer ? handlers.answer(*client.request) : plain(404);
    // Frees the request and its body before a send that may block for a while.
    client.request.reset();
    sendAll(s, response.serialize());
    return true;
}

// A head is timed from its accept, so sending it a byte at a time gains nothing. A body is timed
// from its last read, so a byte every 14 seconds keeps it alive. Both are tested only while serve
// runs.
bool LoopbackServer::expired(const Client& client, Clock::time_point now) const {
    return client.request ? now - client.lastRead > kBodyIdle : now - client.since > kHeadTime;
}

// Entry 0 of fds is the listener and entry i + 1 is client i, so clients_ must not change before
// the loop over it ends.
void LoopbackServer::serve(int waitMs, const Handlers& handlers) {
    std::vector<pollfd> fds;
    fds.push_back({asSocket(listener_), POLLIN, 0});
    for (const Client& client : clients_) fds.push_back({asSocket(client.socket), POLLIN, 0});
    const int ready = pollSockets(fds.data(), fds.size(), waitMs);
    std::vector<Client> keep;
    keep.reserve(clients_.size());
    for (std::size_t i = 0; i < clients_.size(); ++i) {
        Client& client = clients_[i];
        // Any event counts, not just POLLIN: a hang-up or error also leads to a read, which then
        // finds the connection ended.
        const bool done = ready > 0 && fds[i + 1].revents != 0 ? readFrom(client, handlers) : false;
        if (done || expired(client, Clock::now())) closeSocket(asSocket(client.socket));
        else keep.push_back(std::move(client));
    }
    clients_ = std::move(keep);
    // Accepting comes last because it adds and removes clients, which would break the match
    // between fds and clients_.
    if (ready > 0 && (fds[0].revents & POLLIN)) acceptWaiting(handlers);
}

}  // namespace zumi::browser
