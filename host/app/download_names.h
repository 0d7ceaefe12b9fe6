#pragma once
#include <string>
#include <string_view>

namespace zumi {

// The name under which a page download is offered or saved: the last component of the
// page's suggested name, without control characters, colons or leading dots and spaces;
// "descarga" when nothing usable is left. The page never chooses the folder.
std::string safeDownloadName(std::string_view suggested);

}  // namespace zumi
