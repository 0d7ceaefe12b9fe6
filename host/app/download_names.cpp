#include "app/download_names.h"

#include <system_error>

namespace zumi {
namespace fs = std::filesystem;

namespace {

// An ending this long is not taken for an extension worth keeping.
constexpr std::size_t kMaxExtensionBytes = 16;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest prefix of text of at most maxBytes that does not end inside a UTF-8 sequence.
std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    while (cut > 0 && isContinuationByte(text[cut])) --cut;
    return text.substr(0, cut);
}

std::string cutToSafeLength(const std::string& name) {
    if (name.size() <= kMaxDownloadNameBytes) return name;
    std::string_view stem = name;
    std::string_view extension;
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0 &&
                                                 name.size() - dot <= kMaxExtensionBytes) {
        stem = stem.substr(0, dot);
        extension = std::string_view(name).substr(dot);
    }
    std::string cut(utf8Prefix(stem, kMaxDownloadNameBytes - extension.size()));
    cut += extension;
    return cut;
}

}  // namespace

std::string safeDownloadName(std::string_view suggested) {
    if (const auto slash = suggested.find_last_of("/\\"); slash != std::string_view::npos)
        suggested.remove_prefix(slash + 1);
    std::string clean;
    for (const unsigned char c : suggested)
        if (c >= 0x20 && c != 0x7f && c != ':') clean.push_back(static_cast<char>(c));
    const auto first = clean.find_first_not_of(". ");
    clean = first == std::string::npos ? std::string{} : clean.substr(first);
    return clean.empty() ? "descarga" : cutToSafeLength(clean);
}

std::optional<fs::path> freeDownloadPath(const fs::path& folder, const std::string& name) {
    constexpr int kMaxAttempts = 10000;
    fs::path candidate = folder / name;
    const std::string stem = candidate.stem().string();
    const std::string extension = candidate.extension().string();
    for (int n = 1; n <= kMaxAttempts; ++n) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(candidate, ec);
        // A missing entry is the one case that is no error; anything else (a name the file
        // system refuses, a folder that cannot be searched) ends the search.
        if (status.type() == fs::file_type::not_found) return candidate;
        if (ec) return std::nullopt;
        candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
    }
    return std::nullopt;
}

}  // namespace zumi
