/*
 * Builds an indented JSON export of the requested keys and writes it to disk. The text grows in
 * one string: a fixed head, then the members of "data" in the order of the request, each taken
 * from an override or else read from the database through visitor callbacks. Those callbacks share
 * the state of the list being read, so they rely on begin, items and end arriving in that order.
 */
#include "records/export_file.h"

#include <unordered_map>

#include "files/disk_names.h"
#include "files/file_ops.h"
#include "records/json_text.h"

namespace zumi::records {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNullText(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // JSON allows blanks around a value, so " null " counts as null too.
    return text == "null";
}

}  // namespace

Result<std::string> exportText(RecordsDb& db, const ExportRequest& request) {
    // The views point into the request, and emplace keeps the first of two overrides for one key.
    std::unordered_map<std::string_view, std::string_view> overridden;
    for (const auto& [key, text] : request.overrides) overridden.emplace(key, text);

    std::string out = "{\n \"app\": ";
    appendJsonString(out, request.app);
    out += ",\n \"v\": " + std::to_string(request.version) + ",\n \"fecha\": ";
    appendJsonString(out, request.fecha);
    out += ",\n \"data\": {";
    bool anyMember = false;
    const auto member = [&](std::string_view key) {
        out += anyMember ? ",\n  " : "\n  ";
        anyMember = true;
        appendJsonString(out, key);
        out += ": ";
    };
    // A stored text as the page reads it: the PIN as its text, anything else decoded.
    const auto storedText = [&](std::string_view key, std::string_view text) {
        // Tested before isJson, so this text is kept even when it is not JSON: a stored 12 comes
        // out as the string "12". For other keys, invalid JSON or null leaves the member out
        // altogether.
        if (key == request.pinKey) {
            member(key);
            appendJsonString(out, text);
        } else if (isJson(text) && !isNullText(text)) {
            member(key);
            appendIndentedJson(out, text, 2);
        }
    };

    bool pinList = false;
    std::string pinText;
    std::size_t listed = 0;
    EntryVisitor visitor;
    visitor.value = [&](std::string_view key, Kind, std::string_view text) {
        if (!overridden.contains(key)) storedText(key, text);
    };
    std::string_view listKey;
    bool skipping = false;
    visitor.listBegin = [&](std::string_view key) {
        listKey = key;
        listed = 0;
        skipping = overridden.contains(key);
        // This key's list cannot be streamed into the output: its items are gathered in pinText,
        // and listEnd writes them as one JSON string.
        pinList = key == request.pinKey;
        pinText = "[";
        if (!skipping && !pinList) member(key);
    };
    visitor.listItem = [&](std::string_view item, bool first) {
        if (skipping) return;
        if (pinList) {
            if (!first) pinText.push_back(',');
            pinText += item;
            return;
        }
        out += first ? "[\n   " : ",\n   ";
        appendIndentedJson(out, item, 3);
        ++listed;
    };
    visitor.listEnd = [&] {
        if (skipping) return;
        if (pinList) {
            pinText.push_back(']');
            storedText(listKey, pinText);
        } else {
            // The opening bracket comes with the first item, so an empty list still needs both.
            out += listed ? "\n  ]" : "[]";
        }
    };

    // Overridden keys keep their place in the order asked for.
    for (const std::string& key : request.keys) {
        // An override replaces the stored value, which is then not read; one whose key was not
        // requested never reaches the output.
        if (const auto found = overridden.find(key); found != overridden.end()) {
            storedText(key, found->second);
            continue;
        }
        if (const Status read = db.visitKeys({key}, visitor); !read)
            return fail("no se pudieron leer los registros: " + read.error());
    }
    out += anyMember ? "\n }\n}" : "}\n}";
    return out;
}

Status writeFileWhole(const std::filesystem::path& file, std::string_view contents) {
    // A bare file name has an empty parent path, so "export.json" uses the current folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // Readable by its owner only: an export carries every record and the PIN's digest.
    return files::replaceAtomically(folder, file, contents, kExportTempPrefix);
}

}  // namespace zumi::records
