#pragma once
#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>

namespace zumi::gtk {

// A page download goes through a save dialog that starts in the user's Downloads folder
// with the suggested name, made safe and cut to a safe length, and asks before replacing a file. With folder (test build) it is
// saved there under the suggested name, never over an existing file.
void handleDownloads(WebKitWebContext* context, GtkWindow* parent,
                     const std::optional<std::filesystem::path>& folder);

}  // namespace zumi::gtk
