/*
 * Restricts the program's folders and files to their owner, with a Windows and a POSIX
 * implementation of the same functions. On Windows a DACL is built from two SIDs and set on a
 * folder, and inheritance carries it to the contents, so files are not changed one by one.
 * Elsewhere mode bits are set entry by entry, and a umask covers whatever is created later. Both
 * sides inspect a path without following links before they change its permissions. Making one
 * folder reports failure to the caller, while the pass over a whole tree drops errors and does
 * what it can.
 */
#include "app/private_files.h"

#ifdef _WIN32
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include <string>
#include <system_error>
#include <vector>

namespace zumi {
namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

using Bytes = std::vector<unsigned char>;

std::string windowsFailure(const char* what, DWORD code) { return std::string(what) + " (error " + std::to_string(code) + ")"; }

Result<Bytes> currentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return fail(windowsFailure("no se pudo leer el usuario", GetLastError()));
    DWORD size = 0;
    // The first call has no buffer and only learns the size needed. If it leaves the size at 0,
    // the second call fails and its error is the one reported.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    Bytes buffer(size ? size : 1);
    const bool read = GetTokenInformation(token, TokenUser, buffer.data(), size, &size) != 0;
    // Taken before CloseHandle, which may overwrite the thread's last error.
    const DWORD error = GetLastError();
    CloseHandle(token);
    if (!read) return fail(windowsFailure("no se pudo leer el usuario", error));
    // This SID points into the token buffer, which dies with this function, so the caller gets its
    // own copy.
    PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    Bytes copy(GetLengthSid(sid));
    if (!CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid))
        return fail(windowsFailure("no se pudo leer el usuario", GetLastError()));
    return copy;
}

Result<Bytes> systemSid() {
    Bytes sid(SECURITY_MAX_SID_SIZE);
    DWORD size = static_cast<DWORD>(sid.size());
    if (!CreateWellKnownSid(WinLocalSystemSid, nullptr, sid.data(), &size))
        return fail(windowsFailure("no se pudo nombrar a SYSTEM", GetLastError()));
    sid.resize(size);
    return sid;
}

// Who may open what the program keeps: the current user and SYSTEM (which backs up and
// indexes the user's files), nobody else. Folders and files below inherit both entries.
constexpr BYTE kInherited = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;

// The private DACL, with the two SIDs it lets in.
struct PrivateDacl {
    // The ACL holds its own copies of both SIDs; these stay beside it so that hasPrivateDacl can
    // compare them with the entries found on a folder.
    Bytes user;
    Bytes system;
    Bytes acl;
    PACL get() { return reinterpret_cast<PACL>(acl.data()); }
};

Result<PrivateDacl> privateDacl() {
    Result<Bytes> user = currentUserSid();
    if (!user) return fail(user.error());
    Result<Bytes> system = systemSid();
    if (!system) return fail(system.error());
    PrivateDacl dacl{std::move(*user), std::move(*system), {}};
    // ACCESS_ALLOWED_ACE already contains the first DWORD of its SID, so that DWORD is taken off
    // before the full SID length is added. With a 28-byte user SID and the 12-byte SYSTEM SID the
    // list takes 8 + 2 * 8 + 28 + 12 = 64 bytes. A smaller buffer would make adding the second
    // entry fail.
    const std::size_t ace = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
    dacl.acl.resize(sizeof(ACL) + 2 * ace + dacl.user.size() + dacl.system.size());
    if (!InitializeAcl(dacl.get(), static_cast<DWORD>(dacl.acl.size()), ACL_REVISION) ||
        !AddAccessAllowedAceEx(dacl.get(), ACL_REVISION, kInherited, FILE_ALL_ACCESS, dacl.user.data()) ||
        !AddAccessAllowedAceEx(dacl.get(), ACL_REVISION, kInherited, FILE_ALL_ACCESS, dacl.system.data()))
        return fail(windowsFailure("no se pudo preparar el permiso privado", GetLastError()));
    return dacl;
}

// Whether `path` lets in exactly whom that DACL lets in already (its two entries, set on it
// and none inherited), so that a start does not rewrite the permissions of every file below
// at each run. The entries are what decide; Wine keeps them but not the protection flag.
bool hasPrivateDacl(const fs::path& path, PrivateDacl& wanted) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.wstring().c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    // A null DACL grants access to everyone, so it counts as different, as does a list with any
    // other number of entries.
    bool same = dacl && dacl->AceCount == 2;
    bool user = false;
    bool system = false;
    for (DWORD i = 0; same && i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(dacl, i, &entry)) {
            same = false;
            break;
        }
        const auto* ace = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        PSID sid = const_cast<DWORD*>(&ace->SidStart);
        // The flags must match exactly: an entry that came down from a parent also carries
        // INHERITED_ACE and is therefore refused.
        same = ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && ace->Header.AceFlags == kInherited &&
               ace->Mask == FILE_ALL_ACCESS;
        // Each entry marks whom it names. Two entries for the same SID would pass the count but
        // leave the other mark unset, which the final test catches.
        if (EqualSid(sid, wanted.user.data())) user = true;
        else if (EqualSid(sid, wanted.system.data())) system = true;
        else same = false;
    }
    // The DACL pointer lies inside this descriptor, so it is freed only after the last entry has
    // been read.
    LocalFree(descriptor);
    return same && user && system;
}

