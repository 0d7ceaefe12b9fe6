#include "app/single_instance.h"

#include "app/app_config.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace zumi {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPresent = "present\n";
// Beside the lock file, for when there is no usable runtime folder.
constexpr std::string_view kFallbackFolderName = "instancia-socket";
// Connections that may wait at once for their request; the oldest is dropped beyond that.
constexpr std::size_t kMaxWaitingClients = 16;
// New connections taken per call; the descriptor stays readable while more are waiting.
constexpr int kMaxAcceptsPerCall = 64;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// FNV-1a: stable across builds and library versions, unlike std::hash, so that every
// version of the program finds the same name for the same profile.
std::uint64_t stableHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// A short name for the profile's socket, tied to the lock file's full path (which may be
// far longer than a socket address can hold).
std::string socketNameFor(const fs::path& lockFile) {
    std::error_code ec;
    fs::path absolute = fs::absolute(lockFile, ec);
    if (ec) absolute = lockFile;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(stableHash(absolute.lexically_normal().string())));
    return std::string("zumi-") + hex + ".sock";
}

// The folders that may hold the socket, in order of preference.
std::vector<fs::path> socketFolders(const fs::path& lockFile) {
    std::vector<fs::path> folders;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        folders.push_back(fs::path(runtime) / kAppConfig.identifier);
    folders.push_back(lockFile.parent_path() / kFallbackFolderName);
    return folders;
}

// Opens folder when it is a real folder (not a link) of this user that nobody else may
// enter. With create, a missing folder is made with mode 0700 and a folder of ours with a
// looser mode is tightened; without, such a folder is not used.
int openPrivateFolder(const fs::path& folder, bool create) {
    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) return -1;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) return -1;
    if ((status.st_mode & 07777) != 0700) {
        if (!create || ::fchmod(fd.get(), 0700) != 0) return -1;
    }
    return fd.release();
}

// The address of name inside the folder open as folderFd. A path too long for an address
// is reached through the folder's descriptor instead.
std::optional<sockaddr_un> socketAddress(int folderFd, const fs::path& folder, const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = (folder / name).string();
    if (path.size() >= sizeof address.sun_path)
        path = "/proc/self/fd/" + std::to_string(folderFd) + "/" + name;
    if (path.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

std::optional<uid_t> peerUid(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
    return credentials.uid;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void askRunningInstanceToPresent(const fs::path& lockFile) {
    const std::string name = socketNameFor(lockFile);
    for (const fs::path& folder : socketFolders(lockFile)) {
        Descriptor folderFd(openPrivateFolder(folder, false));
        if (folderFd.get() < 0) continue;
        const auto address = socketAddress(folderFd.get(), folder, name);
        if (!address) continue;
        Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (fd.get() < 0) return;
        // Bounds both the connect (a full backlog) and the write.
        const timeval timeout{1, 0};
        ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) continue;
        // Speaks only to this user's own program.
        if (const auto uid = peerUid(fd.get()); uid && acceptsPeer(*uid)) writeAll(fd.get(), kPresent);
        return;
    }
}

}  // namespace

bool acceptsPeer(uid_t peerUid) { return peerUid == ::getuid(); }

SingleInstance::SingleInstance(std::unique_ptr<InstanceLock> lock) : lock_(std::move(lock)) {}

Result<std::unique_ptr<SingleInstance>> SingleInstance::acquire(const fs::path& lockFile) {
    Result<std::unique_ptr<InstanceLock>> lock = InstanceLock::acquire(lockFile);
    if (!lock) return fail(lock.error());
    if (!*lock) {
        askRunningInstanceToPresent(lockFile);
        return std::unique_ptr<SingleInstance>();
    }
    std::unique_ptr<SingleInstance> instance(new SingleInstance(std::move(*lock)));
    // Without a socket the window still works; a second start then only says it is open.
    instance->listen(lockFile);
    return instance;
}

void SingleInstance::listen(const fs::path& lockFile) {
    const std::string name = socketNameFor(lockFile);
    for (const fs::path& folder : socketFolders(lockFile)) {
        Descriptor folderFd(openPrivateFolder(folder, true));
        if (folderFd.get() < 0) continue;
        const auto address = socketAddress(folderFd.get(), folder, name);
        if (!address) continue;
        // Holding the lock, this is the only primary: a socket left at the name can only be
        // the leftover of a run that ended without cleaning up.
        ::unlinkat(folderFd.get(), name.c_str(), 0);
        Descriptor listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (listening.get() < 0) return;
        if (::bind(listening.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) continue;
        Descriptor poller(::epoll_create1(EPOLL_CLOEXEC));
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = listening.get();
        if (::fchmodat(folderFd.get(), name.c_str(), 0600, 0) != 0 || ::listen(listening.get(), 16) != 0 ||
            poller.get() < 0 || ::epoll_ctl(poller.get(), EPOLL_CTL_ADD, listening.get(), &event) != 0) {
            ::unlinkat(folderFd.get(), name.c_str(), 0);
            continue;
        }
        folderFd_ = folderFd.release();
        listenFd_ = listening.release();
        pollFd_ = poller.release();
        socketName_ = name;
        socketPath_ = folder / name;
        return;
    }
}

SingleInstance::~SingleInstance() {
    while (!clients_.empty()) drop(clients_.front().fd);
    if (pollFd_ >= 0) close(pollFd_);
    if (listenFd_ >= 0) {
        close(listenFd_);
        // Still holding the lock, so the name is still ours to remove.
        ::unlinkat(folderFd_, socketName_.c_str(), 0);
    }
    if (folderFd_ >= 0) close(folderFd_);
}

bool SingleInstance::takeRequest() {
    if (listenFd_ < 0) return false;
    acceptWaiting();
    // Reads whatever each waiting client has sent by now; the watch is level-triggered, so
    // there is no need to take the ready events out of it.
    std::vector<int> waiting;
    for (const Client& client : clients_) waiting.push_back(client.fd);
    bool present = false;
    for (const int fd : waiting) present = readFrom(fd) || present;
    return present;
}

void SingleInstance::acceptWaiting() {
    for (int i = 0; i < kMaxAcceptsPerCall; ++i) {
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // EAGAIN: nothing more is waiting
        }
        const auto uid = peerUid(client);
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = client;
        if (!uid || !acceptsPeer(*uid) || ::epoll_ctl(pollFd_, EPOLL_CTL_ADD, client, &event) != 0) {
            ::close(client);
            continue;
        }
        if (clients_.size() >= kMaxWaitingClients) drop(clients_.front().fd);
        clients_.push_back({client, {}});
    }
}

bool SingleInstance::readFrom(int fd) {
    const auto client = std::find_if(clients_.begin(), clients_.end(), [fd](const Client& c) { return c.fd == fd; });
    if (client == clients_.end()) return false;
    std::string& received = client->received;
    char buffer[64];
    while (received.size() < kPresent.size()) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            received.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return false;  // nothing more yet: wait for the descriptor to become readable again
        } else {
            break;  // the client closed or failed
        }
    }
    const bool asked = received.starts_with(kPresent);
    drop(fd);
    return asked;
}

void SingleInstance::drop(int fd) {
    ::epoll_ctl(pollFd_, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    std::erase_if(clients_, [fd](const Client& c) { return c.fd == fd; });
}

}  // namespace zumi
