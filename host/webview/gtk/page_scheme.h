#pragma once

#include <chrono>
#include <webkit2/webkit2.h>

#include "webview/web_shell.h"

namespace zumi::gtk {

// Serves the embedded page (compiled-in GResource) under the application's own scheme, as
// a secure, CORS-enabled origin, with the page's content-security policy; and the page's
// records at "registros" from `records`.
// With `restDelay`, the rest of a first part is answered that much later (test build).
void registerPageScheme(WebKitWebContext* context, const RecordsSource& records,
                        std::chrono::milliseconds restDelay = std::chrono::milliseconds(0));

}  // namespace zumi::gtk
