#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace zumi {

// What a command answers: a JSON value, or an error text that rejects the page's promise.
struct CommandResult {
    bool ok = false;
    nlohmann::json value;  // meaningful only when ok
    std::string error;     // meaningful only when !ok
    // When set, the answer is this text itself, handed to the page as a string without
    // JSON encoding (large answers the page parses once itself).
    bool isText = false;
    std::string text;

    static CommandResult success(nlohmann::json value = nullptr) {
        CommandResult result;
        result.ok = true;
        result.value = std::move(value);
        return result;
    }
    static CommandResult successText(std::string text) {
        CommandResult result;
        result.ok = true;
        result.isText = true;
        result.text = std::move(text);
        return result;
    }
    static CommandResult failure(std::string message) {
        CommandResult result;
        result.error = std::move(message);
        return result;
    }
};

}  // namespace zumi
