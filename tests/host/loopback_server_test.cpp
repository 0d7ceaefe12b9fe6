// The browser shell's real loopback server, with its real gate, under attack from other
// programs on this computer: a flood of slow clients, a huge declared body, a head without
// end, connections of other processes. The page's own calls get through all the while, and
// the server holds no more than it has checked.

#include "webview/browser/browser_gate.h"
#include "webview/browser/loopback_server.h"
#include "webview/browser/peer_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace zumi::browser {
namespace {

using Clock = std::chrono::steady_clock;

const std::string kLaunch(64, 'a');
const std::string kSession(64, 'b');
const std::string kCookie = "zumi_sesion=" + kSession;

// Only a guard against hanging the suite. The server answers in milliseconds; the old one
// never answered these at all (it closed new connections when full, or waited for the whole
// body), so the guard is generous for a loaded machine and still tells the two apart.
constexpr int kHangGuardMs = 10000;

// The server and its gate, served on a thread of their own until the test ends.
class RunningServer {
public:
    explicit RunningServer(LoopbackServer::Admit admit = {}) {
        auto opened = LoopbackServer::open();
        EXPECT_TRUE(opened) << opened.error();
        server_ = std::move(*opened);
        if (admit) server_->admitOnly(std::move(admit));
        gate_ = std::make_unique<BrowserGate>(
            server_->port(), GateSecrets{kLaunch, kSession},
            [](std::string_view name) -> std::optional<std::string> {
                if (name == "index.html") return std::string("<html><head><title>x</title></head></html>");
                return std::nullopt;
            },
            RecordsSource{}, [](std::string_view) { return BridgeAnswer{true, "[1]", {}}; },
            [](const std::string&) { return true; });
        thread_ = std::thread([this] {
            const LoopbackServer::Handlers handlers{
                [this](const HttpRequest& head) { return gate_->screen(head); },
                [this](const HttpRequest& request) { return gate_->answer(request); },
            };
            while (!stop_) server_->serve(20, handlers);
        });
    }
    ~RunningServer() {
        stop_ = true;
        thread_.join();
    }
    int port() const { return server_->port(); }
    std::string host() const { return "127.0.0.1:" + std::to_string(port()); }
    std::string origin() const { return "http://" + host(); }

    // The page's own bridge call.
    std::string bridgeCall() const {
        return "POST /zumi/puente HTTP/1.1\r\nHost: " + host() + "\r\nCookie: " + kCookie + "\r\nOrigin: " + origin() +
               "\r\nContent-Type: application/json\r\nSec-Fetch-Site: same-origin\r\nContent-Length: 2\r\n\r\n{}";
    }

private:
    std::unique_ptr<LoopbackServer> server_;
    std::unique_ptr<BrowserGate> gate_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

struct Answer {
    int status = 0;      // 0: none came
    bool ended = false;  // the server closed the connection
};

// What the server says on fd until it closes it, or until the guard runs out.
Answer answerOn(int fd) {
    std::string received;
    Answer answer;
    const auto until = Clock::now() + std::chrono::milliseconds(kHangGuardMs);
    char buffer[4096];
    while (Clock::now() < until) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            answer.ended = true;  // closed, or reset after a refusal
            break;
        }
        received.append(buffer, static_cast<std::size_t>(n));
    }
    if (received.starts_with("HTTP/1.1 ") && received.size() >= 12) answer.status = std::stoi(received.substr(9, 3));
    return answer;
}

Answer ask(int port, const std::string& request) {
    const int fd = connectTo(port);
    if (fd < 0) return {};
    sendAll(fd, request);
    const Answer answer = answerOn(fd);
    ::close(fd);
    return answer;
}

// This process's resident memory and its peak since the last reset, in bytes.
std::size_t statusBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field)) return std::stoull(line.substr(field.size())) * 1024;
    return 0;
}
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kMaxGrowth = 16 * kMiB;

// A client that sends `start` and then `filler` over and over (up to `limit` bytes), until
// the server stops taking them: what an attacking program does.
class Sender {
public:
    Sender(int fd, std::string start, char filler, std::size_t limit)
        : thread_([fd, start = std::move(start), filler, limit, this] {
              const std::string chunk(1 << 20, filler);
              if (!sendAll(fd, start)) return;
              for (std::size_t sent = 0; sent < limit; sent += chunk.size()) {
                  if (!sendAll(fd, chunk)) return;
                  sentMiB_ = (sent + chunk.size()) / kMiB;
              }
          }) {}
    ~Sender() { thread_.join(); }
    std::size_t sentMiB() const { return sentMiB_; }

private:
    std::atomic<std::size_t> sentMiB_{0};
    std::thread thread_;
};

