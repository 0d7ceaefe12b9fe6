/*
 * Parses the request text, checks its outer shape, finds the handler in the table and runs it, all
 * inside one try block so that whatever a handler throws becomes a failure answer.
 */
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

BridgeAnswer CommandDispatch::dispatch(std::string_view requestJson) noexcept {
    try {
        // With exceptions off, text that is not JSON parses to a discarded value, which is not an
        // object and so fails the next check.
        const json request = json::parse(requestJson, nullptr, /*allow_exceptions=*/false);
        if (!request.is_object()) return BridgeAnswer::failure(std::string(kInvalidRequest));
        const auto cmd = request.find("cmd");
        if (cmd == request.end() || !cmd->is_string()) return BridgeAnswer::failure(std::string(kInvalidRequest));
        // Absent arguments count as an empty object, but a present "args" of null or an array is
        // refused.
        static const json kNoArgs = json::object();
        const auto argsFound = request.find("args");
        const json& args = argsFound == request.end() ? kNoArgs : *argsFound;
        if (!args.is_object()) return BridgeAnswer::failure(std::string(kInvalidRequest));

        const std::string& command = cmd->get_ref<const std::string&>();
        const CommandHandler* handler = table_.find(command);
        if (!handler) return BridgeAnswer::failure("comando desconocido: " + command);
        // The arguments refer into the parsed request, which lives until the handler has returned.
        return (*handler)(Arguments(command, args));
    } catch (const std::exception& error) {
        // Out of memory and the like; the page sees a failed call instead of a dead host.
        return BridgeAnswer::failure(error.what());
    } catch (...) {
        return BridgeAnswer::failure(std::string(kInvalidRequest));
    }
}

}  // namespace zumi
