#pragma once
// A backup file as the records read it: its text, and the records it restores.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/result.h"

namespace zumi::records {

// Key and stored text of records, in order.
using TextOverrides = std::vector<std::pair<std::string, std::string>>;

// A backup file's whole text; fails unless it is a regular file that can be read (a link is
// not followed).
[[nodiscard]] Result<std::string> readBackupFile(const std::filesystem::path& path);

// The top-level `ts` member of an older version's backup text, milliseconds since the epoch;
// 0 when missing or not a number (such a backup counts as the oldest).
std::int64_t backupWrittenAt(std::string_view text);

// The records a backup file's text restores: every "dulce_" member of its `data` whose value
// is text. nullopt when the text is not a JSON object, or when a record nests deeper than
// kMaxNesting.
std::optional<TextOverrides> restorableEntries(const std::string& backupText);

}  // namespace zumi::records
