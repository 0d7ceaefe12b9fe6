#pragma once
// WebKit's sandbox for the web process: the page's scripts run without the owner's files,
// network or other processes. It needs bubblewrap and a kernel that lets a user make
// namespaces; where either is missing the program runs without it and says so.

#include <webkit2/webkit2.h>

#include "files/result.h"

namespace zumi::gtk {

// Turns the sandbox on when bubblewrap works here; otherwise fails with the message for the
// owner (the web view then runs as before).
Status enableSandbox(WebKitWebContext* context);

}  // namespace zumi::gtk
