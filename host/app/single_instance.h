#pragma once
// One running program per profile. Two processes on one web profile would each see an
// empty or stale store, and the second one's backups would push the good ones out.
//
// The first start holds the instance lock (app/instance_lock.h) on a file in the profile
// folder and listens on a local socket; a later start finds the lock taken and asks the first
// one, through that socket, to show itself.
//
// The socket lives in a folder only this user may enter: <$XDG_RUNTIME_DIR>/<identifier>,
// or, without a usable runtime folder, a folder beside the lock file. Its name is derived
// from the lock file's path, so two profiles never talk to each other, and connections
// from another user are dropped all the same.

#include <sys/types.h>

#include "app/instance_lock.h"
#include "files/result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zumi {

class SingleInstance {
public:
    // Takes the lock at lockFile (creating its folder, private). nullptr when another
    // process holds it: that one has then been asked to come to the front, when it listens.
    static Result<std::unique_ptr<SingleInstance>> acquire(const std::filesystem::path& lockFile);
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
    explicit SingleInstance(std::unique_ptr<InstanceLock> lock);
    void listen(const std::filesystem::path& lockFile);
    void acceptWaiting();
    // True when the client asked to present the window; the client is closed once it has
    // said all it will say.
    bool readFrom(int client);
    void drop(int client);

    std::unique_ptr<InstanceLock> lock_;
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
