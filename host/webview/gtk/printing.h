#pragma once
#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>

namespace zumi::gtk {

// window.print() opens the system print dialog; with pdfFolder (test build) the page is
// printed without a dialog to print-N.pdf files there. Either way the operation runs to
// its end before the page's "afterprint" fires, and a cancelled or failed print ends the
// same way as a finished one.
void handlePrinting(WebKitWebView* view, GtkWindow* parent,
                    const std::optional<std::filesystem::path>& pdfFolder);

}  // namespace zumi::gtk
