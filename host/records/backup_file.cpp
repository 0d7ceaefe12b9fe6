#include "records/backup_file.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "files/disk_names.h"
#include "files/file_ops.h"
#include "records/json_text.h"

namespace zumi::records {

namespace {

using json = nlohmann::json;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the JSON number at the start of `text`, or 0 when none is there.
std::size_t jsonNumberLength(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i > from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    if (i < text.size() && text[i] == '0') ++i;
    else if (!digits()) return 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return 0;
    }
    return i;
}

// The text with every number outside strings written as 0. A restore takes only texts, and
// a number beyond the range of a double (1e400: JSON all the same) would make the reader
// refuse the whole file. Anything that is not a number is left for the reader to judge.
std::string numbersAsZero(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out.push_back(c);
            if (c == '\\' && i + 1 < text.size()) out.push_back(text[++i]);
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '-' || isDigit(c)) {
            if (const std::size_t length = jsonNumberLength(text.substr(i))) {
                out.push_back('0');
                i += length - 1;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::int64_t backupWrittenAt(std::string_view text) {
    struct Reader : nlohmann::json_sax<nlohmann::json> {
        int depth = 0;
        bool atTs = false;
        std::int64_t ts = 0;
        // Stops the reading once the stamp is found: it stands before the records.
        bool take(std::int64_t v) {
            if (atTs && depth == 1) {
                ts = v;
                return false;
            }
            return true;
        }
        bool null() override { return take(ts); }
        bool boolean(bool) override { return take(ts); }
        bool number_integer(number_integer_t v) override { return take(v); }
        bool number_unsigned(number_unsigned_t v) override {
            return take(v > static_cast<number_unsigned_t>(INT64_MAX) ? ts : static_cast<std::int64_t>(v));
        }
        bool number_float(number_float_t v, const string_t&) override {
            return take(std::isfinite(v) && std::abs(v) < 9e15 ? static_cast<std::int64_t>(v) : ts);
        }
        bool string(string_t&) override { return take(ts); }
        bool binary(binary_t&) override { return take(ts); }
        bool start_object(std::size_t) override { return open(); }
        bool key(string_t& k) override {
            atTs = depth == 1 && k == "ts";
            return true;
        }
        bool end_object() override { return close(); }
        bool start_array(std::size_t) override { return open(); }
        bool end_array() override { return close(); }
        bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
        bool open() {
            atTs = false;
            ++depth;
            return true;
        }
        bool close() {
            --depth;
            return true;
        }
    } reader;
    nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, /*strict=*/false);
    return reader.ts;
}

Result<std::string> readBackupFile(const std::filesystem::path& path) {
    // Only a regular file: a link named like a backup is never followed.
    return files::readRegularFile(path);
}

std::optional<TextOverrides> restorableEntries(const std::string& backupText) {
    const json parsed = json::parse(numbersAsZero(backupText), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) return std::nullopt;
    TextOverrides out;
    const auto data = parsed.find("data");
    if (data == parsed.end() || !data->is_object()) return out;
    for (const auto& [key, value] : data->items()) {
        if (!std::string_view(key).starts_with(kRecordPrefix) || !value.is_string()) continue;
        // One record nested past the limit makes the file unreadable: restoring the rest
        // would leave that record behind without saying so.
        if (nestedTooDeep(value.get_ref<const std::string&>())) return std::nullopt;
        out.emplace_back(key, value.get<std::string>());
    }
    return out;
}

}  // namespace zumi::records
