#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zumi {

// Answered whenever a backup name cleans down to nothing usable.
inline constexpr std::string_view kInvalidBackupName = "nombre de copia invalido";

// Keeps only ASCII letters, digits, '-', '.' and '_' (others are dropped, not
// replaced), so the name always denotes a plain file directly in the backups
// folder. Nullopt when nothing is left or the result starts with '.', which
// rules out ".", ".." and hidden files.
std::optional<std::string> cleanBackupName(std::string_view raw);

}  // namespace zumi
