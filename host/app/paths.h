#pragma once
// Per-user folders: the XDG base directories on Linux, the known folders on Windows.

#include <filesystem>
#include <optional>

namespace zumi {

// $XDG_DATA_HOME, or ~/.local/share (Windows: the roaming application data); nullopt when
// no home can be found.
std::optional<std::filesystem::path> userDataHome();
// $XDG_CACHE_HOME, or ~/.cache (Windows: the local application data).
std::optional<std::filesystem::path> userCacheHome();

// Where one installation keeps its files: the records, the backups, the web profile and the
// instance lock.
// Built once at start and handed to whatever needs a path.
struct AppFolders {
    std::filesystem::path dataHome;     // parent of <identifier>
    std::filesystem::path appData;      // <dataHome>/<identifier>: the records file
    std::filesystem::path backups;      // <appData>/copias
    std::filesystem::path webProfile;   // <appData>/perfil-web
    std::filesystem::path browserProfile;  // <appData>/perfil-navegador (the browser shell)
    std::filesystem::path webCache;     // <cache>/<identifier>
    std::filesystem::path instanceLock; // <appData>/instancia.lock
};

std::optional<AppFolders> standardFolders();
// Everything under one root folder, for the test build.
AppFolders foldersUnder(const std::filesystem::path& root);

}  // namespace zumi
