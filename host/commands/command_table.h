#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "commands/arguments.h"
#include "files/bridge_answer.h"
#include "files/result.h"

namespace zumi {

// One command of the bridge: its arguments in, its answer out. Must not throw for bad
// arguments: it reads them through `Arguments`, which refuses what is not of their shape.
using CommandHandler = std::function<BridgeAnswer(const Arguments& args)>;

// The commands the bridge knows, by name.
class CommandTable {
public:
    // Refuses a name already taken: with two handlers for one name, which one runs would
    // depend on the order they were added in.
    [[nodiscard]] Status add(std::string name, CommandHandler handler);
    // nullptr for a name not added.
    const CommandHandler* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, CommandHandler, std::less<>> handlers_;
};

}  // namespace zumi
