#pragma once
// One running program per data folder. The first start holds an exclusive lock on a file in
// that folder (flock on Linux, LockFileEx on Windows); the system lets it go when the process
// ends, even on a crash. The file lies in the owner's private data folder, so no other user
// can create it first or hold it: a name in a shared namespace (a named mutex) could be.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "files/result.h"

namespace zumi {

class InstanceLock {
public:
    // The lock held, or nullptr when another process holds it; an error when it could not be
    // tried (the folder cannot be made, the file cannot be opened). The folder is made private
    // (makePrivateFolder) when it does not exist yet.
    static Result<std::unique_ptr<InstanceLock>> acquire(const std::filesystem::path& lockFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;
};

}  // namespace zumi
