#pragma once
// One running program per profile. Two processes on one web profile would each see an
// empty or stale store, and the second one's backups would push the good ones out.
//
// The first start holds an exclusive lock on a file in the profile folder (released by the
// kernel when the process ends, even on a crash) and listens on a local socket; a later
// start finds the lock taken and asks the first one, through that socket, to show itself.
//
// The socket lives in a folder only this user may enter: <$XDG_RUNTIME_DIR>/<identifier>,
// or, without a usable runtime folder, a folder beside the lock file. Its name is derived
// from the lock file's path, so two profiles never talk to each other, and connections
// from another user are dropped all the same.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

    // Readable when a request may be waiting (a new connection or bytes on an accepted
    // one), or -1 when nothing listens. Watch it and call takeRequest when it is readable.
    int requestSocket() const { return pollFd_; }
    // Where the socket lies; empty when nothing listens.
    const std::filesystem::path& socketPath() const { return socketPath_; }
    // Handles whatever is waiting without ever waiting for a client: accepts new
    // connections, drops those of other users and reads what has arrived. True when a
    // client asked to present the window.
    bool takeRequest();

private:
    SingleInstance(int lockFd);
    void listen(const std::filesystem::path& lockFile);
    void acceptWaiting();
    // True when the client asked to present the window; the client is closed once it has
    // said all it will say.
    bool readFrom(int client);
    void drop(int client);

    int lockFd_;
    int folderFd_ = -1;
    int listenFd_ = -1;
    int pollFd_ = -1;
    std::string socketName_;
    std::filesystem::path socketPath_;
    struct Client {
        int fd;
        std::string received;
    };
    // Accepted connections that have not yet said what they want, oldest first.
    std::vector<Client> clients_;
};

// Whether a connection from a process of user peerUid is heard: only this user's own.
bool acceptsPeer(uid_t peerUid);

}  // namespace zumi
