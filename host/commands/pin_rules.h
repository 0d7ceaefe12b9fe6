#pragma once
// The host's two rules about the owner PIN it never reads: a plain PIN kept by older versions,
// and the page's stored digest of one.

#include <string_view>

namespace zumi {

// A PIN of 4 to 6 digits, as older versions kept it in clear.
bool isPlainPin(std::string_view text);

// The page's stored form of a PIN: "pbkdf2-sha256$<iterations>$<salt>$<hash>" (checked in full
// by the page, which made it).
bool isPinDigest(std::string_view text);

}  // namespace zumi
