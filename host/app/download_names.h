#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zumi {

// Longest name, in bytes, that safeDownloadName gives: well below the usual 255-byte limit
// of a file name, leaving room for the " (n)" that freeDownloadPath may add.
inline constexpr std::size_t kMaxDownloadNameBytes = 200;

// The name under which a page download is offered or saved: the last component of the
// page's suggested name, without control characters, colons or leading dots and spaces,
// cut to at most kMaxDownloadNameBytes (keeping the extension, never inside a UTF-8
// sequence); "descarga" when nothing usable is left. The page never chooses the folder.
std::string safeDownloadName(std::string_view suggested);

// The first of folder/name, folder/"stem (1).ext", ... that does not exist yet; nullopt when
// the folder cannot be examined or no free name is found. Never throws.
std::optional<std::filesystem::path> freeDownloadPath(const std::filesystem::path& folder,
                                                      const std::string& name);

}  // namespace zumi
