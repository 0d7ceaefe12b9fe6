// Damaged restore points and month files through the host's restore: a point's file cut short
// or with bytes flipped, its text altered (cut at structural points, members of the wrong
// kind, digests, counts and places that disagree, records nested too deep), and its month
// files missing, cut, flipped, swapped, replaced by a link or a FIFO. A point the restore
// refuses leaves every record as it was, and when a month file is to blame the answer names
// it; a point it takes replaces exactly the records its text says.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "fuzz_campaign.h"
#include "host_stack_fixture.h"
#include "records/backup_maker.h"
#include "records/compressed_text.h"
#include "records/json_text.h"
#include "records/restore_points.h"

namespace zumi::records {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing::Chance;

// Milliseconds since the epoch at midnight UTC, each in a different month. The loop in SetUp adds
// at most 59 ms to them, so no sale drifts into a neighbouring month.
constexpr std::int64_t kOctober = 1791072000000;   // 2026-10-04
constexpr std::int64_t kNovember = 1793750400000;  // 2026-11-04
constexpr std::int64_t kDecember = 1796342400000;  // 2026-12-04

std::string sale(int id, std::int64_t ts) { return R"({"id":)" + std::to_string(id) + R"(,"ts":)" + std::to_string(ts) + "}"; }

// What the restore must answer to a damage. Taken also obliges the records to match
// `Damage::records` exactly; Refused obliges them to stay as they were.
enum class Expect { Refused, Taken };

// One damage already done on disk, with what the restore must make of it. The constructor is not
// explicit and defaults to a refusal, so randomDamage can return a bare `{"point text cut"}`.
struct Damage {
    Damage(std::string what, Expect expect = Expect::Refused, std::map<std::string, std::string> records = {},
           std::string blamed = {})
        : what(std::move(what)), expect(expect), records(std::move(records)), blamed(std::move(blamed)) {}
    std::string what;
    Expect expect;
    std::map<std::string, std::string> records;  // Taken: the records the point restores
    std::string blamed;                          // Refused: the month file the answer names
    // A flipped byte may land where zlib does not look (a header flag): the point may then
    // restore, exactly what it was written with.
    bool mayBeHarmless = false;
};

class BadRestorePointsFuzz : public testing::HostStackTest {
protected:
    // Makes the point from a first set of records, keeps its bytes, its month files and those
    // records in memory, and only then changes the store. The order matters: `original_` must be
    // read before the second apply and `current_` after it, or a restore that did nothing could
    // pass for a good one.
    void SetUp() override {
        HostStackTest::SetUp();
        // A fixed clock, later than every dated sale, so the point is made at the same moment on
        // every run.
        maker_ = std::make_unique<BackupMaker>(*db_, backups(), [] {
            return std::chrono::system_clock::from_time_t(1797412200);  // 2026-12-16
        });
        std::vector<std::string> sales;
        for (int i = 0; i < 60; ++i) {
            // The months take turns: places 0, 3, 6 are December, 1, 4, 7 November, 2, 5, 8
            // October, twenty of each. No month is a contiguous stretch of the list, so a restore
            // that merely joined the months end to end would give another order and fail the
            // comparison.
            const std::int64_t ts = i % 3 == 0 ? kDecember + i : i % 3 == 1 ? kNovember + i : kOctober + i;
            sales.push_back(sale(i, ts));
        }
        // An element with no `ts`, at the last place, 60: it belongs to no month and must still
        // come back where it was.
        sales.push_back(R"({"id":"sin fecha"})");
        // The pin's text is not JSON, which is why it goes in as Raw while the others are JSON
        // texts.
        ASSERT_TRUE(db_->apply({value("dulce_theme", "\"dark\""), list("dulce_ventas", sales),
                                 list("dulce_gastos", {sale(100, kOctober), sale(101, kNovember)}),
                                 value("dulce_pin", "pbkdf2-sha256$600000$c2Fs$aGFzaA==", StoreOp::Type::Raw)}));
        const Result<std::string> name = maker_->makeNamed();
        ASSERT_TRUE(name) << name.error();
        name_ = *name;
        point_ = readRaw(backupsFolder() / name_);
        original_ = texts(*db_);
        // Parsed once and never edited: the text damages work on a copy, so one run's change
        // cannot reach the next.
        text_ = json::parse(*expandText(point_, kMaxExpandedBytes));
        for (const auto& entry : fs::directory_iterator(months()))
            monthFiles_[entry.path().filename().string()] = readRaw(entry.path());
        // Also guards randomDamage, which draws one of these files and, for a swap, needs a second
        // one to exist.
        ASSERT_EQ(monthFiles_.size(), 4u);
        // The records the restore starts from, unlike the point's everywhere.
        ASSERT_TRUE(db_->apply({value("dulce_theme", "\"light\""), list("dulce_ventas", {sale(1, kDecember)}),
                                 value("dulce_otra", "1")}));
        current_ = texts(*db_);
    }
    // The maker was built on `*db_`, which the base fixture provides, so it goes first.
    void TearDown() override {
        maker_.reset();
        HostStackTest::TearDown();
    }