TEST(LoopbackServer, AHugeDeclaredBodyWithoutTheCookieIsRefusedBeforeAnyOfItIsRead) {
    RunningServer server;
    const std::string head = "POST /zumi/puente HTTP/1.1\r\nHost: " + server.host() + "\r\nOrigin: " + server.origin() +
                             "\r\nContent-Type: application/json\r\nContent-Length: 524288000\r\n\r\n";
    resetPeakMemory();
    const std::size_t before = statusBytes("VmRSS:");
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    Answer answer;
    {
        Sender sender(fd, head, '{', 500 * kMiB);
        answer = answerOn(fd);
        ::shutdown(fd, SHUT_RDWR);  // lets a sender still blocked in send go
    }
    ::close(fd);
    EXPECT_EQ(answer.status, 403);
    EXPECT_TRUE(answer.ended);
    const std::size_t growth = statusBytes("VmHWM:") - before;
    EXPECT_LE(growth, kMaxGrowth) << "the server held " << growth / kMiB << " MiB of a body it never let in";
}

TEST(LoopbackServer, OnlyTheBridgeWithTheCookieMaySendABody) {
    RunningServer server;
    const std::string host = "Host: " + server.host() + "\r\n";
    // With the cookie, a body to a page file is refused from its head; the bridge takes one.
    EXPECT_EQ(ask(server.port(), "POST / HTTP/1.1\r\n" + host + "Cookie: " + kCookie + "\r\nContent-Length: 10\r\n\r\n").status,
              405);
    EXPECT_EQ(ask(server.port(), "GET / HTTP/1.1\r\n" + host + "Cookie: " + kCookie + "\r\nContent-Length: 10\r\n\r\n").status,
              413);
    const Answer bridge = ask(server.port(), server.bridgeCall());
    EXPECT_EQ(bridge.status, 200);
    EXPECT_TRUE(bridge.ended);
}

TEST(LoopbackServer, AHeadWithoutEndIsRefusedAtItsLimit) {
    RunningServer server;
    resetPeakMemory();
    const std::size_t before = statusBytes("VmRSS:");
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    Answer answer;
    {
        Sender sender(fd, "GET / HTTP/1.1\r\nX-Relleno: ", 'a', 256 * kMiB);
        answer = answerOn(fd);
        ::shutdown(fd, SHUT_RDWR);
    }
    ::close(fd);
    EXPECT_EQ(answer.status, 431);
    const std::size_t growth = statusBytes("VmHWM:") - before;
    EXPECT_LE(growth, kMaxGrowth) << "the server held " << growth / kMiB << " MiB of a head without end";
}

TEST(LoopbackServer, AConnectionThatSaysNothingIsLetGo) {
    RunningServer server;
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    // The server closes it (after two seconds) without an answer; the guard is far longer.
    const Answer answer = answerOn(fd);
    ::close(fd);
    EXPECT_TRUE(answer.ended);
    EXPECT_EQ(answer.status, 0);
}

// A hundred slow clients, reconnecting as soon as they are dropped, dribbling their heads.
class SlowFlood {
public:
    static constexpr int kClients = 100;

