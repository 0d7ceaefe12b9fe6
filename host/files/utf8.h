#pragma once

#include <string_view>

namespace zumi {

// Strict UTF-8: rejects overlong forms, UTF-16 surrogates (U+D800..U+DFFF),
// code points above U+10FFFF and truncated or stray continuation bytes.
bool isValidUtf8(std::string_view bytes);

}  // namespace zumi
