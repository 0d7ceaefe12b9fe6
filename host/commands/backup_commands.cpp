#include "commands/backup_commands.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "commands/name_cleaning.h"
#include "commands/utf8.h"
#include "files/file_ops.h"

namespace fs = std::filesystem;

namespace zumi {

namespace {

constexpr std::string_view kAppIdentifier = "com.zumi.varazivede";
constexpr std::string_view kBackupsFolderName = "copias";
constexpr std::string_view kUnknownPath = "unknown path";
// Deliberately not the page's backup prefix, so a leftover after a crash is never taken for a backup.
constexpr std::string_view kTempPrefix = ".zumi-tmp-";
// Either the backups folder, created, or the failure to answer.
struct FolderOutcome {
    fs::path folder;
    std::optional<CommandResult> failure;
};

FolderOutcome prepareBackupsFolder(const BackupCommands::DataHomeProvider& dataHome, std::string_view shelf = {}) {
    std::optional<fs::path> home = dataHome ? dataHome() : std::nullopt;
    // A relative data home would silently land in the working directory; treat it as unknown.
    if (!home || !home->is_absolute()) return {{}, CommandResult::failure(std::string(kUnknownPath))};

    fs::path folder = *home / kAppIdentifier / kBackupsFolderName;
    if (!shelf.empty()) {
        // One plain name below the backups folder, never a path out of it.
        const std::optional<std::string> cleaned = cleanBackupName(shelf);
        if (!cleaned || *cleaned != shelf) return {{}, CommandResult::failure(std::string(kInvalidBackupName))};
        folder /= *cleaned;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return {{}, CommandResult::failure(ec.message())};
    // create_directories reports success when the path already exists, whatever it is.
    const bool isFolder = fs::is_directory(folder, ec);
    if (ec) return {{}, CommandResult::failure(ec.message())};
    if (!isFolder) {
        return {{}, CommandResult::failure(std::make_error_code(std::errc::not_a_directory).message())};
    }
    return {std::move(folder), std::nullopt};
}

}  // namespace

BackupCommands::BackupCommands(DataHomeProvider dataHome) : dataHome_(std::move(dataHome)) {}

CommandResult BackupCommands::write(std::string_view name, std::string_view contents, std::string_view shelf) {
    auto [folder, folderFailure] = prepareBackupsFolder(dataHome_, shelf);
    if (folderFailure) return *folderFailure;
    const std::optional<std::string> cleaned = cleanBackupName(name);
    if (!cleaned) return CommandResult::failure(std::string(kInvalidBackupName));

    if (auto error = files::replaceAtomically(folder, folder / *cleaned, contents, kTempPrefix)) {
        return CommandResult::failure(std::move(*error));
    }
    return CommandResult::success();
}

CommandResult BackupCommands::read(std::string_view name, std::string_view shelf) {
    auto [folder, folderFailure] = prepareBackupsFolder(dataHome_, shelf);
    if (folderFailure) return *folderFailure;
    const std::optional<std::string> cleaned = cleanBackupName(name);
    if (!cleaned) return CommandResult::failure(std::string(kInvalidBackupName));

    std::string contents;
    if (auto error = files::readRegularFile(folder / *cleaned, contents)) return CommandResult::failure(std::move(*error));
    if (!isValidUtf8(contents)) {
        return CommandResult::failure(std::make_error_code(std::errc::illegal_byte_sequence).message());
    }
    return CommandResult::success(std::move(contents));
}

CommandResult BackupCommands::list(std::string_view shelf) {
    auto [folder, folderFailure] = prepareBackupsFolder(dataHome_, shelf);
    if (folderFailure) return *folderFailure;

    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec) return CommandResult::failure(ec.message());

    std::vector<std::string> names;
    // A failed step of the directory stream cannot be resumed, so it ends the listing
    // with what was read so far.
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        // File names are bytes on Linux and UTF-16 on Windows; only those with a UTF-8 text
        // can become text for the page.
        if (std::optional<std::string> name = files::nameOf(entries->path())) names.push_back(std::move(*name));
    }
    // std::string compares as unsigned char, i.e. by UTF-8 bytes, i.e. by code point.
    std::stable_sort(names.begin(), names.end());
    return CommandResult::success(nlohmann::json(std::move(names)));
}

CommandResult BackupCommands::remove(std::string_view name) {
    auto [folder, folderFailure] = prepareBackupsFolder(dataHome_);
    if (folderFailure) return *folderFailure;
    const std::optional<std::string> cleaned = cleanBackupName(name);
    if (!cleaned) return CommandResult::failure(std::string(kInvalidBackupName));

    // The entry itself, not what a link points to: a link is removed, its target never,
    // and a dangling link is still an entry to remove; a missing entry is already deleted.
    if (auto error = files::removeEntry(folder / *cleaned)) return CommandResult::failure(std::move(*error));
    return CommandResult::success();
}

void BackupCommands::removeLeftovers() {
    auto [folder, folderFailure] = prepareBackupsFolder(dataHome_);
    if (folderFailure) return;
    const auto removeIn = [](const fs::path& where, std::vector<fs::path>* subfolders) {
        std::error_code ec;
        fs::directory_iterator entries(where, ec);
        for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
            const fs::path path = entries->path();
            if (files::nameOf(path).value_or("").starts_with(kTempPrefix)) {
                // Only a regular file of ours: a link or folder under that name is not a leftover.
                if (files::regularFileWrittenAt(path)) files::removeEntry(path);
            } else if (subfolders) {
                std::error_code statusError;
                // A shelf of backups kept apart (never through a link).
                if (fs::symlink_status(path, statusError).type() == fs::file_type::directory) subfolders->push_back(path);
            }
        }
    };
    std::vector<fs::path> shelves;
    removeIn(folder, &shelves);
    for (const fs::path& shelf : shelves) removeIn(shelf, nullptr);
}

}  // namespace zumi
