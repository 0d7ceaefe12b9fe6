#include "commands/command_dispatch.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace zumi {

namespace {

constexpr std::string_view kInvalidRequest = "petición inválida";

using json = nlohmann::json;

// A text argument, or the failure that names the command and the argument.
struct TextArgument {
    const std::string* text = nullptr;
    std::optional<CommandResult> failure;
};

TextArgument textArgument(const json& args, std::string_view command, std::string_view name) {
    const std::string prefix = std::string(command) + ": ";
    const std::string quotedName = "\"" + std::string(name) + "\"";
    const auto found = args.find(name);
    if (found == args.end()) return {nullptr, CommandResult::failure(prefix + "falta el argumento " + quotedName)};
    if (!found->is_string()) {
        return {nullptr, CommandResult::failure(prefix + "el argumento " + quotedName + " debe ser texto")};
    }
    return {&found->get_ref<const std::string&>(), std::nullopt};
}

}  // namespace

CommandDispatch::CommandDispatch(BackupCommands& commands, MoreCommands more)
    : commands_(commands), more_(std::move(more)) {}

CommandResult CommandDispatch::dispatch(std::string_view requestJson) noexcept {
    try {
        const json request = json::parse(requestJson, nullptr, /*allow_exceptions=*/false);
        if (!request.is_object()) return CommandResult::failure(std::string(kInvalidRequest));
        const auto cmd = request.find("cmd");
        if (cmd == request.end() || !cmd->is_string()) return CommandResult::failure(std::string(kInvalidRequest));
        static const json kNoArgs = json::object();
        const auto argsFound = request.find("args");
        const json& args = argsFound == request.end() ? kNoArgs : *argsFound;
        if (!args.is_object()) return CommandResult::failure(std::string(kInvalidRequest));

        const std::string& command = cmd->get_ref<const std::string&>();
        if (command == "backup_write") {
            // Both arguments are checked before the write runs.
            const TextArgument name = textArgument(args, command, "name");
            if (name.failure) return *name.failure;
            const TextArgument contents = textArgument(args, command, "contents");
            if (contents.failure) return *contents.failure;
            return commands_.write(*name.text, *contents.text);
        }
        // "carpeta": a subfolder of backups kept apart (the history); the backups folder without it.
        std::string shelf;
        if (const auto found = args.find("carpeta"); found != args.end()) {
            if (!found->is_string()) return CommandResult::failure(command + ": \"carpeta\" debe ser un texto");
            shelf = found->get<std::string>();
        }
        if (command == "backup_read" || command == "backup_delete") {
            const TextArgument name = textArgument(args, command, "name");
            if (name.failure) return *name.failure;
            return command == "backup_read" ? commands_.read(*name.text, shelf) : commands_.remove(*name.text);
        }
        if (command == "backup_list") return commands_.list(shelf);
        if (more_) {
            if (std::optional<CommandResult> answer = more_(command, args)) return std::move(*answer);
        }
        return CommandResult::failure("comando desconocido: " + command);
    } catch (const std::exception& error) {
        // Out of memory and the like; the page sees a failed call instead of a dead host.
        return CommandResult::failure(error.what());
    } catch (...) {
        return CommandResult::failure(std::string(kInvalidRequest));
    }
}

}  // namespace zumi
