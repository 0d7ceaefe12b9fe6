/*
 * Implements one set of file calls twice, for Windows and for POSIX systems, with the half chosen
 * at compile time. A write fills a temporary, flushes and closes it, and only then renames it over
 * the target; a failure up to and including the rename deletes the temporary. A read opens the
 * entry without following a link at its last component and checks the type on the open handle, so
 * the entry checked is the one read. Handle and FileDescriptor close what they hold on every way
 * out.
 */
#include "files/file_ops.h"

#include "files/windows_text.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zumi::files {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kNotARegularFile = "not a regular file";
}

#ifdef _WIN32

namespace {

// Falls back to the bare number when Windows has no message for the code or its text cannot be
// converted, as in "error de Windows 5", so the answer is never empty.
std::string windowsError(DWORD code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the call allocates the text and stores its address through the cast
    // pointer, which is why LocalFree must release it. IGNORE_INSERTS leaves placeholders such as
    // %1 alone, as no arguments are passed for them.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message;
    if (length && text) {
        std::wstring wide(text, length);
        while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) wide.pop_back();
        message = narrow(wide).value_or("");
    }
    if (text) LocalFree(text);
    return message.empty() ? "error de Windows " + std::to_string(code) : message;
}

std::string lastError() { return windowsError(GetLastError()); }

struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle&) = delete;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    // Lets a caller see a failed close. The handle is forgotten either way, so the destructor does
    // not close it twice.
    bool close() {
        const bool ok = CloseHandle(h) != 0;
        h = INVALID_HANDLE_VALUE;
        return ok;
    }
};

// Eight random bytes become sixteen hex digits, a byte of 0xAF giving "af". If the generator
// fails, the tick count and process id stand in; a name that is already taken then makes
// CREATE_NEW fail instead of overwriting.
std::string randomPart() {
    unsigned char bytes[8];
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return std::to_string(GetTickCount64()) + "-" + std::to_string(GetCurrentProcessId());
    std::string out;
    for (unsigned char b : bytes) {
        out += "0123456789abcdef"[b >> 4];
        out += "0123456789abcdef"[b & 15];
    }
    return out;
}

}  // namespace

Status replaceAtomically(const fs::path& folder, const fs::path& target, std::string_view contents,
                         std::string_view tempPrefix) {
    const fs::path temp = folder / fromUtf8(std::string(tempPrefix) + randomPart());
    Handle file(CreateFileW(temp.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (file.h == INVALID_HANDLE_VALUE) return fail(lastError());
    // The file must be closed before this runs: it is opened without sharing, so it cannot be
    // deleted while the handle is open. The error text is passed in because it has to be read
    // before closing or deleting can change the last error.
    const auto discard = [&temp](std::string error) -> Status {
        DeleteFileW(temp.wstring().c_str());
        return fail(std::move(error));
    };
    while (!contents.empty()) {
        // WriteFile takes a 32-bit count, so larger contents go out in pieces of at most 1 GiB;
        // 2.5 GiB needs at least three writes.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file.h, contents.data(), chunk, &written, nullptr) || written == 0) {
            const std::string error = lastError();
            file.close();
            return discard(error);
        }
        contents.remove_prefix(written);
    }
    // The bytes must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (!FlushFileBuffers(file.h)) {
        const std::string error = lastError();
        file.close();
        return discard(error);
    }
    if (!file.close()) return discard(lastError());
    // Replaces a link at the target itself, never what it points to.
    if (!MoveFileExW(temp.wstring().c_str(), target.wstring().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return discard(lastError());
    return done();
}

Result<std::string> readRegularFile(const fs::path& path) {
    // BACKUP_SEMANTICS is what allows a folder to be opened at all, so that it reaches the checks
    // below and gets its own error. The share flags let other programs go on using the file
    // meanwhile.
    Handle file(CreateFileW(path.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.h == INVALID_HANDLE_VALUE) return fail(lastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.h, &info)) return fail(lastError());
    // A link to a folder carries both attributes, so it passes this test and is refused by the
    // next one as not a regular file.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return fail(std::make_error_code(std::errc::is_a_directory).message());
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY) ||
        GetFileType(file.h) != FILE_TYPE_DISK)
        return fail(std::string(kNotARegularFile));
    std::string out;
    char buffer[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.h, buffer, sizeof buffer, &got, nullptr)) return fail(lastError());
        // A successful read of zero bytes is the end of the file; an empty file gives an empty
        // string.
        if (got == 0) return out;
        out.append(buffer, got);
    }
}

Status removeEntry(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.wstring().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return done();
    // A link to a folder is removed as the link it is; a real folder is refused.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return fail(std::make_error_code(std::errc::is_a_directory).message());
        // DeleteFileW refuses anything with the directory attribute, so a link to a folder needs
        // this call, which leaves the target's contents alone.
        if (!RemoveDirectoryW(path.wstring().c_str())) return fail(lastError());
        return done();
    }
    if (!DeleteFileW(path.wstring().c_str())) return fail(lastError());
    return done();
}

