#include "app/download_names.h"

namespace zumi {

std::string safeDownloadName(std::string_view suggested) {
    if (const auto slash = suggested.find_last_of("/\\"); slash != std::string_view::npos)
        suggested.remove_prefix(slash + 1);
    std::string clean;
    for (const unsigned char c : suggested)
        if (c >= 0x20 && c != 0x7f && c != ':') clean.push_back(static_cast<char>(c));
    const auto first = clean.find_first_not_of(". ");
    clean = first == std::string::npos ? std::string{} : clean.substr(first);
    return clean.empty() ? "descarga" : clean;
}

}  // namespace zumi
