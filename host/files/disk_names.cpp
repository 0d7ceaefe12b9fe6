/*
 * Turns a moment into the local time stamp used in backup names, with zero-padded fields so that
 * text order follows local time.
 */
#include "files/disk_names.h"

#include <cstdio>
#include <ctime>

#include "files/file_ops.h"

namespace zumi {

std::string backupStamp(std::chrono::system_clock::time_point when) {
    const std::tm local = files::localTime(std::chrono::system_clock::to_time_t(when));
    char stamp[32];
    // tm counts years from 1900 and months from 0, so 124 and 0 give "202401".
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return stamp;
}

std::string backupFileName(std::chrono::system_clock::time_point when) {
    return std::string(kBackupPrefix) + backupStamp(when) + std::string(kRestorePointExtension);
}

}  // namespace zumi
