#include "files/name_cleaning.h"

namespace zumi {

namespace {

// Explicit ranges rather than std::isalnum: the result must not depend on the locale.
bool isKeptCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_';
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// Windows opens the device for these names in any folder, whatever follows the first dot.
bool isDeviceName(std::string_view name) {
    const std::string_view base = name.substr(0, name.find('.'));
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL"})
        if (sameLetters(base, device)) return true;
    if (base.size() == 4 && base[3] >= '0' && base[3] <= '9')
        return sameLetters(base.substr(0, 3), "COM") || sameLetters(base.substr(0, 3), "LPT");
    return false;
}

}  // namespace

Result<std::string> cleanBackupName(std::string_view raw) {
    std::string cleaned;
    cleaned.reserve(raw.size());
    // Bytes of multi-byte UTF-8 sequences are all >= 0x80, so non-ASCII letters vanish whole.
    for (char c : raw) {
        if (isKeptCharacter(c)) cleaned.push_back(c);
    }
    if (cleaned.empty() || cleaned.front() == '.' || isDeviceName(cleaned)) return fail(std::string(kInvalidBackupName));
    return cleaned;
}

}  // namespace zumi