    fs::path months() const { return backupsFolder() / kMonthsFolderName; }

    // Everything back as the point was written.
    void putBack() {
        writeRaw(backupsFolder() / name_, point_);
        std::error_code ignored;
        // The whole folder goes, not just the files rewritten below. An earlier damage may have
        // left a link, a FIFO or a folder under a month file's name: writing to the link would
        // change its target, and opening the FIFO to write would wait for a reader. remove_all
        // deletes a link without following it.
        fs::remove_all(months(), ignored);
        fs::create_directories(months());
        for (const auto& [file, bytes] : monthFiles_) writeRaw(months() / file, bytes);
    }

    // The records a restore of `point` would leave: the current ones, the point's replacing.
    std::map<std::string, std::string> after(const std::map<std::string, std::string>& point) {
        // Starting from the current records keeps those the point does not know: `dulce_otra`
        // stays at 1, while `dulce_theme` goes from light back to dark.
        auto out = current_;
        for (const auto& [key, text] : point) out[key] = text;
        return out;
    }

    // Compresses the altered text afresh, so the file expands well and the restore has to judge
    // what the text says.
    void writePoint(const json& text) { writeRaw(backupsFolder() / name_, *compressText(text.dump())); }

    // Does one damage to the files on disk and returns what the restore must answer. It counts on
    // putBack having run just before, since it touches only the file it damages and takes the rest
    // to be whole.
    Damage randomDamage(Chance& chance) {
        // Drawn before the switch, so every damage uses up this draw, even those that leave the
        // month files alone.
        const std::string month = std::next(monthFiles_.begin(), static_cast<std::ptrdiff_t>(chance.below(monthFiles_.size())))->first;
        switch (chance.below(4)) {
            case 0: {  // the point's own bytes
                std::string bytes = point_;
                if (chance.oneIn(2)) {
                    // Shorter than the original by at least one byte, and possibly empty.
                    bytes.resize(chance.below(bytes.size()));
                    writeRaw(backupsFolder() / name_, bytes);
                    return {"point cut at " + std::to_string(bytes.size())};
                }
                const std::size_t at = chance.below(bytes.size());
                // The mask runs from 1 to 255, never 0, so the byte always changes.
                bytes[at] = static_cast<char>(bytes[at] ^ (1 + chance.below(255)));
                writeRaw(backupsFolder() / name_, bytes);
                Damage flipped("point byte " + std::to_string(at) + " flipped");
                flipped.mayBeHarmless = true;
                return flipped;
            }
            case 1: {  // the point's text, compressed again
                const std::string text = text_.dump();
                // Cuts start at 1 and the character at the cut is left out. Even the last cut, at
                // the closing brace, loses that brace, so the text is never empty and never a
                // whole object.
                std::vector<std::size_t> cuts;
                for (std::size_t i = 1; i < text.size(); ++i)
                    if (std::string_view("{}[],:\"").find(text[i]) != std::string_view::npos) cuts.push_back(i);
                writeRaw(backupsFolder() / name_, *compressText(text.substr(0, cuts[chance.below(cuts.size())])));
                return {"point text cut"};
            }
            case 2: {  // the point's text, whole but saying something else
                json copy = text_;
                json& ventas = *std::find_if(copy["data"].begin(), copy["data"].end(),
                                             [](const json& r) { return r[0] == "dulce_ventas"; });
                json& theme = *std::find_if(copy["data"].begin(), copy["data"].end(),
                                            [](const json& r) { return r[0] == "dulce_theme"; });
                // Cases 0 to 6 each break one thing and fall through to the shared write and
                // refusal after the switch. The others write the point themselves, because they
                // return their own description or expect it to be taken.
                switch (chance.below(10)) {
                    case 0: copy["ver"] = 1; break;
                    case 1: copy["meses"].erase(copy["meses"].begin()); break;
                    case 2: copy["meses"][0][3] = std::string(64, 'a'); break;
                    case 3: copy["meses"].push_back(copy["meses"][0]); break;
                    case 4: ventas[1] = ventas[1].get<std::int64_t>() + 1; break;
                    case 5: ventas[2].push_back(ventas[2][0]); break;  // a place twice
                    case 6: copy["meses"][0][2] = "zumi-mes-202601-0000000000000000.json.zz"; break;
                    case 7: {
                        // The brackets travel inside a string, so the point's own JSON stays
                        // shallow and only the record's text is too deep. `registros` is brought
                        // up to date below so that a wrong count cannot be the cause of the
                        // refusal.
                        copy["data"].push_back({"dulce_x", std::string(kMaxNesting + 1, '[') + std::string(kMaxNesting + 1, ']')});
                        copy["registros"] = copy["data"].size();
                        writePoint(copy);
                        return {"a record nested too deep"};
                    }
                    case 8: {
                        // The partner of the case above: exactly kMaxNesting levels must still be
                        // taken, which pins the limit from both sides.
                        const std::string deep = std::string(kMaxNesting, '[') + std::string(kMaxNesting, ']');
                        copy["data"].push_back({"dulce_x", deep});
                        copy["registros"] = copy["data"].size();
                        writePoint(copy);
                        auto records = original_;
                        records["dulce_x"] = deep;
                        return {"a record nested to the limit", Expect::Taken, after(records)};
                    }
                    default: {
                        // The value is JSON text held in a string, hence the inner quotes. The
                        // point stays consistent after this change, so it must be taken and the
                        // new value must arrive.
                        theme[1] = "\"otro\"";
                        writePoint(copy);
                        auto records = original_;
                        records["dulce_theme"] = "\"otro\"";
                        return {"another value", Expect::Taken, after(records)};
                    }
                }
                writePoint(copy);
                return {"point text altered"};
            }
            default: {  // a month file
                const fs::path file = months() / month;
                std::string bytes = monthFiles_[month];
                switch (chance.below(7)) {
                    case 0: fs::remove(file); return {"month file missing", Expect::Refused, {}, month};
                    case 6: {
                        // Whole and of its month, but not the elements the point was made with.
                        std::string text = *expandText(bytes, kMaxExpandedBytes);
                        // Elements sit in the month file as JSON strings, so their quotes are
                        // escaped. The pattern is 7 characters long, which puts the 9 right after
                        // the colon: an id of 2 becomes 92, and the text still parses.
                        const std::size_t at = text.find("\\\"id\\\":");
                        text.insert(at + 7, "9");
                        writeRaw(file, *compressText(text));
                        return {"month file altered", Expect::Refused, {}, month};
                    }
                    case 1: writeRaw(file, bytes.substr(0, chance.below(bytes.size()))); return {"month file cut", Expect::Refused, {}, month};
                    case 2: {
                        const std::size_t at = chance.below(bytes.size());
                        // Unlike a flip in the point's own file, this one gets no allowance for
                        // harmless bytes: any changed byte in a month file must be refused.
                        bytes[at] = static_cast<char>(bytes[at] ^ (1 + chance.below(255)));
                        writeRaw(file, bytes);
                        return {"month file byte flipped", Expect::Refused, {}, month};
                    }
                    case 3: {
                        // The first file that is not the chosen one. Its bytes are whole and
                        // valid, just under the wrong name.
                        const auto other = std::find_if(monthFiles_.begin(), monthFiles_.end(), [&](auto& f) { return f.first != month; });
                        writeRaw(file, other->second);
                        return {"month file of another month", Expect::Refused, {}, month};
                    }
                    case 4: {
                        fs::remove(file);
                        // The link leads to the right bytes, so only its being a link can cause
                        // the refusal. Where links cannot be created, an empty file takes its
                        // place and must be refused with the same blame.
                        const fs::path outside = scratch() / "fuera.json.zz";
                        writeRaw(outside, bytes);
                        std::error_code noLinks;
                        fs::create_symlink(outside, file, noLinks);
                        if (noLinks) writeRaw(file, "");
                        return {"month file a link", Expect::Refused, {}, month};
                    }
                    default: {
                        fs::remove(file);
#ifndef _WIN32
                        // Opening a FIFO to read waits for a writer, and none ever comes: a
                        // restore that opened it like a plain file would hang here. Without FIFOs,
                        // or if making one fails, a folder stands in below.
                        if (mkfifo(file.string().c_str(), 0600) == 0) return {"month file a FIFO", Expect::Refused, {}, month};
#endif
                        fs::create_directories(file);
                        return {"month file a folder", Expect::Refused, {}, month};
                    }
                }
            }
        }
    }

