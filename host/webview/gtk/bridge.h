#pragma once
#include "webview/web_shell.h"

#include <webkit2/webkit2.h>

namespace zumi::gtk {

// Installs the page's bridge global `__ZUMI__` with `invoke(cmd, args)` → Promise.
// Requests are answered synchronously on the main thread, one at a time, in arrival
// order, and only while the view shows our own origin.
void installBridge(WebKitUserContentManager* manager, WebKitWebView* view,
                   const BridgeHandler& handler);

}  // namespace zumi::gtk
