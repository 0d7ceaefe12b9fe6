#pragma once
#include <webkit2/webkit2.h>

namespace zumi::gtk {

// Keeps the view on its own origin. A request for a new window opens an https address in
// the system's browser; every other address (file: above all) is refused.
void guardNavigation(WebKitWebView* view, GtkWindow* parent);

}  // namespace zumi::gtk
