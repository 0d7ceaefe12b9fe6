#pragma once
// SHA-256 of a text, for telling whether a shared month file is the one a restore point was
// written with. Integrity against damage and stray copies, not a secret.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zumi::records {

class Sha256 {
public:
    Sha256();
    void add(std::string_view bytes);
    std::array<std::uint8_t, 32> finish();

private:
    void block(const std::uint8_t* data);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

// The digest as 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace zumi::records
