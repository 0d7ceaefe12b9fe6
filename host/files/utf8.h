#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zumi {

// Strict UTF-8: rejects overlong forms, UTF-16 surrogates (U+D800..U+DFFF),
// code points above U+10FFFF and truncated or stray continuation bytes.
bool isValidUtf8(std::string_view bytes);

// Appends the code point `cp` (at most U+10FFFF, no surrogate) as UTF-8.
void appendUtf8(std::string& out, std::uint32_t cp);

}  // namespace zumi
