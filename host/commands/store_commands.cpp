#include "commands/store_commands.h"

#include "commands/arguments.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "files/disk_names.h"
#include "files/freed_memory.h"
#include "records/backup_file.h"
#include "records/export_file.h"
#include "records/json_text.h"
#include "records/restore_points.h"

namespace zumi {

using namespace records;

namespace {

using json = nlohmann::json;

CommandResult invalid(const std::string& command, std::string_view what) {
    return CommandResult::failure(command + ": " + std::string(what));
}

// Members of a {key: text} object; nullopt when it is not one. A missing (or null) member
// counts as empty unless it is `required`.
std::optional<TextOverrides> textMembers(const json& args, const char* name, bool required = false) {
    TextOverrides out;
    const auto found = args.find(name);
    if (found == args.end() || found->is_null()) return required ? std::nullopt : std::optional(out);
    if (!found->is_object()) return std::nullopt;
    for (const auto& [key, value] : found->items()) {
        if (!value.is_string() || !std::string_view(key).starts_with(kRecordPrefix)) return std::nullopt;
        out.emplace_back(key, value.get<std::string>());
    }
    return out;
}

// A PIN of 4 to 6 digits, as older versions kept it in clear.
bool isPlainPin(std::string_view text) {
    if (text.size() < 4 || text.size() > 6) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The page's stored form of a PIN: "pbkdf2-sha256$<iterations>$<salt>$<hash>" (checked in full
// by the page, which made it).
bool isPinDigest(std::string_view text) {
    return text.starts_with("pbkdf2-sha256$") && text.size() <= 1024;
}

bool readCount(const json& op, const char* name, std::int64_t& out) {
    const auto found = op.find(name);
    if (found == op.end() || !found->is_number_integer()) return false;
    out = found->get<std::int64_t>();
    return out >= 0;
}

bool readItems(const json& op, std::vector<std::string>& out) {
    const auto found = op.find("items");
    if (found == op.end() || !found->is_array()) return false;
    out.reserve(found->size());
    for (const json& item : *found) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

std::optional<StoreOp> readOp(const json& op) {
    if (!op.is_object()) return std::nullopt;
    // A change to the page's window of a list says where the window starts.
    std::optional<double> window;
    if (const auto desde = op.find("desde"); desde != op.end()) {
        if (!(window = readMoment(*desde))) return std::nullopt;
    }
    // A change to the first part of that window says where the part ends.
    std::optional<std::int64_t> cut;
    if (const auto corte = op.find("corte"); corte != op.end()) {
        if (!window || !corte->is_string() || !(cut = readCut(corte->get_ref<const std::string&>()))) return std::nullopt;
    }
    const auto type = op.find("op");
    const auto key = op.find("k");
    if (type == op.end() || !type->is_string() || key == op.end() || !key->is_string()) return std::nullopt;
    StoreOp out;
    out.key = key->get<std::string>();
    // Every record of the page is named with the prefix; anything else is no record of ours.
    if (!out.key.starts_with(kRecordPrefix)) return std::nullopt;
    const std::string& name = type->get_ref<const std::string&>();
    const auto text = op.find("text");
    const bool hasText = text != op.end() && text->is_string();
    if (name == "set" || name == "raw") {
        if (!hasText || window) return std::nullopt;
        out.type = name == "set" ? StoreOp::Type::Set : StoreOp::Type::Raw;
        out.text = text->get<std::string>();
        if (nestedTooDeep(out.text)) return std::nullopt;
        // A value the page declares JSON must be JSON: the load hands it over unquoted.
        if (out.type == StoreOp::Type::Set && !normalizeJson(out.text)) return std::nullopt;
        return out;
    }
    if (name == "list") {
        out.type = StoreOp::Type::List;
        if (!readItems(op, out.items)) return std::nullopt;
    } else if (name == "splice") {
        out.type = StoreOp::Type::Splice;
        if (!readItems(op, out.items) || !readCount(op, "at", out.at) || !readCount(op, "del", out.removed) ||
            !readCount(op, "keep", out.kept))
            return std::nullopt;
    } else if (name == "remove") {
        out.type = StoreOp::Type::Remove;
        out.window = window;
        out.cut = cut;
        return out;
    } else {
        return std::nullopt;
    }
    out.window = window;
    out.cut = cut;
    for (std::string& item : out.items)
        if (nestedTooDeep(item) || !normalizeJson(item)) return std::nullopt;
    return out;
}

// A range read's cursor as the page carries it back: "<ts>/<pos>". Written and read without
// the process locale (the desktop's may write 1,5).
std::string cursorText(const RangeCursor& cursor) {
    char buffer[64];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, cursor.ts).ptr;
    *end++ = '/';
    end = std::to_chars(end, buffer + sizeof buffer, cursor.pos).ptr;
    return std::string(buffer, end);
}

std::optional<RangeCursor> readCursor(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    RangeCursor cursor;
    const char* tsEnd = text.data() + slash;
    const char* end = text.data() + text.size();
    if (auto [p, ec] = std::from_chars(text.data(), tsEnd, cursor.ts); ec != std::errc() || p != tsEnd)
        return std::nullopt;
    if (auto [p, ec] = std::from_chars(tsEnd + 1, end, cursor.pos); ec != std::errc() || p != end)
        return std::nullopt;
    if (!std::isfinite(cursor.ts)) return std::nullopt;
    return cursor;
}

}  // namespace

StoreCommands::StoreCommands(RecordsOpening& records, BackupCommands& files, ExportTarget exportTarget)
    : records_(records), files_(files), exportTarget_(std::move(exportTarget)) {}

Result<RecordsDb*> StoreCommands::checked(const char* command) {
    RecordsDb* db = records_.records();
    if (!db) return fail(std::string(command) + ": " + records_.unusable());
    return db;
}

Result<std::string> StoreCommands::loadAnswer(const LoadRequest& request) {
    // A page's start asks with `primero`: whatever it held before is gone.
    const bool start = request.first && request.window && !request.rest;
    if (start) firstPartOf_.reset();
    // A first part need not wait for the file's check: the page draws from it and writes only
    // to it, and a file the check then fails is replaced before any of that lands.
    if (start) {
        if (RecordsDb* db = records_.settled() ? records_.records() : records_.unchecked()) {
            Result<std::optional<std::vector<std::pair<std::string, ListCut>>>> cuts =
                firstPartCuts(*db, *request.window, *request.first);
            if (cuts && *cuts) {
                ListWindow window = *request.window;
                window.cuts = std::move(**cuts);
                Result<std::string> answer =
                    recordsAnswer(*db, request.separate, &window, LoadMarks{records_.takeNotice(), false});
                if (answer) firstPartOf_ = records_.generation();
                return answer;
            }
        }
    }
    RecordsDb* db = records_.records();
    if (!db) return failedAnswer(records_.unusable());
    // The rest of a first part read from a file that has since been replaced: the records now
    // in use come whole, and the page learns that its first part is gone.
    const bool replaced = request.rest && firstPartOf_ != records_.generation();
    if (request.rest && !replaced) {
        return restAnswer(*db, request.separate, *request.window, LoadMarks{records_.takeNotice(), false});
    }
    std::optional<ListWindow> window = request.window;
    if (window) window->cuts.clear();
    Result<std::string> answer =
        recordsAnswer(*db, request.separate, window ? &*window : nullptr, LoadMarks{records_.takeNotice(), replaced});
    // The page holds the new records now: its changes land again.
    if (answer && replaced) firstPartOf_.reset();
    return answer;
}

CommandResult StoreCommands::load(const json& args) {
    Result<std::string> answer = loadAnswer(readLoadRequest(args));
    if (!answer) return CommandResult::failure(answer.error());
    return CommandResult::successText(std::move(*answer));
}

std::optional<std::string> StoreCommands::loadText(std::string_view query) {
    Result<std::string> answer = loadAnswer(readLoadRequest(loadArgumentsFromQuery(query)));
    if (!answer) return std::nullopt;
    return std::move(*answer);
}

CommandResult StoreCommands::apply(const json& args) {
    const auto ops = args.find("ops");
    if (ops == args.end() || !ops->is_array()) return invalid("store_apply", "falta la lista \"ops\"");
    std::vector<StoreOp> parsed;
    parsed.reserve(ops->size());
    for (const json& op : *ops) {
        std::optional<StoreOp> one = readOp(op);
        if (!one) return invalid("store_apply", "operación inválida");
        parsed.push_back(std::move(*one));
    }
    const Result<RecordsDb*> db = checked("store_apply");
    if (!db) return CommandResult::failure(db.error());
    // The page drew from a first part of a file that its check then failed: its changes were
    // made to records that were replaced, and would land on others. It is told with the rest.
    if (firstPartOf_ && *firstPartOf_ != records_.generation())
        return CommandResult::failure("store_apply: los registros se reemplazaron por una copia; el cambio no se guardó");
    std::vector<GivenNumber> given;
    if (const Status applied = (*db)->apply(parsed, &given); !applied) return CommandResult::failure(applied.error());
    // The numbers given, for the page to put in place of its marked elements; a change that
    // numbered nothing is answered as before.
    if (given.empty()) return CommandResult::success();
    json numbers = json::array();
    for (const GivenNumber& n : given)
        numbers.push_back({{"op", n.op}, {"item", n.item}, {"serie", n.series}, {"nro", n.number}});
    return CommandResult::success(json{{"numeros", std::move(numbers)}});
}

CommandResult StoreCommands::importOld(const json& args) {
    // Without the entries this would only mark the move done, and the old records would never come.
    std::optional<TextOverrides> entries = textMembers(args, "entries", /*required=*/true);
    if (!entries) return invalid("store_import", "\"entries\" debe ser un objeto de textos");
    const Result<RecordsDb*> db = checked("store_import");
    if (!db) return CommandResult::failure(db.error());
    if (const Status imported = (*db)->importTexts(*entries, /*markMigrated=*/true); !imported)
        return CommandResult::failure(imported.error());
    return CommandResult::success();
}

// Texts the records could not keep, to stand in for theirs: `overrides` {key: text}, and
// `ventanas` {key: {desde, text}}, the page's window of a long list, which stands in for the
// window only: the list it gives is the window followed by the older elements stored.
std::optional<TextOverrides> StoreCommands::unsavedTexts(RecordsDb& db, const json& args) {
    std::optional<TextOverrides> overrides = textMembers(args, "overrides");
    if (!overrides) return std::nullopt;
    const auto windows = args.find("ventanas");
    if (windows == args.end() || windows->is_null()) return overrides;
    if (!windows->is_object()) return std::nullopt;
    for (const auto& [key, window] : windows->items()) {
        if (!std::string_view(key).starts_with(kRecordPrefix) || !window.is_object()) return std::nullopt;
        const auto from = window.find("desde");
        const auto text = window.find("text");
        if (from == window.end() || !readMoment(*from) || text == window.end() || !text->is_string()) return std::nullopt;
        std::optional<std::vector<std::string_view>> held = arrayElements(text->get_ref<const std::string&>());
        if (!held) return std::nullopt;
        std::vector<std::string> older;
        if (!db.archived(key, *readMoment(*from), older)) return std::nullopt;
        std::string whole = "[";
        for (const std::string_view item : *held) whole.append(whole.size() > 1 ? "," : "").append(item);
        for (const std::string& item : older) whole.append(whole.size() > 1 ? "," : "").append(item);
        whole.push_back(']');
        overrides->emplace_back(key, std::move(whole));
    }
    return overrides;
}

CommandResult StoreCommands::backup(const json& args) {
    const files::GiveBackFreedMemoryOnExit giveBack;  // the whole file was built in memory
    const Result<RecordsDb*> db = checked("store_backup");
    if (!db) return CommandResult::failure(db.error());
    BackupMaker& backups = *records_.backups();
    std::optional<TextOverrides> overrides = unsavedTexts(**db, args);
    if (!overrides) return invalid("store_backup", "\"overrides\" o \"ventanas\" no son válidos");
    // "antes": the action about to run; the copy is written apart and its place answered.
    if (const auto before = args.find("antes"); before != args.end()) {
        if (!before->is_string()) return invalid("store_backup", "\"antes\" debe ser un texto");
        const std::string action = before->get<std::string>();
        const Result<std::string> written = backups.makeBefore(action, *overrides);
        if (!written) return CommandResult::failure(written.error());
        return CommandResult::success(json{{"nombre", *written}, {"carpeta", std::string(kBeforeFolderPrefix) + action}});
    }
    // The page's own timers ask only for changes; "Respaldar ahora" asks for a backup.
    const auto onlyChanges = args.find("siHayCambios");
    if (overrides->empty() && onlyChanges != args.end() && onlyChanges->is_boolean() && onlyChanges->get<bool>()) {
        if (const Status made = backups.makeIfChanged(); !made) return CommandResult::failure(made.error());
        return CommandResult::success();
    }
    if (const Status made = backups.make(*overrides); !made) return CommandResult::failure(made.error());
    return CommandResult::success();
}

CommandResult StoreCommands::restore(const json& args) {
    const files::GiveBackFreedMemoryOnExit giveBack;  // the whole file was built in memory
    const auto name = args.find("name");
    if (name == args.end() || !name->is_string()) return invalid("store_restore", "falta el argumento \"name\"");
    // "pin": the digest the page made of the backup's plain PIN, stored in its place.
    const auto pin = args.find("pin");
    if (pin != args.end() && !(pin->is_string() && isPinDigest(pin->get_ref<const std::string&>())))
        return invalid("store_restore", "\"pin\" debe ser un digesto");
    std::string shelf;  // "carpeta": the history subfolder, or none
    if (const auto found = args.find("carpeta"); found != args.end()) {
        if (!found->is_string()) return invalid("store_restore", "\"carpeta\" debe ser un texto");
        shelf = found->get<std::string>();
    }
    const Result<RecordsDb*> db = checked("store_restore");
    if (!db) return CommandResult::failure(db.error());
    // A restore point of this version (its lists merged from its month files), or the whole
    // JSON of an older one: all of its records, or none when anything is missing or damaged.
    const Result<std::string> file = files_.folder().readBytes(name->get<std::string>(), shelf);
    if (!file) return CommandResult::failure(file.error());
    Result<BackupRecords> records = readBackupRecords(files_.folder().path(), *file);
    if (!records) return CommandResult::failure(records.error());
    TextOverrides* entries = &records->entries;
    // No file ever holds the PIN in clear: a backup's plain PIN gives way to its digest, or is
    // left out without one, so the PIN in force stays.
    std::erase_if(*entries, [&](auto& entry) {
        if (entry.first != kPinKey || !isPlainPin(entry.second)) return false;
        if (pin == args.end()) return true;
        entry.second = pin->get<std::string>();
        return false;
    });
    // The restore writes every list whole: the next backup reads every month again anyway.
    if (BackupMaker* backups = records_.backups()) backups->recordsReplacedWhole();
    if (const Status imported = (*db)->importTexts(*entries, /*markMigrated=*/false); !imported)
        return CommandResult::failure(imported.error());
    return CommandResult::success();
}

CommandResult StoreCommands::range(const json& args) {
    RangeQuery query;
    const auto key = args.find("k");
    if (key == args.end() || !key->is_string()) return invalid("store_range", "falta la clave \"k\"");
    query.key = key->get<std::string>();
    if (!query.key.starts_with(kRecordPrefix)) return invalid("store_range", "clave inválida");
    const auto moment = [&](const char* name, std::optional<double>& out) {
        const auto found = args.find(name);
        if (found == args.end() || found->is_null()) return true;
        out = readMoment(*found);
        return out.has_value();
    };
    if (!moment("desde", query.from) || !moment("hasta", query.to))
        return invalid("store_range", "\"desde\" y \"hasta\" son momentos en milisegundos");
    if (const auto after = args.find("despues"); after != args.end() && !after->is_null()) {
        if (!after->is_string() || !(query.after = readCursor(after->get<std::string>())))
            return invalid("store_range", "\"despues\" no es una marca de esta lectura");
    }
    query.limit = 200;
    if (const auto limit = args.find("limite"); limit != args.end() && !limit->is_null()) {
        if (!limit->is_number_integer() || limit->get<std::int64_t>() < 1)
            return invalid("store_range", "\"limite\" es un entero positivo");
        query.limit = std::min(limit->get<std::int64_t>(), kMaxRangePage);
    }
    const Result<RecordsDb*> db = checked("store_range");
    if (!db) return CommandResult::failure(db.error());
    RangePage page;
    if (const Status read = (*db)->readRange(query, page); !read) return CommandResult::failure(read.error());
    // The elements go as they are stored: the page parses the answer once.
    std::string out = R"({"items":[)";
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        if (i) out.push_back(',');
        out += page.items[i];
    }
    out += R"(],"siguiente":)";
    if (page.next) appendJsonString(out, cursorText(*page.next));
    else out += "null";
    out.push_back('}');
    return CommandResult::successText(std::move(out));
}

CommandResult StoreCommands::exportFile(const json& args) {
    const files::GiveBackFreedMemoryOnExit giveBack;  // the whole file was built in memory
    ExportRequest request;
    const auto text = [&](const char* name, std::string& out) {
        const auto found = args.find(name);
        if (found == args.end() || !found->is_string()) return false;
        out = found->get<std::string>();
        return true;
    };
    std::string name;
    if (!text("app", request.app) || !text("fecha", request.fecha) || !text("pin", request.pinKey) ||
        !text("nombre", name))
        return invalid("store_export", "faltan \"app\", \"fecha\", \"pin\" o \"nombre\"");
    const auto version = args.find("v");
    if (version == args.end() || !version->is_number_integer()) return invalid("store_export", "\"v\" es un entero");
    request.version = version->get<std::int64_t>();
    const auto keys = args.find("claves");
    if (keys == args.end() || !keys->is_array()) return invalid("store_export", "falta la lista \"claves\"");
    for (const json& key : *keys) {
        if (!key.is_string() || !key.get_ref<const std::string&>().starts_with(kRecordPrefix))
            return invalid("store_export", "clave inválida");
        request.keys.push_back(key.get<std::string>());
    }
    const Result<RecordsDb*> db = checked("store_export");
    if (!db) return CommandResult::failure(db.error());
    std::optional<TextOverrides> overrides = unsavedTexts(**db, args);
    if (!overrides) return invalid("store_export", "\"overrides\" o \"ventanas\" no son válidos");
    request.overrides = std::move(*overrides);
    if (!exportTarget_) return CommandResult::failure("no hay dónde guardar el archivo");

    // Asked first: a cancelled dialog costs nothing, and the file holds the records as they
    // are when the owner has chosen (changes may land while the dialog is open).
    std::optional<std::filesystem::path> file = exportTarget_(name);
    if (!file) return CommandResult::success(json{{"guardado", false}});
    const Result<std::string> contents = exportText(**db, request);
    if (!contents) return CommandResult::failure(contents.error());
    if (const Status written = writeFileWhole(*file, *contents); !written) return CommandResult::failure(written.error());
    return CommandResult::success(json{{"guardado", true}});
}

}  // namespace zumi
