#pragma once
// Shared by the fuzz suites: how many runs (small in `make test`, many when ZUMI_FAULTS is
// "long", as `make faults` sets it), a seeded generator so that a failure can be repeated,
// and the line of figures each campaign appends to ZUMI_FAULT_REPORT when it names a file.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zumi::testing {

inline bool longFuzz() {
    const char* mode = std::getenv("ZUMI_FAULTS");
    return mode && std::string_view(mode) == "long";
}

inline int fuzzRuns(int shortCount, int longCount) { return longFuzz() ? longCount : shortCount; }

inline void reportFuzz(std::string_view fault, int runs, int failures, std::string_view extra = "") {
    const char* file = std::getenv("ZUMI_FAULT_REPORT");
    if (!file || !*file) return;
    std::ofstream out(file, std::ios::app);
    out << nlohmann::json{{"fault", fault}, {"runs", runs}, {"failures", failures}, {"extra", extra}}.dump() << '\n';
}

// A seeded source of the choices a campaign makes.
class Chance {
public:
    explicit Chance(std::uint32_t seed) : engine_(seed) {}
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_); }
    bool oneIn(std::size_t n) { return below(n) == 0; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) { return items[below(N)]; }
    std::string bytes(std::size_t maxLength) {
        std::string out(below(maxLength + 1), '\0');
        for (char& c : out) c = static_cast<char>(below(256));
        return out;
    }

private:
    std::mt19937 engine_;
};

}  // namespace zumi::testing
