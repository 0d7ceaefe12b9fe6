#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "commands/command_result.h"

namespace zumi {

// The four backup file commands. Files live in <data home>/com.zumi.varazivede/copias;
// the host stores and returns their text without looking into it.
class BackupCommands {
public:
    // Gives the per-user data home (XDG data home on Linux); nullopt when it cannot be determined.
    using DataHomeProvider = std::function<std::optional<std::filesystem::path>()>;

    explicit BackupCommands(DataHomeProvider dataHome);

    // Each command first creates the backups folder with all parents, failing with
    // "unknown path" or the creation's error text.

    // Replaces the file atomically: a reader or a crash never sees a torn backup. A link at
    // the name is replaced by the new file; nothing is written through it. Answers null.
    // `shelf`, when given, is a subfolder of the backups folder (created like it) holding
    // backups kept apart, such as the history; "" is the backups folder itself.
    CommandResult write(std::string_view name, std::string_view contents, std::string_view shelf = {});
    // Answers the file's whole content; fails unless the entry is a regular file (links are
    // not followed, FIFOs and devices never waited on) holding valid UTF-8.
    CommandResult read(std::string_view name, std::string_view shelf = {});
    // Answers the names of every entry (files and subfolders), sorted by their bytes.
    CommandResult list(std::string_view shelf = {});
    // Removes the entry itself as a file (a link, even a dangling one, is removed and its
    // target kept; a subfolder fails); a missing entry answers null.
    CommandResult remove(std::string_view name);

    // Deletes what writes killed midway left behind (their temporaries, which are never
    // listed as backups but may be as large as one). Call it only while no write can run:
    // at start, under the single-instance lock. Other entries are never touched.
    void removeLeftovers();

private:
    DataHomeProvider dataHome_;
};

}  // namespace zumi
