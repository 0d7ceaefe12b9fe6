#pragma once
// Which process opened a connection to the shell's loopback server. The system knows: on
// Linux the client end's socket is listed in /proc/net/tcp with its owner's uid and inode,
// and the inode is among the descriptors of the process that holds it; on Windows
// GetExtendedTcpTable names the process of each end. So the server can let in only the
// browser it started, whoever else on this computer learns its port.

#include <cstdint>

#include "files/result.h"

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace zumi::browser {

// One end of a loopback connection: an IPv4 address (in host byte order) and a port.
struct Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

#ifdef _WIN32

// The id of the process that holds the client end `client` of a connection to `server`.
Result<unsigned long> clientProcess(Endpoint server, Endpoint client);

#else

// The client end of a connection to `server`, as /proc/net/tcp lists it.
struct ClientSocket {
    unsigned long long inode = 0;
    uid_t uid = 0;
};
Result<ClientSocket> clientSocket(Endpoint server, Endpoint client);

// Whether process `root` or one descended from it holds the socket of that inode. Unknown
// when it was not found but some of those processes' descriptors could not be read (a
// process of the tree that the system keeps closed even to its own user).
enum class Holding { Yes, No, Unknown };
Holding processTreeHolds(pid_t root, unsigned long long inode);

// Whether the connection from `client` to `server` was opened by process `root` or one
// descended from it. A connection of another user's process never was. When some of the
// tree's descriptors are closed to this user (a browser not run as root keeps some of its
// processes so), a socket of this user is taken for the tree's: that is what is left to know.
bool openedByProcessTree(pid_t root, Endpoint server, Endpoint client);

#endif

}  // namespace zumi::browser
