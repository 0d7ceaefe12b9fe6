#include "app/private_files.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <system_error>

namespace zumi {

#ifdef _WIN32

// On Windows the data folder lies in the user's own profile, whose permissions already keep
// other users out; there are no modes to set.
void keepNewFilesPrivate() {}
void makeTreePrivate(const std::filesystem::path&) {}
bool makeFilePrivate(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec));
}

#else

namespace fs = std::filesystem;

namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

// Changes the entry itself, never what a link points to.
void restrict(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return;
    if (S_ISDIR(status.st_mode)) ::chmod(path.c_str(), kPrivateFolder);
    else if (S_ISREG(status.st_mode)) ::chmod(path.c_str(), kPrivateFile);
}

}  // namespace

void keepNewFilesPrivate() { ::umask(077); }

void makeTreePrivate(const fs::path& root) {
    struct stat status {};
    if (::lstat(root.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
    restrict(root);
    std::error_code ec;
    // Links to folders are not followed (the default), so nothing outside `root` is touched.
    fs::recursive_directory_iterator entries(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && entries != fs::recursive_directory_iterator(); entries.increment(ec)) restrict(entries->path());
}

bool makeFilePrivate(const fs::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    return ::chmod(file.c_str(), kPrivateFile) == 0;
}

#endif

}  // namespace zumi
