#pragma once
// JSON texts as the page writes them. The host never re-encodes a record: a list is kept as
// the exact texts of its elements, and a backup quotes each stored text the way the page's
// JSON.stringify would, so a backup made here is byte for byte the one the page would make.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumi::records {

// Appends `text` (valid UTF-8) as a quoted JSON string, escaped exactly as JavaScript's
// JSON.stringify escapes a string.
void appendJsonString(std::string& out, std::string_view text);
// The same without the surrounding quotes, for a string written piece by piece.
void appendJsonStringBody(std::string& out, std::string_view text);

// True when `text` is one complete JSON value.
bool isJson(std::string_view text);

// The deepest nesting of arrays and objects any record may have. No record of this program
// comes near it; a far deeper one (a crafted file) could be read by the page but never
// written back, which would stop all saving.
inline constexpr int kMaxNesting = 1000;

// True when the arrays and objects of `text` (read as JSON, brackets inside strings not
// counted) nest deeper than kMaxNesting.
bool nestedTooDeep(std::string_view text);

// Makes a text from the page's JSON.stringify acceptable as JSON here too: a lone UTF-16
// surrogate (a text cut inside an emoji) is escaped by JavaScript as \udXXX, which strict
// JSON refuses; it becomes \ufffd, the replacement character, in place. Answers whether
// the text is then one complete JSON value.
bool normalizeJson(std::string& text);

// The elements of a JSON array text, each as its own text (surrounding blanks trimmed), in
// order; nullopt when `text` is not a valid JSON array. Joining them with "," inside "[" "]"
// gives back the array.
std::optional<std::vector<std::string_view>> arrayElements(std::string_view text);

// The `ts` of a list element: the last top-level member named "ts" of a JSON object text,
// when it is a finite number. nullopt for any other text, and for a `ts` that is missing,
// not a number or beyond the range of a double. `text` must be valid JSON.
std::optional<double> elementTs(std::string_view text);

// One top-level member of a JSON object text: its name as written (quotes included), and
// where it stands: the name from `nameBegin`, the value in [valueBegin, valueEnd).
struct TopMember {
    std::string_view name;
    std::size_t nameBegin = 0, valueBegin = 0, valueEnd = 0;
};

// The top-level members of a JSON object text, in order; nullopt for any other value.
// `text` must be valid JSON.
std::optional<std::vector<TopMember>> topMembers(std::string_view text);

// Whether a member's name token (quotes included) stands for `name`, however it is escaped.
bool memberNamed(std::string_view token, std::string_view name);

// Appends the JSON value `text` (valid JSON) as JavaScript's JSON.stringify(JSON.parse(text),
// null, 1) would write it at nesting `depth`: one member or element per line, one space of
// indentation per level, strings escaped again as JavaScript escapes them, members of an
// object in JavaScript's order (array-index names first, ascending; a repeated name keeps
// its first place and its last value). Numbers are copied as they are written.
void appendIndentedJson(std::string& out, std::string_view text, int depth);

}  // namespace zumi::records