std::optional<std::int64_t> regularFileWrittenAt(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.wstring().c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        return std::nullopt;
    // The time comes as two 32-bit halves; the high one is widened before the shift, or its bits
    // would be lost. Ten ticks past the 1970 mark are answered as 1000 ns.
    const std::int64_t ticks = (static_cast<std::int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                               data.ftLastWriteTime.dwLowDateTime;
    // From 100 ns ticks since 1601 to nanoseconds since 1970.
    return (ticks - 116444736000000000LL) * 100;
}

std::optional<std::string> nameOf(const fs::path& path) { return narrow(path.filename().wstring()); }

fs::path fromUtf8(std::string_view text) { return fs::path(widen(text)); }

// A path without a UTF-8 form gives an empty string, not an error.
std::string utf8Of(const fs::path& path) { return narrow(path.wstring()).value_or(std::string()); }

std::tm localTime(std::time_t seconds) {
    std::tm local{};
    // Microsoft's localtime_s takes the result first, the reverse of localtime_r below.
    localtime_s(&local, &seconds);
    return local;
}

#else

namespace {

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now so that a failing close (possible on network file systems) can be reported.
    int close() {
        const int result = ::close(fd_);
        // Forgotten even when closing failed: the number may already belong to another open file,
        // which a second close would hit.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// write may take only part of the bytes, so the loop drops what was taken and goes on, and a call
// interrupted by a signal is repeated. After false, errno holds the cause and must be read before
// any other call.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. File systems that cannot sync a directory
// answer EINVAL; there is nothing more to do for them.
Status syncFolder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return fail(errnoText(errno));
    if (::fsync(dir.get()) != 0 && errno != EINVAL) return fail(errnoText(errno));
    return done();
}

}  // namespace

Status replaceAtomically(const fs::path& folder, const fs::path& target, std::string_view contents,
                         std::string_view tempPrefix) {
    // mkostemp overwrites the six X in place, so this must be a writable string; afterwards it
    // holds the real name that unlink and rename use.
    std::string tempPath = (folder / (std::string(tempPrefix) + "XXXXXX")).string();
    FileDescriptor file(::mkostemp(tempPath.data(), O_CLOEXEC));
    if (file.get() < 0) return fail(errnoText(errno));

    // Takes the error by value, since unlink may change errno before the text is made.
    const auto failAndDiscard = [&tempPath](int error) -> Status {
        ::unlink(tempPath.c_str());
        return fail(errnoText(error));
    };
    if (!writeAll(file.get(), contents)) return failAndDiscard(errno);
    if (::fsync(file.get()) != 0) return failAndDiscard(errno);
    if (file.close() != 0) return failAndDiscard(errno);
    if (::rename(tempPath.c_str(), target.c_str()) != 0) return failAndDiscard(errno);
    // The target already holds the new contents here, so a failure means only that the rename may
    // not survive a crash.
    return syncFolder(folder);
}

// A link is never followed (it fails with ELOOP), and a FIFO or device is refused instead
// of waiting for a writer.
Result<std::string> readRegularFile(const fs::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.get() < 0) return fail(errnoText(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return fail(errnoText(errno));
    if (S_ISDIR(status.st_mode)) return fail(errnoText(EISDIR));
    if (!S_ISREG(status.st_mode)) return fail(std::string(kNotARegularFile));
    std::string out;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(errnoText(errno));
        }
        if (got == 0) return out;
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

Status removeEntry(const fs::path& path) {
    struct stat status {};
    // lstat: the entry itself. Whatever makes it unreadable (above all: it does not exist)
    // counts as already removed.
    if (::lstat(path.c_str(), &status) != 0) return done();
    // unlink, unlike std::filesystem::remove, refuses directories, empty or not.
    if (::unlink(path.c_str()) != 0) return fail(errnoText(errno));
    return done();
}

std::optional<std::int64_t> regularFileWrittenAt(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // Two seconds and 5 ns give 2000000005.
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
}

std::optional<std::string> nameOf(const fs::path& path) {
    std::string name = path.filename().string();
    // Only a name that survives UTF-16 and back unchanged is UTF-8.
    if (narrow(widen(name)) != name) return std::nullopt;
    return name;
}

fs::path fromUtf8(std::string_view text) { return fs::path(std::string(text)); }

std::string utf8Of(const fs::path& path) { return path.string(); }

std::tm localTime(std::time_t seconds) {
    std::tm local{};
    // Fills the caller's own struct, where plain localtime would use a buffer shared between
    // threads.
    localtime_r(&seconds, &local);
    return local;
}

#endif

}  // namespace zumi::files
