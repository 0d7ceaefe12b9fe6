#pragma once
#include <webkit2/webkit2.h>

namespace zumi::gtk {

// Serves the embedded page (compiled-in GResource) under the application's own scheme, as
// a secure, CORS-enabled origin, with the page's content-security policy.
void registerPageScheme(WebKitWebContext* context);

}  // namespace zumi::gtk
