/*
 * Turns a load request into the text of its answer. Arguments from a query are first rebuilt as
 * the JSON a command would carry, so readLoadRequest is the one place that judges both. Cuts found
 * by firstPartCuts, once put into the window, make recordsAnswer mark its answer as a first part;
 * restAnswer later starts from those same cuts. Both answers are filled by an AnswerWriter, whose
 * visitor receives the records as the database walks them, without building a JSON tree.
 */
#include "commands/load_answer.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "commands/arguments.h"
#include "records/json_text.h"

namespace zumi {

using json = nlohmann::json;
using namespace records;

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in one pass: "%2C" gives 2 * 16 + 12 = 44, a comma, and "%2541" gives "%41", not "A". A
// "%" without two hex digits after it is kept as written, and "+" stays a plus.
std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The parts of a "a,b,c" list, empty ones left out.
std::vector<std::string_view> commaParts(std::string_view text) {
    // The parts are views into the given text, which must outlive them.
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const auto comma = text.find(',');
        if (!text.substr(0, comma).empty()) parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return parts;
}

// Writes one answer: the marks, then "v" and "t" as a visit of the records fills them.
class AnswerWriter {
public:
    // The visitor's functions hold this object's address, so a writer must stay where it was
    // built: a copied or moved one would still write into the first.
    explicit AnswerWriter(bool separate) : separate_(separate) {
        visitor_.value = [this](std::string_view key, Kind kind, std::string_view text) {
            // This text goes in raw, so it must be valid JSON by itself: one broken value under
            // "v" would make the whole answer unreadable. Under "t" it is quoted and can only
            // spoil its own key.
            if (kind == Kind::Json && !separate_) {
                member(values_, key);
                values_ += text;
            } else {
                member(texts_, key);
                appendJsonString(texts_, text);
            }
        };
        visitor_.listBegin = [this](std::string_view key) {
            // Chosen once per list; the item and end functions write to the same place, so they
            // must follow a begin.
            listOut_ = separate_ ? &texts_ : &values_;
            member(*listOut_, key);
            *listOut_ += separate_ ? "\"[" : "[";
        };
        visitor_.listItem = [this](std::string_view item, bool first) {
            if (!first) listOut_->push_back(',');
            // With separate texts the list is one JSON string, its quotes written at begin and
            // end, so items are escaped without quotes of their own. Items 1 and "a" come out as
            // "[1,\"a\"]".
            if (separate_) appendJsonStringBody(*listOut_, item);
            else *listOut_ += item;
        };
        visitor_.listEnd = [this] { *listOut_ += separate_ ? "]\"" : "]"; };
    }

    const EntryVisitor& visitor() const { return visitor_; }

    // `head` is the answer's members before "aviso", each followed by a comma.
    std::string finish(std::string_view head, const LoadMarks& marks) {
        std::string out;
        // Reserved in one go so that appending tens of megabytes does not regrow and copy the
        // text; the notice counts double to leave room for escapes.
        out.reserve(head.size() + values_.size() + texts_.size() + marks.notice.size() * 2 + 64);
        out += '{';
        out += head;
        if (marks.replaced) out += R"("reemplazado":true,)";
        out += R"("aviso":)";
        if (marks.notice.empty()) out += "null";
        else appendJsonString(out, marks.notice);
        out += R"(,"v":{)";
        out += values_;
        // This empties the writer, so finish can be called only once.
        values_ = std::string();  // a history of years is tens of megabytes: free it early
        out += R"(},"t":{)";
        out += texts_;
        out += "}}";
        return out;
    }

private:
    // An empty buffer means the first member, which is why the buffers hold no opening brace:
    // finish adds it.
    static void member(std::string& out, std::string_view key) {
        if (!out.empty()) out.push_back(',');
        appendJsonString(out, key);
        out.push_back(':');
    }

    bool separate_;
    std::string values_, texts_;
    std::string* listOut_ = nullptr;
    EntryVisitor visitor_;
};

}  // namespace

LoadRequest readLoadRequest(const json& args) {
    LoadRequest request;
    const auto separate = args.find("separado");
    request.separate = separate != args.end() && separate->is_boolean() && separate->get<bool>();
    // A window that cannot be read is no window: everything is loaded.
    const auto asked = args.find("ventana");
    // Returning here still keeps the `separado` already read.
    if (asked == args.end() || !asked->is_object()) return request;
    const auto from = asked->find("desde");
    const auto keys = asked->find("claves");
    if (from == asked->end() || !readMoment(*from) || keys == asked->end() || !keys->is_array()) return request;
    ListWindow window{*readMoment(*from), {}, {}};
    for (const json& key : *keys)
        if (key.is_string()) window.keys.push_back(key.get<std::string>());
    if (const auto first = asked->find("primero"); first != asked->end()) request.first = readMoment(*first);
    // An empty `cortes` asks for no rest. Cuts must be texts: {"a": "12"} is read, while {"a": 12}
    // counts as unreadable.
    if (const auto cuts = asked->find("cortes"); cuts != asked->end() && cuts->is_object() && !cuts->empty()) {
        bool readable = true;
        for (const auto& [key, cut] : cuts->items()) {
            const std::optional<std::int64_t> at = cut.is_string() ? readCut(cut.get_ref<const std::string&>()) : std::nullopt;
            if (!at) readable = false;
            else window.cuts.emplace_back(key, *at);
        }
        // A rest asked with a cut that cannot be read would join the wrong elements: the
        // whole window is answered instead.
        if (readable) request.rest = true;
        else window.cuts.clear();
    }
    request.window = std::move(window);
    return request;
}

