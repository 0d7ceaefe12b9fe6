#include "files/backups_folder.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "files/disk_names.h"
#include "files/file_ops.h"
#include "files/name_cleaning.h"
#include "files/utf8.h"

namespace fs = std::filesystem;

namespace zumi::files {

namespace {

constexpr std::string_view kUnknownPath = "unknown path";

}  // namespace

BackupsFolder::BackupsFolder(std::optional<fs::path> folder)
    : folder_(folder ? std::move(*folder) : fs::path()), known_(!folder_.empty() && folder_.is_absolute()) {}

Result<fs::path> BackupsFolder::prepare(std::string_view shelf) const {
    if (!known_) return fail(std::string(kUnknownPath));
    fs::path folder = folder_;
    if (!shelf.empty()) {
        // One plain name below the backups folder, never a path out of it.
        const Result<std::string> cleaned = cleanBackupName(shelf);
        if (!cleaned || *cleaned != shelf) return fail(std::string(kInvalidBackupName));
        folder /= *cleaned;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail(ec.message());
    // create_directories reports success when the path already exists, whatever it is.
    const bool isFolder = fs::is_directory(folder, ec);
    if (ec) return fail(ec.message());
    if (!isFolder) return fail(std::make_error_code(std::errc::not_a_directory).message());
    return folder;
}

Status BackupsFolder::write(std::string_view name, std::string_view contents, std::string_view shelf) const {
    const Result<fs::path> folder = prepare(shelf);
    if (!folder) return fail(folder.error());
    const Result<std::string> cleaned = cleanBackupName(name);
    if (!cleaned) return fail(cleaned.error());
    return replaceAtomically(*folder, *folder / *cleaned, contents, kBackupTempPrefix);
}

Result<std::string> BackupsFolder::readBytes(std::string_view name, std::string_view shelf) const {
    const Result<fs::path> folder = prepare(shelf);
    if (!folder) return fail(folder.error());
    const Result<std::string> cleaned = cleanBackupName(name);
    if (!cleaned) return fail(cleaned.error());
    return readRegularFile(*folder / *cleaned);
}

Result<std::string> BackupsFolder::read(std::string_view name, std::string_view shelf) const {
    Result<std::string> contents = readBytes(name, shelf);
    if (!contents) return contents;
    if (!isValidUtf8(*contents)) return fail(std::make_error_code(std::errc::illegal_byte_sequence).message());
    return contents;
}

Result<std::vector<std::string>> BackupsFolder::list(std::string_view shelf) const {
    const Result<fs::path> folder = prepare(shelf);
    if (!folder) return fail(folder.error());

    std::error_code ec;
    fs::directory_iterator entries(*folder, ec);
    if (ec) return fail(ec.message());

    std::vector<std::string> names;
    // A failed step of the directory stream cannot be resumed, so it ends the listing
    // with what was read so far.
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        // File names are bytes on Linux and UTF-16 on Windows; only those with a UTF-8 text
        // can become text for the page.
        if (std::optional<std::string> name = nameOf(entries->path())) names.push_back(std::move(*name));
    }
    // std::string compares as unsigned char, i.e. by UTF-8 bytes, i.e. by code point.
    std::stable_sort(names.begin(), names.end());
    return names;
}

Status BackupsFolder::remove(std::string_view name) const {
    const Result<fs::path> folder = prepare();
    if (!folder) return fail(folder.error());
    const Result<std::string> cleaned = cleanBackupName(name);
    if (!cleaned) return fail(cleaned.error());

    // The entry itself, not what a link points to: a link is removed, its target never,
    // and a dangling link is still an entry to remove; a missing entry is already deleted.
    return removeEntry(*folder / *cleaned);
}

void BackupsFolder::removeLeftovers() const {
    const Result<fs::path> folder = prepare();
    if (!folder) return;  // nothing can have been left where nothing can be written
    const auto removeIn = [](const fs::path& where, std::vector<fs::path>* subfolders) {
        std::error_code ec;
        fs::directory_iterator entries(where, ec);
        for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
            const fs::path path = entries->path();
            if (nameOf(path).value_or("").starts_with(kBackupTempPrefix)) {
                // Only a regular file of ours: a link or folder under that name is not a leftover.
                // One that cannot go now is tried again at the next start.
                if (regularFileWrittenAt(path)) (void)removeEntry(path);
            } else if (subfolders) {
                std::error_code statusError;
                // A shelf of backups kept apart (never through a link).
                if (fs::symlink_status(path, statusError).type() == fs::file_type::directory) subfolders->push_back(path);
            }
        }
    };
    std::vector<fs::path> shelves;
    removeIn(*folder, &shelves);
    for (const fs::path& shelf : shelves) removeIn(shelf, nullptr);
}

}  // namespace zumi::files
