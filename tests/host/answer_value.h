#pragma once
// The value a bridge answer carries, as the page would read it.

#include <nlohmann/json.hpp>

#include "files/bridge_answer.h"

namespace zumi::testing {

inline nlohmann::json valueOf(const BridgeAnswer& answer) {
    if (!answer.ok) return nullptr;
    if (answer.isText) return answer.body;
    return nlohmann::json::parse(answer.body);
}

}  // namespace zumi::testing