json loadArgumentsFromQuery(std::string_view query) {
    json args = json::object();
    std::optional<double> from, first;
    json keys = json::array();
    json cuts = json::object();
    while (!query.empty()) {
        const auto end = query.find('&');
        const std::string_view part = query.substr(0, end);
        const auto eq = part.find('=');
        const std::string_view name = part.substr(0, eq);
        // Decoded only after the split at "&" and "=", so an encoded "%26" inside a key does not
        // end the value.
        const std::string value = eq == std::string_view::npos ? std::string() : percentDecoded(part.substr(eq + 1));
        if (name == "separado") {
            args["separado"] = value == "1";
        } else if (name == "desde" || name == "primero") {
            double ms = 0;
            const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
            // The number must use up the whole value: "12x" leaves the moment absent instead of
            // reading as 12.
            if (ec == std::errc() && p == value.data() + value.size() && std::isfinite(ms))
                (name == "desde" ? from : first) = ms;
        } else if (name == "claves") {
            for (const std::string_view key : commaParts(value)) keys.push_back(std::string(key));
        } else if (name == "cortes") {
            for (const std::string_view pair : commaParts(value)) {
                // Split at the last colon, as a key may hold colons itself: "a:b:12" is key "a:b"
                // with cut "12".
                const auto colon = pair.rfind(':');
                // Kept as written: readLoadRequest checks it.
                if (colon != std::string_view::npos)
                    cuts[std::string(pair.substr(0, colon))] = std::string(pair.substr(colon + 1));
                else
                    cuts[std::string(pair)] = "";
            }
        }
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    // Without a readable `desde` there is no window, and the other window parts are dropped with
    // it. `claves` is written even when empty, because readLoadRequest refuses a window that lacks
    // it.
    if (from) args["ventana"] = {{"desde", *from}, {"claves", keys}};
    if (from && first) args["ventana"]["primero"] = *first;
    if (from && !cuts.empty()) args["ventana"]["cortes"] = cuts;
    return args;
}

Result<std::optional<std::vector<std::pair<std::string, ListCut>>>> firstPartCuts(RecordsDb& db,
                                                                                  const ListWindow& window,
                                                                                  double first) {
    using Cuts = std::vector<std::pair<std::string, ListCut>>;
    // With `first` at or before the window's start, nothing lies before it to put off.
    if (!(first > window.from)) return std::optional<Cuts>();
    std::int64_t before = 0;
    for (const std::string& key : window.keys) {
        const Result<std::int64_t> count = db.countRange(key, window.from, first);
        if (!count) return fail(count.error());
        before += *count;
    }
    // The count is the sum over the window's lists: 3000 and 2000 reach the limit of 5000
    // together, though neither does alone.
    if (before < kPartialLoadFrom) return std::optional<Cuts>();
    Cuts cuts;
    for (const std::string& key : window.keys) {
        Result<std::optional<ListCut>> cut = db.firstPartCut(key, window.from, first);
        if (!cut) return fail(cut.error());
        // A list without a cut is left out of the cuts, so the rest request will not visit it.
        if (*cut) cuts.emplace_back(key, **cut);
    }
    if (cuts.empty()) return std::optional<Cuts>();
    return std::optional<Cuts>(std::move(cuts));
}

Result<std::string> recordsAnswer(RecordsDb& db, bool separate, const ListWindow* window, const LoadMarks& marks) {
    AnswerWriter writer(separate);
    // A failed visit drops what was written so far; only the error is returned.
    if (const Status read = db.visit(writer.visitor(), window); !read) return fail(read.error());
    // Each member of the head ends in a comma, since finish always writes "aviso" after it.
    std::string head = R"("migrado":)";
    head += db.migrated() ? "true," : "false,";
    if (window && !window->cuts.empty()) {
        head += R"("parcial":true,"cortes":{)";
        for (std::size_t i = 0; i < window->cuts.size(); ++i) {
            if (i) head.push_back(',');
            appendJsonString(head, window->cuts[i].first);
            head.push_back(':');
            appendJsonString(head, std::to_string(window->cuts[i].second));
        }
        head += "},";
    }
    return writer.finish(head, marks);
}

// Visits only the lists that have a cut, in the order of the cuts, each from its own cut on.
Result<std::string> restAnswer(RecordsDb& db, bool separate, const ListWindow& window, const LoadMarks& marks) {
    AnswerWriter writer(separate);
    for (const auto& [key, cut] : window.cuts)
        if (const Status read = db.visitRest(key, window.from, cut, writer.visitor()); !read) return fail(read.error());
    return writer.finish(R"("resto":true,)", marks);
}

std::string failedAnswer(const std::string& why) {
    // An error text may hold bytes that are not UTF-8; replacing them keeps dump from throwing.
    return json{{"fallo", why}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace zumi
