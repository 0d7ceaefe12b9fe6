/*
 * Finds out who holds the client end of a loopback connection by looking it up in the system's own
 * tables. On Windows one table gives the process id directly. On Linux it takes two steps:
 * clientSocket turns the pair of ends into a socket inode and uid, and processTreeHolds searches
 * the descriptors of a process and its descendants for that inode; openedByProcessTree joins the
 * two into a yes or no. Nothing is cached, so each call reads the state of that moment and the
 * connection must still be open.
 */
#include "webview/browser/peer_process.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>
#else
#include <arpa/inet.h>
#include <dirent.h>
#include <cerrno>
#include <string_view>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#endif

#include <cstdlib>
#include <string>
#include <vector>

namespace zumi::browser {

#ifdef _WIN32

Result<unsigned long> clientProcess(Endpoint server, Endpoint client) {
    std::vector<unsigned char> buffer(16 * 1024);
    // Makes at most five calls, tries 0 to 4; an error other than a short buffer ends it at once.
    for (int tries = 0;; ++tries) {
        DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD result = GetExtendedTcpTable(buffer.data(), &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_CONNECTIONS, 0);
        if (result == NO_ERROR) break;
        if (result != ERROR_INSUFFICIENT_BUFFER || tries == 4)
            return fail("no se pudo leer la tabla de conexiones (error " + std::to_string(result) + ")");
        buffer.resize(size + 4096);  // connections come and go between the two calls
    }
    const auto* table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(buffer.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_TCPROW_OWNER_PID& row = table->table[i];
        // The client's row has the client as its local end. The server's end of the same
        // connection has the two swapped and does not match. The table keeps addresses and ports
        // in network order, hence the conversions.
        if (row.dwLocalAddr == htonl(client.address) && ntohs(static_cast<u_short>(row.dwLocalPort)) == client.port &&
            row.dwRemoteAddr == htonl(server.address) && ntohs(static_cast<u_short>(row.dwRemotePort)) == server.port)
            return static_cast<unsigned long>(row.dwOwningPid);
    }
    return fail("conexión desconocida");
}

#else

namespace {

// "0100007F:1F90": the address as the kernel stores it (network order), printed as a number.
bool sameEnd(const std::string& text, Endpoint end) {
    // Eight hex digits, a colon and four more make 13 characters; a longer IPv6 address fails
    // here.
    const auto colon = text.find(':');
    if (colon != 8 || text.size() != 13) return false;
    char* stop = nullptr;
    const unsigned long address = std::strtoul(text.substr(0, 8).c_str(), &stop, 16);
    if (*stop) return false;
    const unsigned long port = std::strtoul(text.substr(9).c_str(), &stop, 16);
    if (*stop) return false;
    return static_cast<std::uint32_t>(address) == htonl(end.address) && port == end.port;
}

// Every process's parent, from /proc/<pid>/stat ("pid (name) state ppid ...").
std::multimap<pid_t, pid_t> childrenOfEveryProcess() {
    // Keyed by parent, so equal_range on a pid gives its children. If /proc cannot be opened the
    // map is empty and a search covers just its root.
    std::multimap<pid_t, pid_t> children;
    DIR* proc = ::opendir("/proc");
    if (!proc) return children;
    while (const dirent* entry = ::readdir(proc)) {
        char* stop = nullptr;
        const long pid = std::strtol(entry->d_name, &stop, 10);
        if (*stop || pid <= 0) continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string text;
        std::getline(stat, text);
        // The name may itself hold spaces and parentheses, so the last ')' marks its end: "42 (a)
        // b) S 7" leaves " S 7", parent 7. A process that has gone by now gives an empty line and
        // is skipped.
        const auto name = text.rfind(')');
        if (name == std::string::npos) continue;
        std::istringstream rest(text.substr(name + 1));
        std::string state;
        long parent = 0;
        if (rest >> state >> parent) children.emplace(static_cast<pid_t>(parent), static_cast<pid_t>(pid));
    }
    ::closedir(proc);
    return children;
}

}  // namespace

Result<ClientSocket> clientSocket(Endpoint server, Endpoint client) {
    std::ifstream table("/proc/net/tcp");
    if (!table) return fail("no se pudo leer /proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the column names
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits;
        unsigned long uid = 0;
        long timeout = 0;
        unsigned long long inode = 0;
        // The columns are read in their order to reach the inode, the tenth; a line that does not
        // fit is passed over.
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
            continue;
        if (sameEnd(local, client) && sameEnd(remote, server)) return ClientSocket{inode, static_cast<uid_t>(uid)};
    }
    return fail("conexión desconocida");
}

// Goes through the tree with a stack, using one snapshot of parents, so a process started after it
// was taken is not visited. Yes ends the search at once; No and Unknown need the whole tree.
Holding processTreeHolds(pid_t root, unsigned long long inode) {
    const std::multimap<pid_t, pid_t> children = childrenOfEveryProcess();
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    std::vector<pid_t> waiting{root};
    bool closed = false;
    // The longest wanted text is 29 characters, with a 20-digit inode. A longer link target is cut
    // to 63 and so cannot equal it.
    char target[64];
    while (!waiting.empty()) {
        const pid_t pid = waiting.back();
        waiting.pop_back();
        const auto [first, last] = children.equal_range(pid);
        for (auto child = first; child != last; ++child) waiting.push_back(child->second);
        const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
        DIR* fds = ::opendir(folder.c_str());
        if (!fds) {
            // Only a refusal makes the result uncertain; a process that has ended meanwhile counts
            // as not holding the socket.
            closed = closed || errno == EACCES;
            continue;
        }
        while (const dirent* entry = ::readdir(fds)) {
            const std::string link = folder + "/" + entry->d_name;
            // readlink writes no terminating zero, so the view below is built from the length it
            // returns.
            const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
            if (length > 0 && std::string_view(target, static_cast<std::size_t>(length)) == wanted) {
                ::closedir(fds);
                return Holding::Yes;
            }
        }
        ::closedir(fds);
    }
    return closed ? Holding::Unknown : Holding::No;
}

bool openedByProcessTree(pid_t root, Endpoint server, Endpoint client) {
    const Result<ClientSocket> socket = clientSocket(server, client);
    // Comes before the walk through /proc, and keeps the leniency towards Unknown below to sockets
    // of this user.
    if (!socket || socket->uid != ::getuid()) return false;
    return processTreeHolds(root, socket->inode) != Holding::No;
}

#endif

}  // namespace zumi::browser
