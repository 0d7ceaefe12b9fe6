#pragma once
// Numbers that must count (receipts, returns, deposits), given by the records in the
// transaction that stores the element they name. The page marks a new list element with a
// top-level member "numerar" naming a series ("venta"); the records replace that member with
// "nro" (the next whole number of the series) and "serie" (its name), so any copy of the
// element (a backup, an export, another computer's records) still says which count it took
// part in. A series never goes back: its counter is raised by every numbered element stored,
// and nothing lowers it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zumi::records {

// The longest series name; names are lower-case ASCII letters, digits and "_", starting with
// a letter.
inline constexpr std::size_t kMaxSeriesName = 32;

bool isSeriesName(std::string_view name);

// What a list element asks of the numbering.
struct NumberRequest {
    enum class Kind {
        None,      // no mark: stored as it is
        Invalid,   // a mark that names no series, or more than one mark
        Number,    // give it the next number of `series`
        Keep,      // marked, but it already holds a number: only the mark goes
    };
    Kind kind = Kind::None;
    std::string series;
};

// Reads the mark of an element (valid JSON text).
NumberRequest numberRequest(std::string_view element);

// The element without its mark; with `number`, "nro" and "serie" added as its last members.
// `element` must carry a mark that numberRequest read as Number or Keep.
std::string numbered(std::string_view element, const NumberRequest& request, std::optional<std::int64_t> number);

// The series and number an element already holds ("serie" a series name, "nro" a whole
// number above 0), or nullopt.
struct HeldNumber {
    std::string series;
    std::int64_t number = 0;
};
std::optional<HeldNumber> heldNumber(std::string_view element);

}  // namespace zumi::records
