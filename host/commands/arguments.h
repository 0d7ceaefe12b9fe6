#pragma once
// Readers of the values the page's commands carry, each checked: a value of the wrong shape
// reads as nothing.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zumi {

// A moment in milliseconds: any finite JSON number.
inline std::optional<double> readMoment(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double ms = value.get<double>();
    return std::isfinite(ms) ? std::optional(ms) : std::nullopt;
}

// A list's cut as the page carries it back: the decimal text the host gave (a position may
// not fit a JavaScript number).
inline std::optional<std::int64_t> readCut(std::string_view text) {
    std::int64_t cut = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), cut);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return cut;
}

}  // namespace zumi
