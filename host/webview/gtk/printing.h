#pragma once
#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>

namespace zumi::gtk {

// window.print() opens the system print dialog; the operation runs to its end before the
// page's "afterprint" fires, and a cancelled or failed print ends like a finished one.
// With pdfFolder (test build) the page is printed without a dialog to print-N.pdf there.
void handlePrinting(WebKitWebView* view, GtkWindow* parent, WebKitUserContentManager* content,
                    const std::optional<std::filesystem::path>& pdfFolder);

}  // namespace zumi::gtk