    SlowFlood(int port, std::string start) : port_(port), start_(std::move(start)) {
        for (int i = 0; i < kClients; ++i) fds_.push_back(open());
        thread_ = std::thread([this] { run(); });
    }
    ~SlowFlood() {
        stop_ = true;
        thread_.join();
        for (const int fd : fds_) ::close(fd);
    }
    int connections() const { return connections_; }
    // Rounds of a byte to each, so far.
    int rounds() const { return rounds_; }

private:
    int open() {
        const int fd = connectTo(port_);
        if (fd >= 0) {
            ::send(fd, start_.data(), start_.size(), MSG_NOSIGNAL);
            ++connections_;
        }
        return fd;
    }
    void run() {
        while (!stop_) {
            for (int& fd : fds_) {
                char byte = 'a';
                pollfd closed{fd, POLLIN, 0};
                const bool dropped = fd < 0 || (::poll(&closed, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) ||
                                     ::send(fd, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1;
                if (dropped) {
                    if (fd >= 0) ::close(fd);
                    fd = open();
                }
            }
            ++rounds_;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    int port_;
    std::string start_;
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> rounds_{0};
    std::thread thread_;
};

TEST(LoopbackServer, AHundredSlowClientsNeverKeepThePagesCallsOut) {
    RunningServer server;
    SlowFlood flood(server.port(), "GET / HTTP/1.1\r\nHost: " + server.host() + "\r\nX-Lento: ");
    // Until the flood holds every slot the server has, and more.
    const auto until = Clock::now() + std::chrono::milliseconds(kHangGuardMs);
    while (flood.rounds() < 2 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(flood.connections(), SlowFlood::kClients);

    // Over longer than a head may take, so that the slots also turn over by time.
    const int before = flood.connections();
    for (int call = 0; call < 12; ++call) {
        const auto start = Clock::now();
        const Answer answer = ask(server.port(), server.bridgeCall());
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_EQ(answer.status, 200) << "call " << call << " after " << took << " ms";
        RecordProperty("call" + std::to_string(call) + "_ms", static_cast<int>(took));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // The liveness that matters: answered all the while the slow clients kept coming back,
    // each taking the place of one the server let go.
    EXPECT_GT(flood.connections(), before + SlowFlood::kClients / 2);
}

TEST(LoopbackServer, AnswersWhatTheScreenSaysAndClosesTheConnection) {
    RunningServer server;
    const std::string host = "Host: " + server.host() + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"the page with the cookie", "GET / HTTP/1.1\r\n" + host + "Cookie: " + kCookie + "\r\n\r\n", 200},
        {"the page without it", "GET / HTTP/1.1\r\n" + host + "\r\n", 403},
        {"a name rebound to loopback", "GET / HTTP/1.1\r\nHost: zumi.example:" + std::to_string(server.port()) +
                                           "\r\nCookie: " + kCookie + "\r\n\r\n", 403},
        {"a wrong launch secret",
         "POST /abrir HTTP/1.1\r\n" + host + "Origin: null\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 70\r\n\r\nclave=" + std::string(64, 'c'), 403},
        {"a launch from a web site", "POST /abrir HTTP/1.1\r\n" + host + "Origin: https://zumi.example\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 70\r\n\r\nclave=" + kLaunch, 403},
        {"not HTTP", "hola\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        const Answer answer = ask(server.port(), c.request);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_TRUE(answer.ended) << c.what;
    }
}

// The program's browser stands in as a child process told when to connect; every other
// process (this one, another user's) is closed unread, whatever it sends.
TEST(LoopbackServer, OnlyTheBrowsersProcessesGetIn) {
    int go[2];
    int said[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(said), 0);
    const pid_t browser = ::fork();
    ASSERT_GE(browser, 0);
    if (browser == 0) {
        int port = 0;
        if (::read(go[0], &port, sizeof port) != sizeof port) ::_exit(1);
        const std::string host = "127.0.0.1:" + std::to_string(port);
        const Answer answer = ask(port, "GET / HTTP/1.1\r\nHost: " + host + "\r\nCookie: " + kCookie + "\r\n\r\n");
        (void)!::write(said[1], &answer.status, sizeof answer.status);
        ::_exit(0);
    }
    {
        RunningServer server([browser](std::uint16_t port, std::uint32_t address, std::uint16_t clientPort) {
            return openedByProcessTree(browser, {INADDR_LOOPBACK, port}, {address, clientPort});
        });
        const std::string page = "GET / HTTP/1.1\r\nHost: " + server.host() + "\r\nCookie: " + kCookie + "\r\n\r\n";

        // First, before the browser has said anything: another process, with the cookie even.
        const Answer other = ask(server.port(), page);
        EXPECT_EQ(other.status, 0);
        EXPECT_TRUE(other.ended);
        if (::getuid() == 0) {
            // Another user's process, as the attacker of a shared computer is.
            const pid_t nobody = ::fork();
            ASSERT_GE(nobody, 0);
            if (nobody == 0) {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
                const Answer answer = ask(server.port(), page);
                ::_exit(answer.ended && answer.status == 0 ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(nobody, &status, 0), nobody);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another user's request got an answer";
        }

        const int port = server.port();
        ASSERT_EQ(::write(go[1], &port, sizeof port), static_cast<ssize_t>(sizeof port));
        int status = 0;
        ASSERT_EQ(::read(said[0], &status, sizeof status), static_cast<ssize_t>(sizeof status));
        EXPECT_EQ(status, 200) << "the browser's own request";
    }
    int exited = 0;
    ::waitpid(browser, &exited, 0);
    for (const int fd : {go[0], go[1], said[0], said[1]}) ::close(fd);
}

}  // namespace
}  // namespace zumi::browser
