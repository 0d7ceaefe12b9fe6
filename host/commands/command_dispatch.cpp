#include "commands/command_dispatch.h"

#include <exception>
#include <string>
#include <utility>

namespace zumi {

namespace {

constexpr std::string_view kInvalidRequest = "petición inválida";

using json = nlohmann::json;

}  // namespace

CommandDispatch::CommandDispatch(CommandTable table) : table_(std::move(table)) {}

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
        // "carpeta" names a subfolder of backups wherever it is given; backup_write takes none.
        if (const auto shelf = args.find("carpeta"); command != "backup_write" && shelf != args.end()) {
            if (!shelf->is_string()) return CommandResult::failure(command + ": \"carpeta\" debe ser un texto");
        }
        const CommandHandler* handler = table_.find(command);
        if (!handler) return CommandResult::failure("comando desconocido: " + command);
        return (*handler)(args);
    } catch (const std::exception& error) {
        // Out of memory and the like; the page sees a failed call instead of a dead host.
        return CommandResult::failure(error.what());
    } catch (...) {
        return CommandResult::failure(std::string(kInvalidRequest));
    }
}

}  // namespace zumi
