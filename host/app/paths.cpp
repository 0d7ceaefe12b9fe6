#include "app/paths.h"

#include "app/app_config.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace zumi {
namespace fs = std::filesystem;

namespace {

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

std::optional<AppFolders> standardFolders() {
    auto data = userDataHome();
    auto cache = userCacheHome();
    if (!data || !cache) return std::nullopt;
    const std::string id(kAppConfig.identifier);
    AppFolders f;
    f.dataHome = *data;
    f.appData = *data / id;
    f.webProfile = f.appData / "perfil-web";
    f.webCache = *cache / id;
    f.instanceLock = f.appData / "instancia.lock";
    return f;
}

AppFolders foldersUnder(const fs::path& root) {
    const fs::path abs = fs::absolute(root);
    const std::string id(kAppConfig.identifier);
    AppFolders f;
    f.dataHome = abs / "data";
    f.appData = f.dataHome / id;
    f.webProfile = f.appData / "perfil-web";
    f.webCache = abs / "cache" / id;
    f.instanceLock = f.appData / "instancia.lock";
    return f;
}

}  // namespace zumi
