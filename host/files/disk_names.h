#pragma once
// Every name this program gives to something on disk, in one place: the records' keys, the
// records file, the backups folder and its subfolders, the backup files and their time
// stamps, and the temporaries of atomic writes. Files already written carry these names, so
// none of them may change.

#include <chrono>
#include <string>
#include <string_view>

namespace zumi {

// Every key of the page's records starts with it; anything else is no record of ours.
inline constexpr std::string_view kRecordPrefix = "dulce_";
// The owner PIN's key: its digest, or in files of older versions the PIN in clear.
inline constexpr std::string_view kPinKey = "dulce_pin";

// The records file, in the program's data folder.
inline constexpr char kRecordsFileName[] = "registros.sqlite3";
// A records file that failed its check, set aside: "registros-dañado-<stamp>[-n].sqlite3".
inline constexpr std::string_view kDamagedRecordsPrefix = "registros-dañado-";

// The program's other folders and files in its data folder: the web view's profile (Linux),
// the browser's profile (the browser shell), the single-instance lock.
inline constexpr std::string_view kWebProfileFolderName = "perfil-web";
inline constexpr std::string_view kBrowserProfileFolderName = "perfil-navegador";
inline constexpr std::string_view kInstanceLockName = "instancia.lock";
// The browser shell's launch page, in the browser's profile, and its temporaries.
inline constexpr std::string_view kLaunchPageName = "abrir-zumi.html";
inline constexpr std::string_view kLaunchTempPrefix = ".zumi-abrir-";

// The test build's folders under the one folder it is given: printed PDFs and downloads.
inline constexpr std::string_view kTestPrintsFolderName = "impresiones";
inline constexpr std::string_view kTestDownloadsFolderName = "descargas";

// The backups folder, in the program's data folder.
inline constexpr std::string_view kBackupsFolderName = "copias";
// Its subfolder of first backups of each day and month.
inline constexpr char kHistoryFolderName[] = "historial";
// Its subfolders of backups taken before an action: "antes-de-importar" and so on.
inline constexpr char kBeforeFolderPrefix[] = "antes-de-";
inline constexpr std::string_view kBeforeActions[] = {"importar", "restaurar", "reiniciar"};

// Backup files: "zumi-reposteria-AAAAMMDD-HHMMSS" and an extension, the local time they were
// made. This version writes restore points, zlib-compressed JSON (".json.zz", pigz's name for
// the zlib format); earlier versions wrote the whole records as plain JSON (".json"), which
// still restore.
inline constexpr std::string_view kBackupPrefix = "zumi-reposteria-";
inline constexpr std::string_view kRestorePointExtension = ".json.zz";
inline constexpr std::string_view kWholeBackupExtension = ".json";
// The folder of month files shared by the restore points, in the backups folder, and their
// names: "zumi-mes-AAAAMM-<digest>.json.zz".
inline constexpr char kMonthsFolderName[] = "meses";
inline constexpr std::string_view kMonthFilePrefix = "zumi-mes-";

// Temporaries of atomic writes. Deliberately not the backup prefix, so that a leftover after
// a crash is never taken for a backup.
inline constexpr std::string_view kBackupTempPrefix = ".zumi-tmp-";
inline constexpr std::string_view kExportTempPrefix = ".zumi-respaldo-";

// "AAAAMMDD-HHMMSS", the local date and time of `when`.
std::string backupStamp(std::chrono::system_clock::time_point when);
// "zumi-reposteria-AAAAMMDD-HHMMSS.json.zz", the restore point made at `when` (local time).
std::string backupFileName(std::chrono::system_clock::time_point when);

}  // namespace zumi
