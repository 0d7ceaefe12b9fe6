#include "records/startup.h"

#include <cmath>
#include <cstdint>
#include <future>
#include <system_error>
#include <vector>

#include "files/disk_names.h"
#include "files/file_ops.h"
#include "records/backup_maker.h"
#include "records/restore_points.h"

namespace zumi::records {

namespace fs = std::filesystem;

namespace {

// "zumi-reposteria-20260101-093000.json" reads "01/01/2026 09:30", as the backup list shows it.
std::string backupLabel(const std::string& name) {
    const std::string_view stamp = std::string_view(name).substr(kBackupPrefix.size());
    if (stamp.size() < 13) return name;
    return std::string(stamp.substr(6, 2)) + "/" + std::string(stamp.substr(4, 2)) + "/" +
           std::string(stamp.substr(0, 4)) + " " + std::string(stamp.substr(9, 2)) + ":" +
           std::string(stamp.substr(11, 2));
}

// Moves the file and its journal files aside under a free name that says what happened.
Result<fs::path> moveAside(const fs::path& file, std::chrono::system_clock::time_point now) {
    const std::string stamp = backupStamp(now).substr(0, 15);
    fs::path target;
    for (int n = 0;; ++n) {
        const std::string suffix = n == 0 ? "" : "-" + std::to_string(n);
        target = file.parent_path() / files::fromUtf8(std::string(kDamagedRecordsPrefix) + stamp + suffix + ".sqlite3");
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(target, ec))) break;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) return fail("no se pudo apartar el archivo dañado " + files::utf8Of(file) + ": " + ec.message());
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

// A new file, started from the newest backup that restores whole. `notice` says why when a damaged file
// was set aside (`existed`).
Result<OpenedRecords> startFresh(const fs::path& file, const fs::path& backupsFolder, const OpenOptions& options,
                                 bool existed, std::string notice, std::chrono::system_clock::time_point now) {
    Result<std::unique_ptr<RecordsDb>> fresh = RecordsDb::open(file, options);
    if (!fresh) {
        // Only this call made it (the old one was missing or is aside): a half-made file left
        // there would open next time as an empty shop, without the backup's records or a word.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            fs::path made = file;
            made += suffix;
            std::error_code ignored;
            fs::remove(made, ignored);
        }
        return fail("no se pudo crear el archivo de registros " + files::utf8Of(file) + ": " + fresh.error());
    }
    std::unique_ptr<RecordsDb> db = std::move(*fresh);

    // A first start has no backups. With backups but no file, the file was deleted or lost:
    // starting empty would say nothing, and the empty shop's backups would push the real ones out.
    RecoverySearch search = newestWholeBackup(backupsFolder, now);
    std::optional<RecoveredBackup>& recovered = search.found;
    // Backups that hold no records (an empty shop's) lose nothing: a silent start, as a first one.
    if (!existed && !recovered && !search.anyUnreadable) return OpenedRecords{std::move(db), {}, {}};
    if (!existed)
        notice = "⚠️ No se encontró el archivo de datos de la tienda (" + files::utf8Of(file) + ").\n\n";
    // A backup that cannot be written in leaves the records empty, and the owner is told so.
    if (recovered && db->importTexts(recovered->entries, /*markMigrated=*/false)) {
        notice += "La app empezó desde la copia automática más reciente (" + backupLabel(recovered->name) + ", archivo " +
                  files::utf8Of(recovered->file) + "). Revisa lo que se registró después de esa hora.";
    } else {
        notice += "No había una copia automática que se pudiera leer: la app empezó sin datos. "
                  "Si tienes un archivo de respaldo, restáuralo desde Administrador.";
    }
    return OpenedRecords{std::move(db), std::move(notice), {}};
}

// The file failed (`whyNot`) and is closed: it goes aside, and a new one takes its place.
Result<OpenedRecords> setAside(const fs::path& file, const fs::path& backupsFolder, const OpenOptions& options,
                               const std::string& whyNot, std::chrono::system_clock::time_point now) {
    const Result<fs::path> aside = moveAside(file, now);
    if (!aside) return fail(aside.error());
    std::string notice = "⚠️ El archivo de datos de la tienda estaba dañado y no se pudo abrir (" + whyNot +
                         "). No se borró: quedó guardado aparte en " + files::utf8Of(*aside) + ".\n\n";
    Result<OpenedRecords> fresh = startFresh(file, backupsFolder, options, true, std::move(notice), now);
    if (!fresh) return fail(fresh.error() + "; el archivo dañado quedó guardado aparte en " + files::utf8Of(*aside));
    return fresh;
}

}  // namespace

Result<OpenedRecords> openRecords(const fs::path& file, const fs::path& backupsFolder, const OpenOptions& options,
                                  std::chrono::system_clock::time_point now) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const bool existed = fs::exists(fs::symlink_status(file, ec));
    if (!existed) return startFresh(file, backupsFolder, options, false, {}, now);

    OpenOptions checkLater = options;
    checkLater.checkLater = true;
    Result<std::unique_ptr<RecordsDb>> db = RecordsDb::open(file, checkLater);
    if (db) {
        OpenedRecords opened{std::move(*db), {}, {}};
        // The whole check, on its own thread and connection, while the window and the page
        // come up; `settleRecords` waits for its answer before anything reads or writes.
        opened.check = std::async(std::launch::async, [file] { return integrityProblem(file); });
        return opened;
    }
    return setAside(file, backupsFolder, options, db.error(), now);
}

Status settleRecords(OpenedRecords& opened, const fs::path& file, const fs::path& backupsFolder,
                     const OpenOptions& options, std::chrono::system_clock::time_point now) {
    if (!opened.check.valid()) return done();
    const Status checked = opened.check.get();
    if (checked) return done();
    const std::string& problem = checked.error();
    opened.db.reset();  // closed before it is moved aside
    Result<OpenedRecords> replaced = setAside(file, backupsFolder, options, problem, now);
    if (!replaced) {
        opened.notice = "⚠️ El archivo de datos de la tienda está dañado (" + problem +
                        ") y no se pudo reemplazar por la copia automática más reciente (" + replaced.error() +
                        "). No se borró nada. La app se abrió sin los datos y no guardará cambios: "
                        "ciérrala, revisa que la carpeta " + files::utf8Of(file.parent_path()) +
                        " tenga espacio libre y se pueda escribir, y vuelve a abrirla.";
        return fail(replaced.error());
    }
    opened = std::move(*replaced);
    return done();
}

}  // namespace zumi::records
