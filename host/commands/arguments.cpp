/*
 * Reads a command's JSON arguments into typed values and turns bad input into messages that begin
 * with the command's name. The typed readers look a name up through find, which treats null as
 * absent, then check the JSON type without converting between types. Optional readers succeed with
 * an empty value when the argument is absent and fail only when it is present but wrong.
 */
#include "commands/arguments.h"

#include <charconv>
#include <cmath>

namespace zumi {

using json = nlohmann::json;

// Integers and fractions are both accepted; NaN and infinity are not.
std::optional<double> readMoment(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double ms = value.get<double>();
    return std::isfinite(ms) ? std::optional(ms) : std::nullopt;
}

// The whole text must be one decimal number: "12" and "-3" are read, while "12a", " 12", "+12", an
// empty text and a value beyond 64 bits give nullopt.
std::optional<std::int64_t> readCut(std::string_view text) {
    std::int64_t cut = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), cut);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return cut;
}

// Compact output with non-ASCII text left unescaped. Invalid UTF-8 is replaced, where the default
// handler would throw.
BridgeAnswer answerOf(const json& value) {
    return BridgeAnswer::success(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

namespace {

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

// If the arguments are not an object, every name counts as absent. The pointer refers into args_,
// so it must not outlive it.
const json* Arguments::find(std::string_view name) const {
    if (!args_.is_object()) return nullptr;
    const auto found = args_.find(name);
    if (found == args_.end() || found->is_null()) return nullptr;
    return &*found;
}

Failure Arguments::invalid(std::string_view what) const { return fail(command_ + ": " + std::string(what)); }

BridgeAnswer Arguments::refuse(std::string_view what) const { return BridgeAnswer::failure(invalid(what).message); }

Result<std::string> Arguments::text(std::string_view name) const {
    const json* found = find(name);
    if (!found) return invalid("falta el argumento " + quoted(name));
    if (!found->is_string()) return invalid("el argumento " + quoted(name) + " debe ser texto");
    return found->get<std::string>();
}

Result<std::optional<std::string>> Arguments::optionalText(std::string_view name) const {
    const json* found = find(name);
    if (!found) return std::optional<std::string>();
    if (!found->is_string()) return invalid(quoted(name) + " debe ser un texto");
    return std::optional(found->get<std::string>());
}

// The check is on the JSON type, so 3 passes but 3.0 is refused. Absent and mistyped values share
// one message.
Result<std::int64_t> Arguments::integer(std::string_view name) const {
    const json* found = find(name);
    if (!found || !found->is_number_integer()) return invalid(quoted(name) + " es un entero");
    return found->get<std::int64_t>();
}

Result<std::optional<double>> Arguments::optionalMoment(std::string_view name) const {
    const json* found = find(name);
    if (!found) return std::optional<double>();
    std::optional<double> moment = readMoment(*found);
    if (!moment) return invalid(quoted(name) + " es un momento en milisegundos");
    return moment;
}

Result<std::optional<std::int64_t>> Arguments::optionalPositive(std::string_view name) const {
    const json* found = find(name);
    if (!found) return std::optional<std::int64_t>();
    if (!found->is_number_integer() || found->get<std::int64_t>() < 1)
        return invalid(quoted(name) + " es un entero positivo");
    return std::optional(found->get<std::int64_t>());
}

// Cannot fail: only a JSON true counts, so an absent name, 1 or "true" all read as false.
bool Arguments::flag(std::string_view name) const {
    const json* found = find(name);
    return found && found->is_boolean() && found->get<bool>();
}

// An absent folder becomes the empty string, so callers cannot tell it from one sent empty.
Result<std::string> Arguments::shelf() const {
    Result<std::optional<std::string>> shelf = optionalText("carpeta");
    if (!shelf) return fail(shelf.error());
    return shelf->value_or(std::string());
}

// All or nothing: one value that is not text, or one key without the prefix, refuses the whole
// object. Pairs come out sorted by key, the order in which this JSON type keeps its members. An
// empty object is accepted even when the argument is required.
Result<std::vector<std::pair<std::string, std::string>>> Arguments::texts(std::string_view name, std::string_view prefix,
                                                                          bool required) const {
    std::vector<std::pair<std::string, std::string>> out;
    const json* found = find(name);
    const Failure wrong = invalid(quoted(name) + " debe ser un objeto de textos");
    if (!found) {
        if (required) return wrong;
        return out;
    }
    if (!found->is_object()) return wrong;
    for (const auto& [key, value] : found->items()) {
        if (!value.is_string() || !std::string_view(key).starts_with(prefix)) return wrong;
        out.emplace_back(key, value.get<std::string>());
    }
    return out;
}

}  // namespace zumi
