#pragma once
// The page's store commands behind the bridge:
//   store_load    {separado?: bool, ventana?: {desde: ms, claves: [key], primero?: ms, cortes?: {key: cut}}}
//                                            every record, as one JSON text the page parses once
//                                            (load_answer.h): of the lists named in `ventana`, only
//                                            the page's window; with `primero`, a first part when the
//                                            window holds many elements before it; with `cortes`,
//                                            the rest of that first part
//   store_apply   {ops: [...]}               changes made in one turn of the page, one transaction;
//                                            an op with `desde` changes only that window of its list,
//                                            with `corte` only the first part of it; elements marked
//                                            "numerar" are numbered in it, and the numbers answered:
//                                            {numeros: [{op, item, serie, nro}]}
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
#include "commands/load_answer.h"
#include "records/backup_maker.h"
#include "records/opening.h"
#include "records/records_db.h"

namespace zumi {

// Where the export file named `name` goes (the desktop's save dialog, or the test build's
// downloads folder); nullopt when the owner chose nowhere.
using ExportTarget = std::function<std::optional<std::filesystem::path>(const std::string& name)>;

// The most elements one range read answers.
inline constexpr std::int64_t kMaxRangePage = 1000;

class StoreCommands {
public:
    // Every command works on `records` as they stand once their check has answered; only a
    // first part is read before.
    StoreCommands(records::RecordsOpening& records, BackupCommands& files, ExportTarget exportTarget = {});

    // One method per command, each registered under its name in bridge_commands.cpp.
    CommandResult load(const nlohmann::json& args);
    CommandResult apply(const nlohmann::json& args);
    CommandResult importOld(const nlohmann::json& args);
    CommandResult backup(const nlohmann::json& args);
    CommandResult restore(const nlohmann::json& args);
    CommandResult range(const nlohmann::json& args);
    CommandResult exportFile(const nlohmann::json& args);

    // The "registros" request over the page's own scheme: store_load's answer for the query's
    // arguments (loadArgumentsFromQuery); nullopt when the records could not be read.
    std::optional<std::string> loadText(std::string_view query);

private:
    Result<std::string> loadAnswer(const LoadRequest& request);
    // The checked records, or the failure that says there are none.
    Result<records::RecordsDb*> checked(const char* command);
    std::optional<records::TextOverrides> unsavedTexts(records::RecordsDb& db, const nlohmann::json& args);
    records::RecordsOpening& records_;
    BackupCommands& files_;
    ExportTarget exportTarget_;
    // The file (its generation) the page's first part was read from, until a whole answer.
    // When the file is replaced meanwhile, the page's changes were made to records that are
    // no longer there: they are refused until it has loaded the new ones.
    std::optional<std::uint64_t> firstPartOf_;
};

}  // namespace zumi
