#pragma once
// Variables of the environment that reach into the web view from outside the program: one
// opens the page to anyone on the machine through WebKit's remote inspector, one replaces
// the embedded page with files from disk, one turns the web process's sandbox off. The
// shipped program reads none of them.

#include <array>
#include <string_view>

namespace zumi {

inline constexpr std::array<std::string_view, 5> kUnsafeEnvironment = {
    "WEBKIT_INSPECTOR_SERVER",
    "WEBKIT_INSPECTOR_HTTP_SERVER",
    "WEBKIT_INSPECTOR_PIPE",
    "G_RESOURCE_OVERLAYS",
    "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS",
};

// Removes every variable of kUnsafeEnvironment from this process (and the ones it starts).
void clearUnsafeEnvironment();

}  // namespace zumi
