#pragma once
// The one reader of the arguments every command of the bridge receives: each value is checked
// as it is read, and a value of the wrong shape is refused with a failure that names the command
// and the argument ("store_range: \"limite\" debe ser un entero positivo").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "files/bridge_answer.h"
#include "files/result.h"

namespace zumi {

// A moment in milliseconds: any finite JSON number.
std::optional<double> readMoment(const nlohmann::json& value);

// A list's cut as the page carries it back: the decimal text the host gave (a position may
// not fit a JavaScript number).
std::optional<std::int64_t> readCut(std::string_view text);

// A JSON value as the page receives it (texts that are not UTF-8 carry the replacement character).
BridgeAnswer answerOf(const nlohmann::json& value);

class Arguments {
public:
    // `args` must outlive the reader; `command` names the failures.
    Arguments(std::string_view command, const nlohmann::json& args) : command_(command), args_(args) {}

    // The member named, or nullptr when it is missing (a null counts as missing).
    const nlohmann::json* find(std::string_view name) const;

    Result<std::string> text(std::string_view name) const;
    Result<std::optional<std::string>> optionalText(std::string_view name) const;
    Result<std::int64_t> integer(std::string_view name) const;
    Result<std::optional<double>> optionalMoment(std::string_view name) const;
    // A whole number from 1 up, when given.
    Result<std::optional<std::int64_t>> optionalPositive(std::string_view name) const;
    // true only when the member is the JSON true; anything else reads as false.
    bool flag(std::string_view name) const;
    // "carpeta": the subfolder of backups kept apart; "" when not given.
    Result<std::string> shelf() const;
    // A {name: text} object whose names all start with `prefix`, in order; empty when not
    // given, unless `required`.
    Result<std::vector<std::pair<std::string, std::string>>> texts(std::string_view name, std::string_view prefix,
                                                                   bool required = false) const;

    // The failure of this command: "<command>: <what>".
    Failure invalid(std::string_view what) const;
    BridgeAnswer refuse(std::string_view what) const;
    const std::string& command() const { return command_; }

private:
    std::string command_;
    const nlohmann::json& args_;
};

}  // namespace zumi
