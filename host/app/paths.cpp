#include "app/paths.h"

#include "app/app_config.h"
#include "files/disk_names.h"

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <string>

namespace zumi {
namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

// A known folder of the current user (roaming or local application data).
std::optional<fs::path> knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    // KF_FLAG_DONT_VERIFY: the folder is created by the program when it first writes.
    if (FAILED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path))) {
        CoTaskMemFree(path);
        return std::nullopt;
    }
    fs::path folder(path);
    CoTaskMemFree(path);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace

// FOLDERID_RoamingAppData: the records and backups follow the user's roaming profile.
std::optional<fs::path> userDataHome() { return knownFolder(FOLDERID_RoamingAppData); }
std::optional<fs::path> userCacheHome() { return knownFolder(FOLDERID_LocalAppData); }

#else

std::optional<fs::path> homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir == '/')
        return fs::path(pw->pw_dir);
    return std::nullopt;
}

// The XDG variable when it holds an absolute path (relative ones are invalid and ignored).
std::optional<fs::path> xdgFolder(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value && *value == '/') return fs::path(value);
    if (auto home = homeFolder()) return *home / fallbackUnderHome;
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> userDataHome() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }
std::optional<fs::path> userCacheHome() { return xdgFolder("XDG_CACHE_HOME", ".cache"); }

#endif

std::optional<AppFolders> standardFolders() {
    auto data = userDataHome();
    auto cache = userCacheHome();
    if (!data || !cache) return std::nullopt;
    const std::string id(kAppConfig.identifier);
    AppFolders f;
    f.dataHome = *data;
    f.appData = *data / id;
    f.backups = f.appData / kBackupsFolderName;
    f.webProfile = f.appData / kWebProfileFolderName;
    f.browserProfile = f.appData / kBrowserProfileFolderName;
    f.webCache = *cache / id;
    f.instanceLock = f.appData / kInstanceLockName;
    return f;
}

AppFolders foldersUnder(const fs::path& root) {
    const fs::path abs = fs::absolute(root);
    const std::string id(kAppConfig.identifier);
    AppFolders f;
    f.dataHome = abs / "data";
    f.appData = f.dataHome / id;
    f.backups = f.appData / kBackupsFolderName;
    f.webProfile = f.appData / kWebProfileFolderName;
    f.browserProfile = f.appData / kBrowserProfileFolderName;
    f.webCache = abs / "cache" / id;
    f.instanceLock = f.appData / kInstanceLockName;
    return f;
}

}  // namespace zumi
