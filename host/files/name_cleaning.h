#pragma once

#include <string>
#include <string_view>

#include "files/result.h"

namespace zumi {

// Answered whenever a backup name cleans down to nothing usable.
inline constexpr std::string_view kInvalidBackupName = "nombre de copia invalido";

// Keeps only ASCII letters, digits, '-', '.' and '_' (others are dropped, not
// replaced), so the name always denotes a plain file directly in the backups
// folder. Refused (kInvalidBackupName) when nothing is left, when the result
// starts with '.', which rules out ".", ".." and hidden files, and when it names
// one of Windows' devices ("CON", "nul.json", "COM1.txt"...), which Windows would
// open instead of a file in the folder. Refused on every system, so that a backups
// folder always copies whole from one to the other.
Result<std::string> cleanBackupName(std::string_view raw);

}  // namespace zumi
