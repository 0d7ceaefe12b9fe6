#pragma once

#include <string_view>

#include "commands/command_result.h"
#include "files/backups_folder.h"

namespace zumi {

// The four backup file commands over the backups folder: the host stores and returns the
// files' text without looking into it. Each command first creates the folder with all
// parents, failing with "unknown path" or the creation's error text.
class BackupCommands {
public:
    explicit BackupCommands(files::BackupsFolder folder);

    // Replaces the file atomically (see BackupsFolder::write). Answers null. `shelf`, when
    // given, is a subfolder of the backups folder holding backups kept apart, such as the
    // history; "" is the backups folder itself.
    CommandResult write(std::string_view name, std::string_view contents, std::string_view shelf = {});
    // Answers the file's whole content, when it is a regular file of valid UTF-8.
    CommandResult read(std::string_view name, std::string_view shelf = {});
    // Answers the names of every entry (files and subfolders), sorted by their bytes.
    CommandResult list(std::string_view shelf = {});
    // Removes the entry itself as a file; a missing entry answers null.
    CommandResult remove(std::string_view name);

    // See BackupsFolder::removeLeftovers.
    void removeLeftovers() { folder_.removeLeftovers(); }

    const files::BackupsFolder& folder() const { return folder_; }

private:
    files::BackupsFolder folder_;
};

}  // namespace zumi
