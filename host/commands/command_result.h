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

    static CommandResult success(nlohmann::json value = nullptr) {
        return CommandResult{true, std::move(value), {}};
    }
    static CommandResult failure(std::string message) {
        return CommandResult{false, nullptr, std::move(message)};
    }
};

}  // namespace zumi
