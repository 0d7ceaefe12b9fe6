/*
 * Judges a PIN text by shape alone: ASCII digits and length, or a fixed prefix and a size limit.
 */
#include "commands/pin_rules.h"

namespace zumi {

bool isPlainPin(std::string_view text) {
    if (text.size() < 4 || text.size() > 6) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isPinDigest(std::string_view text) { return text.starts_with("pbkdf2-sha256$") && text.size() <= 1024; }

}  // namespace zumi
