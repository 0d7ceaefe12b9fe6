#include <algorithm>
#include <charconv>
#include <limits>

#include "records/json_text.h"
#include "records/numbering.h"
#include "records/records_db.h"
#include "records/sqlite_handle.h"
#include "records/statements.h"

// The numbers that count: each series' last number, kept in `meta` and raised within the
// transaction of the change that gives or brings in a number (records/numbering.h reads and
// writes the marks in the elements).

namespace zumi::records {

namespace {

constexpr std::string_view kCounterPrefix = "nro:";

std::string counterName(std::string_view series) { return std::string(kCounterPrefix).append(series); }

std::optional<std::int64_t> counterValue(std::string_view text) {
    std::int64_t n = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

}  // namespace

// The counter of a series as this transaction sees it, read from the file the first time.
// A stored counter that cannot be read (a file changed by hand) is worked out again from the
// numbered elements, so it never starts over below a number already given.
Result<std::int64_t*> RecordsDb::counter(const std::string& series) {
    if (auto found = counters_.find(series); found != counters_.end()) return &found->second;
    std::int64_t last = 0;
    std::optional<std::string> stored;
    {
        Using meta(*sql_, Sql::ReadMeta);
        meta->bind(1, counterName(series));
        const Statement::Step step = meta->step();
        if (step == Statement::Step::Row) stored = std::string(meta->text(0));
        else if (step == Statement::Step::Error) return meta.failure();
    }
    if (stored && counterValue(*stored)) {
        last = *counterValue(*stored);
    } else if (stored) {
        Statement all(*db_, "SELECT text FROM items");
        if (!all.prepared()) return fail(db_->lastError());
        Statement::Step step;
        while ((step = all.step()) == Statement::Step::Row)
            if (auto held = heldNumber(all.text(0)); held && held->series == series) last = std::max(last, held->number);
        if (step != Statement::Step::Done) return fail(db_->lastError());
    }
    return &counters_.emplace(series, last).first->second;
}

Status RecordsDb::raiseCounter(const std::string& series, std::int64_t number) {
    Result<std::int64_t*> last = counter(series);
    if (!last) return fail(last.error());
    **last = std::max(**last, number);
    return done();
}

Status RecordsDb::saveCounters() {
    for (const auto& [series, last] : counters_) {
        Using meta(*sql_, Sql::WriteMeta);
        meta->bind(1, counterName(series)).bind(2, std::to_string(last));
        if (Status saved = meta.run(); !saved) return saved;
    }
    return done();
}

Result<std::optional<StoreOp>> RecordsDb::numberElements(const StoreOp& op, std::size_t index,
                                                         std::vector<GivenNumber>* given) {
    const std::optional<StoreOp> unmarked;
    if (op.type != StoreOp::Type::List && op.type != StoreOp::Type::Splice && op.type != StoreOp::Type::Set)
        return unmarked;
    // A list sent whole as one JSON text is numbered element by element too.
    std::vector<std::string_view> elements;
    if (op.type == StoreOp::Type::Set) {
        auto items = arrayElements(op.text);
        if (!items) return unmarked;
        elements = std::move(*items);
    } else {
        elements.assign(op.items.begin(), op.items.end());
    }
    std::vector<NumberRequest> requests(elements.size());
    bool any = false;
    for (std::size_t j = 0; j < elements.size(); ++j) {
        requests[j] = numberRequest(elements[j]);
        if (requests[j].kind == NumberRequest::Kind::Invalid) return fail("marca de número inválida");
        any = any || requests[j].kind != NumberRequest::Kind::None;
    }
    if (!any) return unmarked;
    // Numbered elements stored by the same change count first: a new number is above them all.
    for (std::size_t j = 0; j < elements.size(); ++j)
        if (requests[j].kind == NumberRequest::Kind::None)
            if (auto held = heldNumber(elements[j]))
                if (Status raised = raiseCounter(held->series, held->number); !raised) return fail(raised.error());
    std::vector<std::optional<std::string>> rewritten(elements.size());
    for (std::size_t j = 0; j < elements.size(); ++j) {
        const NumberRequest& request = requests[j];
        if (request.kind == NumberRequest::Kind::None) continue;
        std::optional<std::int64_t> number;
        if (request.kind == NumberRequest::Kind::Number) {
            Result<std::int64_t*> last = counter(request.series);
            if (!last) return fail(last.error());
            if (**last == std::numeric_limits<std::int64_t>::max()) return fail("no quedan números en la serie");
            number = ++**last;
            if (given) given->push_back({index, j, request.series, *number});
        }
        rewritten[j] = numbered(elements[j], request, number);
    }
    StoreOp out = op;
    if (op.type == StoreOp::Type::Set) {
        std::string text = "[";
        for (std::size_t j = 0; j < elements.size(); ++j) {
            if (j) text.push_back(',');
            text.append(rewritten[j] ? std::string_view(*rewritten[j]) : elements[j]);
        }
        text.push_back(']');
        out.text = std::move(text);
    } else {
        for (std::size_t j = 0; j < elements.size(); ++j)
            if (rewritten[j]) out.items[j] = std::move(*rewritten[j]);
    }
    return std::optional<StoreOp>(std::move(out));
}

Result<std::int64_t> RecordsDb::lastNumber(const std::string& series) {
    Using meta(*sql_, Sql::ReadMeta);
    meta->bind(1, counterName(series));
    const Statement::Step step = meta->step();
    if (step == Statement::Step::Done) return std::int64_t{0};
    if (step != Statement::Step::Row) return meta.failure();
    const auto value = counterValue(meta->text(0));
    if (!value) return fail("contador ilegible");
    return *value;
}

}  // namespace zumi::records
