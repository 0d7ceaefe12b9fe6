#include "commands/backup_commands.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/name_cleaning.h"
#include "commands/utf8.h"

namespace fs = std::filesystem;

namespace zumi {

namespace {

constexpr std::string_view kAppIdentifier = "com.zumi.varazivede";
constexpr std::string_view kBackupsFolderName = "copias";
constexpr std::string_view kUnknownPath = "unknown path";
// Deliberately not the page's backup prefix, so a leftover after a crash is never taken for a backup.
constexpr std::string_view kTempPrefix = ".zumi-tmp-";
constexpr std::string_view kNotARegularFile = "not a regular file";

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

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

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now so that a failing close (possible on network file systems) can be reported.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. File systems that cannot sync a directory
// answer EINVAL; there is nothing more to do for them.
std::optional<std::string> syncFolder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return errnoText(errno);
    if (::fsync(dir.get()) != 0 && errno != EINVAL) return errnoText(errno);
    return std::nullopt;
}

// Writes to a unique temporary beside the target, then renames it over the
// target. Answers the error text of the first failure; the temporary never outlives the call.
std::optional<std::string> replaceFileAtomically(const fs::path& folder, const fs::path& target,
                                                 std::string_view contents) {
    std::string tempPath = (folder / (std::string(kTempPrefix) + "XXXXXX")).string();
    FileDescriptor file(::mkostemp(tempPath.data(), O_CLOEXEC));
    if (file.get() < 0) return errnoText(errno);

    const auto failAndDiscard = [&tempPath](int error) -> std::optional<std::string> {
        ::unlink(tempPath.c_str());
        return errnoText(error);
    };
    if (!writeAll(file.get(), contents)) return failAndDiscard(errno);
    if (::fsync(file.get()) != 0) return failAndDiscard(errno);
    if (file.close() != 0) return failAndDiscard(errno);
    if (::rename(tempPath.c_str(), target.c_str()) != 0) return failAndDiscard(errno);
    return syncFolder(folder);
}

// Reads the entry itself, and only when it is a regular file: a link is never followed
// (it fails with ELOOP), and a FIFO or device is refused instead of waiting for a writer.
std::optional<std::string> readWholeFile(const fs::path& path, std::string& out) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.get() < 0) return errnoText(errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return errnoText(errno);
    if (S_ISDIR(status.st_mode)) return errnoText(EISDIR);
    if (!S_ISREG(status.st_mode)) return std::string(kNotARegularFile);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errnoText(errno);
        }
        if (got == 0) return std::nullopt;
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

BackupCommands::BackupCommands(DataHomeProvider dataHome) : dataHome_(std::move(dataHome)) {}

CommandResult BackupCommands::write(std::string_view name, std::string_view contents, std::string_view shelf) {
    auto [folder, folderFailure] = prepareBackupsFolder(dataHome_, shelf);
    if (folderFailure) return *folderFailure;
    const std::optional<std::string> cleaned = cleanBackupName(name);
    if (!cleaned) return CommandResult::failure(std::string(kInvalidBackupName));

    if (auto error = replaceFileAtomically(folder, folder / *cleaned, contents)) {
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
    if (auto error = readWholeFile(folder / *cleaned, contents)) return CommandResult::failure(std::move(*error));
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
        std::string name = entries->path().filename().string();
        // File names are bytes on Linux; only valid UTF-8 can become text for the page.
        if (isValidUtf8(name)) names.push_back(std::move(name));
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

    const fs::path target = folder / *cleaned;
    struct stat status {};
    // The entry itself, not what a link points to: a link is removed, its target never,
    // and a dangling link is still an entry to remove. Whatever makes the entry
    // unreadable (above all: it does not exist) counts as already deleted.
    if (::lstat(target.c_str(), &status) != 0) return CommandResult::success();
    // unlink, unlike std::filesystem::remove, refuses directories, empty or not.
    if (::unlink(target.c_str()) != 0) return CommandResult::failure(errnoText(errno));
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
            struct stat status {};
            if (::lstat(path.c_str(), &status) != 0) continue;
            // Only a regular file of ours: a link or folder under that name is not a leftover.
            if (path.filename().string().starts_with(kTempPrefix)) {
                if (S_ISREG(status.st_mode)) ::unlink(path.c_str());
            } else if (subfolders && S_ISDIR(status.st_mode)) {
                subfolders->push_back(path);  // a shelf of backups kept apart (never through a link)
            }
        }
    };
    std::vector<fs::path> shelves;
    removeIn(folder, &shelves);
    for (const fs::path& shelf : shelves) removeIn(shelf, nullptr);
}

}  // namespace zumi
