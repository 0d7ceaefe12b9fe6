#pragma once
// The backups folder and its shelves (subfolders of backups kept apart, such as the
// history): the files in it are written atomically, read only when they are regular files
// of UTF-8 text, and named by cleaned names, never a path out of the folder. The backup
// commands and the backups made by the host both write through it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/result.h"

namespace zumi::files {

class BackupsFolder {
public:
    // `folder` unknown (nullopt) or relative fails every call with "unknown path": a relative
    // folder would silently land in the working directory.
    explicit BackupsFolder(std::optional<std::filesystem::path> folder);

    // The folder as given; empty when unknown.
    const std::filesystem::path& path() const { return folder_; }

    // Creates the folder (or its shelf, "" being the folder itself) with all parents and
    // answers it; fails with "unknown path", the creation's error text or kInvalidBackupName
    // for a shelf that is not one plain name.
    Result<std::filesystem::path> prepare(std::string_view shelf = {}) const;

    // Replaces the file atomically: a reader or a crash never sees a torn backup. A link at
    // the name is replaced by the new file; nothing is written through it.
    Status write(std::string_view name, std::string_view contents, std::string_view shelf = {}) const;
    // The file's whole content; fails unless the entry is a regular file (links are not
    // followed, FIFOs and devices never waited on) holding valid UTF-8.
    Result<std::string> read(std::string_view name, std::string_view shelf = {}) const;
    // The same, for files that are not text (the compressed restore points and month files).
    Result<std::string> readBytes(std::string_view name, std::string_view shelf = {}) const;
    // The names of every entry (files and subfolders), sorted by their bytes.
    Result<std::vector<std::string>> list(std::string_view shelf = {}) const;
    // Removes the entry itself as a file (a link, even a dangling one, is removed and its
    // target kept; a subfolder fails); a missing entry counts as removed.
    Status remove(std::string_view name) const;

    // Deletes what writes killed midway left behind (their temporaries, which are never
    // listed as backups but may be as large as one). Call it only while no write can run:
    // at start, under the single-instance lock. Other entries are never touched.
    void removeLeftovers() const;

private:
    std::filesystem::path folder_;
    bool known_ = false;
};

}  // namespace zumi::files
