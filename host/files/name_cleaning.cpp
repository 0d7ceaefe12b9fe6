#include "files/name_cleaning.h"

namespace zumi {

namespace {

// Explicit ranges rather than std::isalnum: the result must not depend on the locale.
bool isKeptCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_';
}

}  // namespace

std::optional<std::string> cleanBackupName(std::string_view raw) {
    std::string cleaned;
    cleaned.reserve(raw.size());
    // Bytes of multi-byte UTF-8 sequences are all >= 0x80, so non-ASCII letters vanish whole.
    for (char c : raw) {
        if (isKeptCharacter(c)) cleaned.push_back(c);
    }
    if (cleaned.empty() || cleaned.front() == '.') return std::nullopt;
    return cleaned;
}

}  // namespace zumi
