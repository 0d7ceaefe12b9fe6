#pragma once
// Names are UTF-8 inside the program and UTF-16 at every Windows call. Plain C++, so the
// conversions are tested on every platform.

#include <optional>
#include <string>
#include <string_view>

namespace zumi::files {

// UTF-8 to UTF-16; a byte that is not UTF-8 becomes U+FFFD (never a cut name).
std::wstring widen(std::string_view utf8);
// UTF-16 to UTF-8; nullopt for a lone surrogate, which no UTF-8 name can hold.
std::optional<std::string> narrow(std::wstring_view utf16);

}  // namespace zumi::files