    // What went wrong with one damage; empty when nothing did.
    std::string check(const Damage& damage) {
        // Goes through the bridge command, so the error compared below is the text a caller would
        // receive.
        const BridgeAnswer restored = run({{"cmd", "store_restore"}, {"args", {{"name", name_}}}});
        const auto now = texts(*db_);
        std::string failure;
        if (damage.expect == Expect::Taken) {
            if (!restored.ok) failure = "refused: " + restored.error;
            else if (now != damage.records) failure = "restored other records";
        } else if (restored.ok) {
            // A harmless flip excuses the point being taken, not a different result: the records
            // must equal those of the undamaged point.
            if (!damage.mayBeHarmless) failure = "taken";
            else if (now != after(original_)) failure = "taken, and the records are not the point's";
        } else if (now != current_) {
            failure = "a refused point changed the records";
        } else if (!damage.blamed.empty() && restored.error.find("meses/" + damage.blamed) == std::string::npos) {
            failure = "the answer does not name the month file: " + restored.error;
        }
        // Back to where every run starts.
        if (restored.ok) {
            // The import below writes the current records back but is not relied on to drop extra
            // ones, so keys the restore added are removed first. After the record nested to the
            // limit, for instance, `dulce_x` has to go.
            std::vector<StoreOp> ops;
            for (const auto& [key, text] : now)
                if (!current_.contains(key)) {
                    StoreOp remove;
                    remove.type = StoreOp::Type::Remove;
                    remove.key = key;
                    ops.push_back(remove);
                }
            EXPECT_TRUE(db_->apply(ops));
            EXPECT_TRUE(db_->importTexts({current_.begin(), current_.end()}, false));
        }
        return failure;
    }

    std::unique_ptr<BackupMaker> maker_;
    std::string name_, point_;
    json text_;
    std::map<std::string, std::string> monthFiles_, original_, current_;
};

TEST_F(BadRestorePointsFuzz, ARestoreTakesAPointWholeOrLeavesEveryRecordAsItWas) {
    // The point as written restores exactly; then each damage alone.
    putBack();
    // Stops the test if the undamaged point is not restored exactly; otherwise a restore that
    // refused everything would pass most of the damages below.
    ASSERT_EQ(check({"the point itself", Expect::Taken, after(original_)}), "");
    // A fixed seed, so a failing damage comes up again on the next run.
    Chance chance(20261216);
    const int runs = testing::fuzzRuns(150, 6000);
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        // Before each damage, so that they never pile up and a failure belongs to the one it
        // names.
        putBack();
        const Damage damage = randomDamage(chance);
        const std::string failure = check(damage);
        if (failure.empty()) continue;
        ++failures;
        ADD_FAILURE() << damage.what << ": " << failure;
    }
    putBack();
    testing::reportFuzz("bad files", runs, failures, "host: restore points and their month files");
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace zumi::records
