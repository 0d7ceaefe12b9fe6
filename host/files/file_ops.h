#pragma once
// The file calls that differ between Linux and Windows, behind one plain interface. Names
// are UTF-8 in the program (std::filesystem::path built from UTF-8 on Windows too) and
// UTF-16 at every Windows call. Links and other reparse points are never followed.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/result.h"

namespace zumi::files {

// Writes `contents` to a temporary beside `target` (named tempPrefix + random part), makes
// it durable, and moves it over `target` in one step; a reader or a crash never sees a torn
// file. A link at `target` is replaced, never written through. Answers the error text of
// the first failure; the temporary never outlives the call.
// On Linux the file is readable by its owner only.
[[nodiscard]] Status replaceAtomically(const std::filesystem::path& folder, const std::filesystem::path& target,
                         std::string_view contents, std::string_view tempPrefix);

// Reads the entry itself, only when it is a regular file (not a link or reparse point, not
// a folder, FIFO or device), answering its bytes.
[[nodiscard]] Result<std::string> readRegularFile(const std::filesystem::path& path);

// Removes the entry itself as a file (a link, even a dangling one, and never its target; a
// folder fails). A missing or unreadable entry counts as removed.
[[nodiscard]] Status removeEntry(const std::filesystem::path& path);

// The modification time of a regular file that is not a link, in nanoseconds since the
// epoch; nullopt for anything else.
std::optional<std::int64_t> regularFileWrittenAt(const std::filesystem::path& path);

// The UTF-8 text of a file name, or nullopt when it has none (bytes that are not UTF-8 on
// Linux, a lone surrogate on Windows).
std::optional<std::string> nameOf(const std::filesystem::path& path);

// A path from UTF-8 text, on every platform.
std::filesystem::path fromUtf8(std::string_view text);

// The path as UTF-8 text, for SQLite and messages.
std::string utf8Of(const std::filesystem::path& path);

// Local calendar time of `seconds`.
std::tm localTime(std::time_t seconds);

}  // namespace zumi::files
