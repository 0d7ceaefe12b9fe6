/*
 * Keeps the handlers in a map ordered by name, which can be searched with a string view without
 * building a string.
 */
#include "commands/command_table.h"

#include <utility>

namespace zumi {

Status CommandTable::add(std::string name, CommandHandler handler) {
    // Checked first because emplace would silently keep the earlier handler.
    if (handlers_.contains(name)) return fail("comando repetido: " + name);
    handlers_.emplace(std::move(name), std::move(handler));
    return done();
}

// The pointer leads into the map and stays good when other commands are added.
const CommandHandler* CommandTable::find(std::string_view name) const {
    const auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : &found->second;
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : handlers_) out.push_back(name);
    return out;
}

}  // namespace zumi
