#pragma once
// One running program per profile. Two processes on one web profile would each see an
// empty or stale store, and the second one's backups would push the good ones out.
//
// The first start holds an exclusive lock on a file in the profile folder (released by the
// kernel when the process ends, even on a crash) and listens on a local socket; a later
// start finds the lock taken and asks the first one, through that socket, to show itself.

#include <filesystem>
#include <memory>
#include <string>

namespace zumi {

class SingleInstance {
public:
    enum class Outcome { Primary, AlreadyRunning, Failed };

    // Takes the lock at lockFile (creating its folder). On AlreadyRunning it has already
    // asked the running instance to come to the front, when that instance listens.
    static std::unique_ptr<SingleInstance> acquire(const std::filesystem::path& lockFile,
                                                   Outcome& outcome, std::string& error);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Listening socket for "show yourself" requests, or -1. Readable when one is waiting.
    int requestSocket() const { return listenFd_; }
    // Accepts and consumes one waiting request; true when it asked to present the window.
    bool takeRequest();

private:
    SingleInstance(int lockFd, int listenFd) : lockFd_(lockFd), listenFd_(listenFd) {}
    int lockFd_;
    int listenFd_;
};

}  // namespace zumi
