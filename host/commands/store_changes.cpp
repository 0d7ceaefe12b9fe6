#include "commands/store_changes.h"

#include <string>
#include <vector>

#include "commands/arguments.h"
#include "files/disk_names.h"
#include "records/json_text.h"

namespace zumi {

using json = nlohmann::json;
using namespace records;

namespace {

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

}  // namespace

std::optional<StoreOp> readChange(const json& op) {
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

}  // namespace zumi