bool isLinkOrNotFolder(DWORD attributes) {
    return !(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Sets the DACL on a folder that exists; the system carries it down to what lies inside
// (SetSecurityInfo propagates inheritable entries to existing files and folders).
Status protect(const fs::path& folder, PrivateDacl& dacl) {
    if (hasPrivateDacl(folder, dacl)) return done();
    // The folder itself, never what a link would point to.
    const HANDLE handle = CreateFileW(folder.wstring().c_str(), READ_CONTROL | WRITE_DAC,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return fail(windowsFailure("no se pudo abrir la carpeta", GetLastError()));
    // The PROTECTED flag cuts the folder off from its parent's inheritable entries; without it
    // those would be added to the two set here.
    const DWORD error = SetSecurityInfo(handle, SE_FILE_OBJECT,
                                        DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                        nullptr, dacl.get(), nullptr);
    CloseHandle(handle);
    if (error != ERROR_SUCCESS) return fail(windowsFailure("no se pudo hacer privada la carpeta", error));
    return done();
}

}  // namespace

void keepNewFilesPrivate() {}

// A missing folder is created with the DACL already attached; an existing one goes through
// protect. Only the last folder of the path gets the DACL: missing parents are created with
// ordinary permissions.
Status makePrivateFolder(const fs::path& folder) {
    Result<PrivateDacl> dacl = privateDacl();
    if (!dacl) return fail(dacl.error());
    DWORD attributes = GetFileAttributesW(folder.wstring().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        std::error_code ec;
        if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
        if (ec) return fail(ec.message());
        SECURITY_DESCRIPTOR descriptor;
        if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorDacl(&descriptor, TRUE, dacl->get(), FALSE) ||
            !SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
            return fail(windowsFailure("no se pudo preparar el permiso privado", GetLastError()));
        SECURITY_ATTRIBUTES security{sizeof security, &descriptor, FALSE};
        // Private from its first moment: nothing is ever made inside it with wider permissions.
        if (CreateDirectoryW(folder.wstring().c_str(), &security)) return done();
        // Another process may have made the folder since the first look. It is then examined again
        // and treated like any folder that was already there.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return fail(windowsFailure("no se pudo crear la carpeta", GetLastError()));
        attributes = GetFileAttributesW(folder.wstring().c_str());
    }
    if (attributes == INVALID_FILE_ATTRIBUTES || isLinkOrNotFolder(attributes))
        return fail(std::make_error_code(std::errc::not_a_directory).message());
    return protect(folder, *dacl);
}

// Does not walk the tree, since setting the DACL on the root reaches the contents. The result is
// discarded on purpose: a failure leaves the permissions as they were.
void makeTreePrivate(const fs::path& root) {
    const DWORD attributes = GetFileAttributesW(root.wstring().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || isLinkOrNotFolder(attributes)) return;
    if (Result<PrivateDacl> dacl = privateDacl(); dacl) (void)protect(root, *dacl);
}

// Changes nothing here, as access comes from the folder's inherited DACL. It only answers whether
// the path itself is a regular file; a link or a missing path gives false.
bool makeFilePrivate(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(file, ec));
}

#else

namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

// Changes the entry itself, never what a link points to.
void restrict(const fs::path& path) {
    // chmod follows links, so the entry's own type is read first; links, sockets and devices match
    // neither branch and stay untouched.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return;
    if (S_ISDIR(status.st_mode)) ::chmod(path.c_str(), kPrivateFolder);
    else if (S_ISREG(status.st_mode)) ::chmod(path.c_str(), kPrivateFile);
}

}  // namespace

// The mask removes all group and other bits: a file requested as 0666 becomes 0600, a folder
// requested as 0777 becomes 0700.
void keepNewFilesPrivate() { ::umask(077); }

Status makePrivateFolder(const fs::path& folder) {
    std::error_code ec;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (ec) return fail(ec.message());
    // EEXIST is not a failure yet: the path may be the wanted folder, or a file or link, which the
    // lstat below tells apart.
    if (::mkdir(folder.c_str(), kPrivateFolder) != 0 && errno != EEXIST) return fail(std::strerror(errno));
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return fail(std::strerror(errno));
    if (!S_ISDIR(status.st_mode)) return fail(std::make_error_code(std::errc::not_a_directory).message());
    // The mask 07777 includes the setuid, setgid and sticky bits, so 02700 is corrected just like
    // 0755. A folder that already has exactly 0700 is not written to.
    if ((status.st_mode & 07777) != kPrivateFolder && ::chmod(folder.c_str(), kPrivateFolder) != 0)
        return fail(std::strerror(errno));
    return done();
}

void makeTreePrivate(const fs::path& root) {
    struct stat status {};
    if (::lstat(root.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
    restrict(root);
    std::error_code ec;
    // Links to folders are not followed (the default), so nothing outside `root` is touched.
    fs::recursive_directory_iterator entries(root, fs::directory_options::skip_permission_denied, ec);
    // Each entry is restricted before the iterator advances, because advancing is what descends
    // into a folder. One found as 0300 is thus readable by its owner by the time it is opened. An
    // iteration error ends the walk and leaves the remaining entries as they are.
    for (; !ec && entries != fs::recursive_directory_iterator(); entries.increment(ec)) restrict(entries->path());
}

// The type check comes first, so a folder never receives 0600, which would take away the search
// bit needed to enter it.
bool makeFilePrivate(const fs::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    return ::chmod(file.c_str(), kPrivateFile) == 0;
}

#endif

}  // namespace zumi
