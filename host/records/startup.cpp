#include "records/startup.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "files/file_ops.h"
#include "records/backup_maker.h"
#include "records/store_commands.h"

namespace zumi::records {

namespace fs = std::filesystem;

namespace {

// The newest readable backup: its records and its file name.
struct Recovered {
    TextOverrides entries;
    std::string name;
};

std::optional<std::string> readRegularFile(const fs::path& path) {
    std::string text;
    if (files::readRegularFile(path, text)) return std::nullopt;
    return text;
}

std::optional<Recovered> newestReadableBackup(const fs::path& folder) {
    for (const std::string& name : backupFilesNewestFirst(folder)) {
        std::optional<std::string> text = readRegularFile(folder / name);
        if (!text) continue;
        std::optional<TextOverrides> entries = restorableEntries(*text);
        if (entries && !entries->empty()) return Recovered{std::move(*entries), name};
    }
    return std::nullopt;
}

// "zumi-reposteria-20260101-093000.json" reads "01/01/2026 09:30", as the backup list shows it.
std::string backupLabel(const std::string& name) {
    const std::string_view stamp = std::string_view(name).substr(std::string_view("zumi-reposteria-").size());
    if (stamp.size() < 13) return name;
    return std::string(stamp.substr(6, 2)) + "/" + std::string(stamp.substr(4, 2)) + "/" +
           std::string(stamp.substr(0, 4)) + " " + std::string(stamp.substr(9, 2)) + ":" +
           std::string(stamp.substr(11, 2));
}

// Moves the file and its journal files aside under a free name that says what happened.
std::optional<fs::path> moveAside(const fs::path& file, std::chrono::system_clock::time_point now,
                                  std::string& error) {
    const std::string stamp = backupFileName(now).substr(std::string_view("zumi-reposteria-").size(), 15);
    fs::path target;
    for (int n = 0;; ++n) {
        const std::string suffix = n == 0 ? "" : "-" + std::to_string(n);
        target = file.parent_path() / files::fromUtf8("registros-dañado-" + stamp + suffix + ".sqlite3");
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(target, ec))) break;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = "no se pudo apartar el archivo dañado " + files::utf8Of(file) + ": " + ec.message();
        return std::nullopt;
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        fs::path from = file;
        from += journal;
        fs::path to = target;
        to += journal;
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(from, ignored))) fs::rename(from, to, ignored);
    }
    return target;
}

}  // namespace

std::optional<OpenedRecords> openRecords(const fs::path& file, const fs::path& backupsFolder,
                                         const OpenOptions& options, std::string& error,
                                         std::chrono::system_clock::time_point now) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const bool existed = fs::exists(fs::symlink_status(file, ec));

    std::string whyNot;
    if (auto db = RecordsDb::open(file, options, whyNot)) return OpenedRecords{std::move(db), {}};
    if (!existed) {
        error = "no se pudo crear el archivo de registros " + files::utf8Of(file) + ": " + whyNot;
        return std::nullopt;
    }

    std::optional<fs::path> aside = moveAside(file, now, error);
    if (!aside) return std::nullopt;
    std::string freshError;
    std::unique_ptr<RecordsDb> db = RecordsDb::open(file, options, freshError);
    if (!db) {
        error = "no se pudo crear el archivo de registros " + files::utf8Of(file) + ": " + freshError;
        return std::nullopt;
    }

    std::string notice = "⚠️ El archivo de datos de la tienda estaba dañado y no se pudo abrir (" + whyNot +
                         "). No se borró: quedó guardado aparte en " + files::utf8Of(*aside) + ".\n\n";
    std::optional<Recovered> recovered = newestReadableBackup(backupsFolder);
    if (recovered && !db->importTexts(recovered->entries, /*markMigrated=*/false)) {
        notice += "La app empezó desde la copia automática más reciente (" + backupLabel(recovered->name) +
                  "). Revisa lo que se registró después de esa hora.";
    } else {
        notice += "No había una copia automática que se pudiera leer: la app empezó sin datos. "
                  "Si tienes un archivo de respaldo, restáuralo desde Administrador.";
    }
    return OpenedRecords{std::move(db), std::move(notice)};
}

}  // namespace zumi::records
