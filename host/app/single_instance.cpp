#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>

namespace zumi {
namespace fs = std::filesystem;

namespace {

constexpr char kPresent[] = "present\n";

// An abstract socket name (Linux): nothing on disk to clean up after a crash, and tied to
// the lock file's path so that two profiles never talk to each other.
sockaddr_un socketAddress(const fs::path& lockFile, socklen_t& length) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string name =
        "zumi-" + std::to_string(getuid()) + "-" +
        std::to_string(std::hash<std::string>{}(fs::absolute(lockFile).lexically_normal().string()));
    addr.sun_path[0] = '\0';
    std::memcpy(addr.sun_path + 1, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return addr;
}

void askRunningInstanceToPresent(const fs::path& lockFile) {
    socklen_t len = 0;
    const sockaddr_un addr = socketAddress(lockFile, len);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0)
        (void)!write(fd, kPresent, sizeof kPresent - 1);
    close(fd);
}

int listenForRequests(const fs::path& lockFile) {
    socklen_t len = 0;
    const sockaddr_un addr = socketAddress(lockFile, len);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return -1;  // the window still works; a second start then only says it is open
    }
    return fd;
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::acquire(const fs::path& lockFile, Outcome& outcome,
                                                        std::string& error) {
    std::error_code ec;
    fs::create_directories(lockFile.parent_path(), ec);
    if (ec) {
        outcome = Outcome::Failed;
        error = ec.message();
        return nullptr;
    }
    const int lockFd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) {
        outcome = Outcome::Failed;
        error = std::strerror(errno);
        return nullptr;
    }
    if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(lockFd);
        if (err == EWOULDBLOCK) {
            outcome = Outcome::AlreadyRunning;
            askRunningInstanceToPresent(lockFile);
        } else {
            outcome = Outcome::Failed;
            error = std::strerror(err);
        }
        return nullptr;
    }
    outcome = Outcome::Primary;
    return std::unique_ptr<SingleInstance>(new SingleInstance(lockFd, listenForRequests(lockFile)));
}

SingleInstance::~SingleInstance() {
    if (listenFd_ >= 0) close(listenFd_);
    close(lockFd_);
}

bool SingleInstance::takeRequest() {
    const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    // The client writes a few bytes and closes; a short blocking read with a timeout is enough.
    timeval timeout{0, 200000};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char buffer[16] = {};
    const ssize_t n = read(client, buffer, sizeof buffer - 1);
    close(client);
    return n > 0 && std::strncmp(buffer, kPresent, sizeof kPresent - 1) == 0;
}

}  // namespace zumi
