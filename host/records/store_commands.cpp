#include "records/store_commands.h"

#include <string_view>
#include <utility>
#include <vector>

#include "records/json_text.h"

namespace zumi::records {

namespace {

using json = nlohmann::json;

constexpr std::string_view kRecordPrefix = "dulce_";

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

constexpr std::string_view kPinKey = "dulce_pin";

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
        if (!hasText) return std::nullopt;
        out.type = name == "set" ? StoreOp::Type::Set : StoreOp::Type::Raw;
        out.text = text->get<std::string>();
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
        return out;
    } else {
        return std::nullopt;
    }
    for (std::string& item : out.items)
        if (!normalizeJson(item)) return std::nullopt;
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the JSON number at the start of `text`, or 0 when none is there.
std::size_t jsonNumberLength(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i > from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    if (i < text.size() && text[i] == '0') ++i;
    else if (!digits()) return 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return 0;
    }
    return i;
}

// The text with every number outside strings written as 0. A restore takes only texts, and
// a number beyond the range of a double (1e400: JSON all the same) would make the reader
// refuse the whole file. Anything that is not a number is left for the reader to judge.
std::string numbersAsZero(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out.push_back(c);
            if (c == '\\' && i + 1 < text.size()) out.push_back(text[++i]);
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '-' || isDigit(c)) {
            if (const std::size_t length = jsonNumberLength(text.substr(i))) {
                out.push_back('0');
                i += length - 1;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::optional<TextOverrides> restorableEntries(const std::string& backupText) {
    const json parsed = json::parse(numbersAsZero(backupText), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) return std::nullopt;
    TextOverrides out;
    const auto data = parsed.find("data");
    if (data == parsed.end() || !data->is_object()) return out;
    for (const auto& [key, value] : data->items())
        if (std::string_view(key).starts_with(kRecordPrefix) && value.is_string())
            out.emplace_back(key, value.get<std::string>());
    return out;
}

StoreCommands::StoreCommands(RecordsDb& db, BackupMaker& backups, BackupCommands& files, std::string notice)
    : db_(db), backups_(backups), files_(files), notice_(std::move(notice)) {}

std::optional<CommandResult> StoreCommands::handle(const std::string& command, const json& args) {
    if (command == "store_load") return load(args);
    if (command == "store_apply") return apply(args);
    if (command == "store_import") return importOld(args);
    if (command == "store_backup") return backup(args);
    if (command == "store_restore") return restore(args);
    return std::nullopt;
}

CommandResult StoreCommands::load(const json& args) {
    const auto separate = args.find("separado");
    const bool allAsText = separate != args.end() && separate->is_boolean() && separate->get<bool>();

    // "v": values the page can take as they are; "t": texts it parses key by key.
    std::string values, texts;
    const auto member = [](std::string& out, std::string_view key) {
        if (!out.empty()) out.push_back(',');
        appendJsonString(out, key);
        out.push_back(':');
    };
    bool listAsText = false;
    std::string* listOut = nullptr;
    EntryVisitor visitor;
    visitor.value = [&](std::string_view key, Kind kind, std::string_view text) {
        if (kind == Kind::Json && !allAsText) {
            member(values, key);
            values += text;
        } else {
            member(texts, key);
            appendJsonString(texts, text);
        }
    };
    visitor.listBegin = [&](std::string_view key) {
        listAsText = allAsText;
        listOut = listAsText ? &texts : &values;
        member(*listOut, key);
        *listOut += listAsText ? "\"[" : "[";
    };
    visitor.listItem = [&](std::string_view item, bool first) {
        if (!first) listOut->push_back(',');
        if (listAsText) appendJsonStringBody(*listOut, item);
        else *listOut += item;
    };
    visitor.listEnd = [&] { *listOut += listAsText ? "]\"" : "]"; };
    if (auto failure = db_.visit(visitor)) return CommandResult::failure(*failure);

    std::string out;
    out.reserve(values.size() + texts.size() + notice_.size() * 2 + 64);
    out += R"({"migrado":)";
    out += db_.migrated() ? "true" : "false";
    out += R"(,"aviso":)";
    if (notice_.empty()) out += "null";
    else appendJsonString(out, notice_);
    out += R"(,"v":{)";
    out += values;
    values = std::string();  // a history of years is tens of megabytes: free it early
    out += R"(},"t":{)";
    out += texts;
    out += "}}";
    // The owner is told once per run, not at every reload.
    notice_.clear();
    return CommandResult::successText(std::move(out));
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
    if (auto failure = db_.apply(parsed)) return CommandResult::failure(*failure);
    return CommandResult::success();
}

CommandResult StoreCommands::importOld(const json& args) {
    // Without the entries this would only mark the move done, and the old records would never come.
    std::optional<TextOverrides> entries = textMembers(args, "entries", /*required=*/true);
    if (!entries) return invalid("store_import", "\"entries\" debe ser un objeto de textos");
    if (auto failure = db_.importTexts(*entries, /*markMigrated=*/true)) return CommandResult::failure(*failure);
    return CommandResult::success();
}

CommandResult StoreCommands::backup(const json& args) {
    std::optional<TextOverrides> overrides = textMembers(args, "overrides");
    if (!overrides) return invalid("store_backup", "\"overrides\" debe ser un objeto de textos");
    if (auto failure = backups_.make(*overrides)) return CommandResult::failure(*failure);
    return CommandResult::success();
}

CommandResult StoreCommands::restore(const json& args) {
    const auto name = args.find("name");
    if (name == args.end() || !name->is_string()) return invalid("store_restore", "falta el argumento \"name\"");
    // "pin": the digest the page made of the backup's plain PIN, stored in its place.
    const auto pin = args.find("pin");
    if (pin != args.end() && !(pin->is_string() && isPinDigest(pin->get_ref<const std::string&>())))
        return invalid("store_restore", "\"pin\" debe ser un digesto");
    const CommandResult file = files_.read(name->get<std::string>());
    if (!file.ok) return file;
    std::optional<TextOverrides> entries = restorableEntries(file.value.get<std::string>());
    if (!entries) return CommandResult::failure("la copia no es un objeto JSON");
    // No file ever holds the PIN in clear: a backup's plain PIN gives way to its digest, or is
    // left out without one, so the PIN in force stays.
    std::erase_if(*entries, [&](auto& entry) {
        if (entry.first != kPinKey || !isPlainPin(entry.second)) return false;
        if (pin == args.end()) return true;
        entry.second = pin->get<std::string>();
        return false;
    });
    if (auto failure = db_.importTexts(*entries, /*markMigrated=*/false)) return CommandResult::failure(*failure);
    return CommandResult::success();
}

}  // namespace zumi::records
