/*
 * Takes an exclusive, non-blocking lock on a file and ties it to an object's lifetime, once per
 * platform. Acquiring makes the folder, opens or creates the file, then tries the lock; the open
 * handle moves into the returned object, whose destructor closes it and so frees the lock. A null
 * pointer is a successful result, so callers must test for failure first and then for null.
 */
#include "app/instance_lock.h"

#include "app/private_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include <string>

namespace zumi {

#ifdef _WIN32

Result<std::unique_ptr<InstanceLock>> InstanceLock::acquire(const std::filesystem::path& lockFile) {
    if (const Status folder = makePrivateFolder(lockFile.parent_path()); !folder) return fail(folder.error());
    // Others may open the file (a second start does, to try the lock); only the lock is exclusive.
    const HANDLE file = CreateFileW(lockFile.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return fail("no se pudo abrir el candado de instancia (error " + std::to_string(GetLastError()) + ")");
    // Zeroed, it puts the locked range at offset 0; one byte is enough, even in an empty file.
    OVERLAPPED whole{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        // Read before CloseHandle, which may overwrite the last error.
        const DWORD error = GetLastError();
        CloseHandle(file);
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return std::unique_ptr<InstanceLock>();
        return fail("no se pudo tomar el candado de instancia (error " + std::to_string(error) + ")");
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(reinterpret_cast<std::intptr_t>(file)));
}

InstanceLock::~InstanceLock() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

#else

Result<std::unique_ptr<InstanceLock>> InstanceLock::acquire(const std::filesystem::path& lockFile) {
    if (const Status folder = makePrivateFolder(lockFile.parent_path()); !folder) return fail(folder.error());
    // O_CLOEXEC matters because flock belongs to the open file description: a program started from
    // here would inherit it and keep the lock after this process ends.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return fail(std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return std::unique_ptr<InstanceLock>();
        return fail(std::strerror(error));
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { ::close(static_cast<int>(handle_)); }

#endif

}  // namespace zumi
