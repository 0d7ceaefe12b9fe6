/*
 * Clears the stored owner PIN in a talk over two streams. The steps run in a fixed order: take the
 * instance lock, open and settle the records, look for a PIN, ask, write a backup, and only then
 * remove the one key. A failure at any of these steps prints its reason and returns 1 before the
 * PIN is removed. Having no PIN to clear, or an answer other than yes, ends with 0.
 */
#include "forgotten_pin.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/private_files.h"
#include "app/instance_lock.h"
#include "files/backups_folder.h"
#include "files/disk_names.h"
#include "records/backup_maker.h"
#include "records/startup.h"

namespace zumi {

namespace {

// Whitespace goes first, wherever it stands, so " Si" followed by a carriage return still counts.
// Lowercasing works byte by byte and cannot be relied on for the two bytes of "Í", hence both
// accented spellings in the list. An empty answer is a no.
bool saidYes(std::string answer) {
    std::erase_if(answer, [](unsigned char c) { return std::isspace(c); });
    std::transform(answer.begin(), answer.end(), answer.begin(), [](unsigned char c) { return std::tolower(c); });
    return answer == "si" || answer == "s" || answer == "sí" || answer == "sÍ";
}

// Visits just the PIN's key and notes whether anything is there, a value or a list, without
// looking at its content. A failed read comes back as an error, so it is not mistaken for "no
// PIN".
Result<bool> hasStoredPin(records::RecordsDb& db) {
    bool found = false;
    records::EntryVisitor visitor;
    visitor.value = [&](std::string_view, records::Kind, std::string_view) { found = true; };
    visitor.listBegin = [&](std::string_view) { found = true; };
    visitor.listItem = [](std::string_view, bool) {};
    visitor.listEnd = [] {};
    if (const Status read = db.visitKeys({std::string(kPinKey)}, visitor); !read) return fail(read.error());
    return found;
}

}  // namespace

int forgetPin(const AppFolders& folders, std::istream& in, std::ostream& out) {
    keepNewFilesPrivate();
    // Under the program's own lock: a running program holds the records in memory and would
    // write its PIN back, and two writers on one profile are never safe.
    const Result<std::unique_ptr<InstanceLock>> lock = InstanceLock::acquire(folders.instanceLock);
    // Two different tests: !lock means the check itself failed, !*lock means the check worked but
    // the lock is held elsewhere. The lock is declared before the records, so it is released after
    // they are closed.
    if (!lock) {
        out << "No se pudo comprobar si ZUMI está abierto (" << lock.error() << "); la clave no se borró." << std::endl;
        return 1;
    }
    if (!*lock) {
        out << "ZUMI está abierto. Ciérralo y vuelve a ejecutar «" << kProgramCommand << " " << kForgottenPinOption
            << "»: con el programa abierto la clave no se puede borrar." << std::endl;
        return 1;
    }

    const auto& backupsFolder = folders.backups;
    const auto recordsFile = folders.appData / kRecordsFileName;
    Result<records::OpenedRecords> opened = records::openRecords(recordsFile, backupsFolder, {});
    if (!opened) {
        out << "No se pudieron abrir los registros de ZUMI (" << opened.error() << "); la clave no se borró." << std::endl;
        return 1;
    }
    // The file's whole check answers before anything is read from it or written to it.
    if (const Status settled = records::settleRecords(*opened, recordsFile, backupsFolder, {}); !settled) {
        out << "No se pudieron abrir los registros de ZUMI (" << settled.error() << "); la clave no se borró." << std::endl;
        return 1;
    }
    if (!opened->notice.empty()) out << opened->notice << std::endl;
    const Result<bool> hasPin = hasStoredPin(*opened->db);
    // Here too the outer test is for a failed read; the answer itself is *hasPin, tested below.
    if (!hasPin) {
        out << "No se pudieron leer los registros de ZUMI (" << hasPin.error() << "); la clave no se borró." << std::endl;
        return 1;
    }
    if (!*hasPin) {
        out << "No hay clave de dueño guardada: la próxima vez que abras una sección protegida, ZUMI te "
               "pedirá crear una."
            << std::endl;
        return 0;
    }

    out << "Esto borra la clave de dueño de ZUMI. Tus registros (ventas, recetas, encargos, balance) no "
           "cambian, y antes se guarda una copia de seguridad. La próxima vez que abras una sección "
           "protegida, ZUMI te pedirá crear una clave nueva.\n"
           "¿Borrar la clave de dueño? Escribe «si» y pulsa Enter: "
        << std::flush;
    std::string answer;
    // End of input counts as a no, so running this with an empty or closed input deletes nothing.
    if (!std::getline(in, answer) || !saidYes(answer)) {
        out << "\nNo se borró nada." << std::endl;
        return 0;
    }

    // The backup comes after the yes, so a refusal leaves no extra copy behind, and before the
    // removal, so a failed copy stops everything with the PIN still in place.
    records::BackupMaker backups(*opened->db, files::BackupsFolder(backupsFolder));
    const Result<std::string> written = backups.makeNamed();
    if (!written) {
        out << "No se pudo guardar la copia de seguridad (" << written.error() << "); la clave no se borró."
            << std::endl;
        return 1;
    }
    // A single operation on a single key: this is what leaves the other records as they were.
    records::StoreOp remove;
    remove.type = records::StoreOp::Type::Remove;
    remove.key = kPinKey;
    if (const Status removed = opened->db->apply({remove}); !removed) {
        out << "No se pudo borrar la clave (" << removed.error() << "); los registros no cambiaron." << std::endl;
        return 1;
    }
    out << "Listo: la clave de dueño se borró y todos tus registros siguen ahí. Copia de seguridad "
           "guardada antes: "
        << (backupsFolder / *written).string()
        << "\nAbre ZUMI: la primera sección protegida te pedirá crear una clave nueva." << std::endl;
    return 0;
}

}  // namespace zumi
