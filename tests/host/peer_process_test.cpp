// Who opened a loopback connection, as the system tells it: the process itself, here.

#include "webview/browser/peer_process.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "under_wine.h"

namespace zumi::browser {
namespace {

#ifdef _WIN32
using Socket = SOCKET;
void closeSocket(Socket s) { closesocket(s); }
#else
using Socket = int;
void closeSocket(Socket s) { ::close(s); }
#endif

// A listening socket on 127.0.0.1 and one connection to it, made by this process.
struct Connection {
    Socket listener;
    Socket client;
    Endpoint server;
    Endpoint clientEnd;

    Connection() {
#ifdef _WIN32
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
#endif
        listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener, 4), 0);
        EXPECT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
        server = {INADDR_LOOPBACK, ntohs(address.sin_port)};
        client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        EXPECT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        sockaddr_in own{};
        length = sizeof own;
        EXPECT_EQ(::getsockname(client, reinterpret_cast<sockaddr*>(&own), &length), 0);
        clientEnd = {ntohl(own.sin_addr.s_addr), ntohs(own.sin_port)};
    }
    ~Connection() {
        closeSocket(client);
        closeSocket(listener);
    }
};

#ifdef _WIN32

TEST(PeerProcess, NamesTheProcessThatOpenedAConnection) {
    Connection c;
    const Result<unsigned long> owner = clientProcess(c.server, c.clientEnd);
    ASSERT_TRUE(owner) << owner.error();
    EXPECT_FALSE(clientProcess(c.server, {c.clientEnd.address, static_cast<std::uint16_t>(c.clientEnd.port + 1)}));
    // Wine lists the connection but names no process for it (0); Windows names this one.
    if (testing::underWine()) GTEST_SKIP() << "Wine names no owner of a connection";
    EXPECT_EQ(*owner, GetCurrentProcessId());
}

#else

TEST(PeerProcess, FindsTheSocketInTheProcessTreeThatHoldsIt) {
    // A process of its own, started before the connection: it holds none of it.
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::pause();
        ::_exit(0);
    }
    {
        Connection c;
        const Result<ClientSocket> socket = clientSocket(c.server, c.clientEnd);
        ASSERT_TRUE(socket) << socket.error();
        EXPECT_EQ(socket->uid, ::getuid());
        EXPECT_EQ(processTreeHolds(::getpid(), socket->inode), Holding::Yes);
        EXPECT_EQ(processTreeHolds(other, socket->inode), Holding::No);
        EXPECT_TRUE(openedByProcessTree(::getpid(), c.server, c.clientEnd));
        EXPECT_FALSE(openedByProcessTree(other, c.server, c.clientEnd));
        // Another port, or another loopback address, is another connection.
        EXPECT_FALSE(clientSocket(c.server, {c.clientEnd.address, static_cast<std::uint16_t>(c.clientEnd.port + 1)}));
        EXPECT_FALSE(clientSocket(c.server, {0x7F000002u, c.clientEnd.port}));
    }
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
}

#endif

}  // namespace
}  // namespace zumi::browser
