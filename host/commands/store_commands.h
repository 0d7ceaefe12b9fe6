#pragma once
// The page's store commands behind the bridge:
//   store_load    {separado?: bool, ventana?: {desde: ms, claves: [key], primero?: ms}}
//                                            every record, as one JSON text the page parses once;
//                                            of the lists named in `ventana`, only the page's window;
//                                            with `primero`, when the window holds many elements
//                                            before it, only those from `primero` on, marked
//                                            "parcial" (what the first screen needs, drawn sooner)
//   store_apply   {ops: [...]}               changes made in one turn of the page, one transaction;
//                                            an op with `desde` changes only that window of its list;
//                                            elements marked "numerar" are numbered in it, and the
//                                            numbers answered: {numeros: [{op, item, serie, nro}]}
//   store_range   {k, desde?, hasta?, despues?, limite?}
//                                            elements of a list with `ts` in [desde, hasta), newest
//                                            first, a page at a time: {items, siguiente}
//   store_export  {app, v, fecha, claves, pin, nombre, overrides?}
//                                            the export file, written where the owner chooses
//   store_import  {entries: {key: text}}     the records of the web view's old storage, once
//   store_backup  {overrides?: {key: text}, ventanas?: {key: {desde, text}}, siHayCambios?: bool}
//                                            a backup file now, with what the records could not keep;
//                                            with siHayCambios and nothing unsaved, only when the
//                                            records changed in this run
//   store_restore {name: text}               a backup file's records, all or none
// Arguments are checked before anything is written.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "commands/backup_commands.h"
#include "commands/command_result.h"
#include "records/backup_maker.h"
#include "records/records_db.h"

namespace zumi {

// Where the export file named `name` goes (the desktop's save dialog, or the test build's
// downloads folder); nullopt when the owner chose nowhere.
using ExportTarget = std::function<std::optional<std::filesystem::path>(const std::string& name)>;

// How many elements of the window, before its `primero`, make a first answer without them
// worth its second request: fewer arrive within a frame or two anyway.
constexpr std::int64_t kPartialLoadFrom = 5000;

// The most elements one range read answers.
inline constexpr std::int64_t kMaxRangePage = 1000;

class StoreCommands {
public:
    // `notice`, when not empty, is handed to the first load of this run (for the owner).
    StoreCommands(records::RecordsDb& db, records::BackupMaker& backups, BackupCommands& files,
                  std::string notice = {}, ExportTarget exportTarget = {});

    // One method per command, each registered under its name in bridge_commands.cpp.
    CommandResult load(const nlohmann::json& args);
    // store_load's answer only when it is a first part ("parcial"); otherwise a failure, and
    // nothing told (the notice goes with the answer that is given).
    CommandResult loadFirstPart(const nlohmann::json& args);
    CommandResult apply(const nlohmann::json& args);
    CommandResult importOld(const nlohmann::json& args);
    CommandResult backup(const nlohmann::json& args);
    CommandResult restore(const nlohmann::json& args);
    CommandResult range(const nlohmann::json& args);
    CommandResult exportFile(const nlohmann::json& args);

private:
    std::optional<records::TextOverrides> unsavedTexts(const nlohmann::json& args);

    CommandResult loadAnswer(const nlohmann::json& args, bool onlyPartial);
    // Moves the window's start to `first` when enough of it lies before: the "parcial" answer.
    bool startsLater(records::ListWindow& window, double first);

    records::RecordsDb& db_;
    records::BackupMaker& backups_;
    BackupCommands& files_;
    std::string notice_;
    ExportTarget exportTarget_;
};

// The arguments of store_load from the query of a "registros" request:
// "separado=1", "desde=<ms>", "primero=<ms>" and "claves=<key>,<key>" (percent-encoded), in
// any order.
nlohmann::json loadArgumentsFromQuery(std::string_view query);

}  // namespace zumi
