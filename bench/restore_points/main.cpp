// The restore points' figures on a shop's records, with the program's own backup code (the
// host's records library), driven by bench/restore_points.mjs. Prints one JSON line of
// figures per measure; asserts nothing.
//
//   restore_points_bench --registros FILE --carpeta FOLDER --por-dia N
//                        [--por-copia K] [--simular DAYS --detalle DAYS]
//
// FILE holds {key: stored text} of a shop whose newest day is `--hasta` (ms, default now).
// Without --simular: one backup after the import, then K backups each after one sale, each
// timed and its bytes written to the backups folder counted. With it: DAYS days of the shop
// at N sales a day, under a simulated clock (file times set to it), the last `--detalle` days
// with a backup every K sales and the ones before with two a day; then the folder's size
// against the records file, and the oldest monthly point restored (timed) and its export
// compared byte for byte with the export taken when the point was made.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/arguments.h"
#include "commands/backup_commands.h"
#include "commands/store_commands.h"
#include "files/backups_folder.h"
#include "files/disk_names.h"
#include "files/file_ops.h"
#include "records/backup_maker.h"
#include "records/export_file.h"
#include "records/json_text.h"
#include "records/opening.h"
#include "records/records_db.h"
#include "records/restore_points.h"
#include "records/sha256.h"
#include "records/sqlite_handle.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Clock = std::chrono::system_clock;
using namespace zumi;
using namespace zumi::records;

constexpr std::int64_t kDay = 86'400'000;
const std::vector<std::string> kExportKeys = {
    "dulce_perfil",  "dulce_productos", "dulce_ings",   "dulce_encargos", "dulce_ventas",
    "dulce_gastos",  "dulce_gastosfijos", "dulce_finanzas", "dulce_devoluciones", "dulce_cierres",
    "dulce_taxcfg",  "dulce_empaque",   "dulce_bcv",    "dulce_theme",    "dulce_pin"};

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

std::int64_t msOf(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Every file under `folder` with its size and time: what a backup wrote is what changed.
std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>> filesUnder(const fs::path& folder) {
    std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) out[it->path()] = {it->file_size(), it->last_write_time()};
    return out;
}

std::uintmax_t bytesWritten(const std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>>& before,
                            const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& [path, info] : filesUnder(folder)) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != info) bytes += info.first;
    }
    return bytes;
}

std::uintmax_t folderBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& [path, info] : filesUnder(folder)) bytes += info.first;
    return bytes;
}

// The records file and its journal, the journal folded in first (as when the program closes):
// an import of the whole history leaves a journal as large as the file until then.
std::uintmax_t recordsBytes(RecordsDb& db, const fs::path& file) {
    (void)db.connection().exec("PRAGMA wal_checkpoint(TRUNCATE)");
    std::uintmax_t bytes = 0;
    for (const char* suffix : {"", "-wal"}) {
        std::error_code ec;
        fs::path p = file;
        p += suffix;
        const auto size = fs::file_size(p, ec);
        if (!ec) bytes += size;
    }
    return bytes;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The shop as it changes: the sales list kept in memory, so that a change is sent as the page
// sends it (a splice of the list), and the elements made from the shop's own.
class Shop {
public:
    Shop(RecordsDb& db, std::deque<std::string> sales, std::int64_t returns, std::int64_t expenses)
        : db_(db), sales_(std::move(sales)), returns_(returns), expenses_(expenses), template_(json::parse(sales_.front())) {}

    void sell(std::int64_t ts) {
        json sale = template_;
        sale["id"] = ts + 1;
        sale["ts"] = ts;
        sale.erase("devuelta");
        sale.erase("devueltaTs");
        add("dulce_ventas", static_cast<std::int64_t>(sales_.size()), sale.dump());
        sales_.push_front(sale.dump());
    }
    void expense(std::int64_t ts) {
        add("dulce_gastos", expenses_++, json{{"id", ts}, {"ts", ts}, {"desc", "Harina"}, {"monto", 12.5}, {"method", "efectivo"}}.dump());
    }
    // The sale at `index` (0 the newest) returned now.
    void giveBack(std::size_t index, std::int64_t ts) {
        if (index >= sales_.size()) return;
        json sale = json::parse(sales_[index]);
        if (sale.value("devuelta", false)) return;
        sale["devuelta"] = true;
        sale["devueltaTs"] = ts;
        StoreOp op;
        op.type = StoreOp::Type::Splice;
        op.key = "dulce_ventas";
        op.at = static_cast<std::int64_t>(index);
        op.removed = 1;
        op.kept = static_cast<std::int64_t>(sales_.size() - index - 1);
        op.items = {sale.dump()};
        sales_[index] = sale.dump();
        StoreOp devolucion = front("dulce_devoluciones", returns_++,
                                   json{{"id", ts}, {"ts", ts}, {"ventaId", sale["id"]}, {"total", sale["total"]}}.dump());
        check(db_.apply({op, devolucion}));
    }
    std::size_t size() const { return sales_.size(); }
    // The index of the newest sale made before `ts`.
    std::size_t indexBefore(std::int64_t ts) const {
        std::size_t lo = 0, hi = sales_.size();
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (json::parse(sales_[mid])["ts"].get<double>() >= static_cast<double>(ts)) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    }

private:
    static StoreOp front(std::string key, std::int64_t count, std::string item) {
        StoreOp op;
        op.type = StoreOp::Type::Splice;
        op.key = std::move(key);
        op.kept = count;
        op.items = {std::move(item)};
        return op;
    }
    void add(const std::string& key, std::int64_t count, std::string item) { check(db_.apply({front(key, count, std::move(item))})); }
    static void check(const Status& status) {
        if (!status) {
            std::cerr << "store: " << status.error() << std::endl;
            std::exit(1);
        }
    }

    RecordsDb& db_;
    std::deque<std::string> sales_;
    std::int64_t returns_, expenses_;
    json template_;
};

std::string exportDigest(RecordsDb& db) {
    ExportRequest request{"zumi-reposteria", 1, "2026-12-15T20:30:00.000Z", kExportKeys, "dulce_pin", {}};
    const Result<std::string> text = exportText(db, request);
    if (!text) {
        std::cerr << "export: " << text.error() << std::endl;
        std::exit(1);
    }
    return sha256Hex(*text);
}

// Sets every file under `folder` dated after `when` to `when`: what the simulated day wrote.
void dateFiles(const fs::path& folder, Clock::time_point when) {
    const auto stamp = std::chrono::file_clock::from_sys(std::chrono::floor<std::chrono::seconds>(when));
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::error_code ignored;
        if (it->last_write_time() > stamp) fs::last_write_time(it->path(), stamp, ignored);
    }
}

int monthOfLocal(Clock::time_point t) {
    const std::tm local = files::localTime(Clock::to_time_t(t));
    return (local.tm_year + 1900) * 12 + local.tm_mon;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    const auto arg = [&](const std::string& name, const std::string& otherwise) {
        const auto found = args.find(name);
        return found == args.end() ? otherwise : found->second;
    };
    const fs::path root = arg("--carpeta", "");
    const std::int64_t perDay = std::stoll(arg("--por-dia", "100"));
    const int perBackup = std::stoi(arg("--por-copia", "15"));
    const int simulate = std::stoi(arg("--simular", "0"));
    const int detail = std::stoi(arg("--detalle", "60"));
    const std::int64_t until = std::stoll(arg("--hasta", std::to_string(msOf(Clock::now()))));
    if (root.empty() || !args.contains("--registros")) {
        std::cerr << "usage: restore_points_bench --registros FILE --carpeta FOLDER --por-dia N ..." << std::endl;
        return 2;
    }

    // The shop, imported as a restore or an import would write it.
    std::ifstream in(arg("--registros", ""));
    const json texts = json::parse(in);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, text] : texts.items()) entries.emplace_back(key, text.get<std::string>());
    fs::create_directories(root);
    const fs::path recordsFile = root / kRecordsFileName;
    const fs::path copias = root / std::string(kBackupsFolderName);
    Result<std::unique_ptr<RecordsDb>> opened = RecordsDb::open(recordsFile, {});
    if (!opened) {
        std::cerr << opened.error() << std::endl;
        return 1;
    }
    RecordsDb& db = **opened;
    auto t0 = std::chrono::steady_clock::now();
    if (!db.importTexts(entries, true)) return 1;
    std::cerr << "imported in " << msSince(t0) << " ms" << std::endl;
    std::deque<std::string> sales;
    std::int64_t returns = 0, expenses = 0;
    for (const auto& [key, text] : entries) {
        const auto items = arrayElements(text);
        if (!items) continue;
        if (key == "dulce_ventas") sales.assign(items->begin(), items->end());
        if (key == "dulce_devoluciones") returns = static_cast<std::int64_t>(items->size());
        if (key == "dulce_gastos") expenses = static_cast<std::int64_t>(items->size());
    }
    entries.clear();
    Shop shop(db, std::move(sales), returns, expenses);
    files::BackupsFolder folder(copias);

    if (simulate == 0) {
        // One backup after the import (every month file written), then one per sale.
        Clock::time_point now = Clock::time_point(std::chrono::milliseconds(until));
        BackupMaker maker(db, folder, [&] { return now; });
        auto before = filesUnder(copias);
        t0 = std::chrono::steady_clock::now();
        if (const Status made = maker.make(); !made) {
            std::cerr << "backup: " << made.error() << std::endl;
            return 1;
        }
        const double firstMs = msSince(t0);
        const std::uintmax_t firstBytes = bytesWritten(before, copias);
        std::vector<double> times, bytes;
        for (int i = 0; i < perBackup; ++i) {
            now += std::chrono::seconds(7);
            shop.sell(msOf(now));
            before = filesUnder(copias);
            t0 = std::chrono::steady_clock::now();
            if (const Status made = maker.make(); !made) {
                std::cerr << "backup: " << made.error() << std::endl;
                return 1;
            }
            times.push_back(msSince(t0));
            bytes.push_back(static_cast<double>(bytesWritten(before, copias)));
        }
        // The newest point restored after one more sale, as the owner would (a copy first).
        const std::string then = exportDigest(db);
        const std::string newest = backupFilesNewestFirst(copias, now + std::chrono::hours(48)).front();
        now += std::chrono::seconds(7);
        shop.sell(msOf(now));
        BackupCommands commands(folder);
        const auto opening = RecordsOpening::ofChecked(db, folder, {}, [&] { return now; });
        StoreCommands store(*opening, commands);
        t0 = std::chrono::steady_clock::now();
        const json copyArgs = {{"antes", "restaurar"}}, restoreArgs = {{"name", newest}};
        const BridgeAnswer copy = store.backup(Arguments("store_backup", copyArgs));
        const BridgeAnswer restored = store.restore(Arguments("store_restore", restoreArgs));
        const double restoreMs = msSince(t0);
        if (!copy.ok || !restored.ok) std::cerr << "restore: " << copy.error << restored.error << std::endl;
        std::cout << json{{"medida", "copia"},
                          {"restaurar_ms", restoreMs},
                          {"igual_al_respaldo", restored.ok && exportDigest(db) == then},
                          {"ventas", shop.size()},
                          {"primera_ms", firstMs},
                          {"primera_bytes", firstBytes},
                          {"copia_ms", median(times)},
                          {"copia_bytes", median(bytes)},
                          {"carpeta_bytes", folderBytes(copias)},
                          {"registros_bytes", recordsBytes(db, recordsFile)}}
                         .dump()
                  << std::endl;
        return 0;
    }

    // The simulated days: the clock of the shop and of its files, DAYS days up to `until`.
    Clock::time_point now = Clock::time_point(std::chrono::milliseconds(until - simulate * kDay));
    BackupMaker maker(db, folder, [&] { return now; }, [&] { return now; });
    std::mt19937 chance(365);
    std::map<std::string, std::string> digests;  // the first point of each month: its export
    std::optional<int> lastMonth;
    std::vector<double> times;
    int backups = 0;
    const auto backup = [&] {
        t0 = std::chrono::steady_clock::now();
        const Result<std::string> name = maker.makeNamed();
        if (!name) {
            std::cerr << "backup: " << name.error() << std::endl;
            std::exit(1);
        }
        times.push_back(msSince(t0));
        ++backups;
        dateFiles(copias, now);
        const int month = monthOfLocal(now);
        if (!lastMonth || *lastMonth != month) digests[*name] = exportDigest(db);
        lastMonth = month;
    };
    std::int64_t startedAtSize = 0;
    for (int day = 0; day < simulate; ++day) {
        const bool detailed = day >= simulate - detail;
        if (detailed && startedAtSize == 0) startedAtSize = static_cast<std::int64_t>(shop.size());
        const std::int64_t open = msOf(now) + 8 * 3600000;
        for (std::int64_t s = 0; s < perDay; ++s) {
            now = Clock::time_point(std::chrono::milliseconds(open + s * (10 * 3600000 / perDay)));
            shop.sell(msOf(now));
            if (s % 40 == 10) shop.expense(msOf(now) + 1);
            // A sale of the last days returned now and then, and every third day one from months ago.
            if (s == perDay / 2) shop.giveBack(std::uniform_int_distribution<std::size_t>(1, perDay * 7)(chance), msOf(now));
            if (s == perDay / 3 && day % 3 == 0)
                shop.giveBack(std::uniform_int_distribution<std::size_t>(perDay * 60, shop.size() - 1)(chance), msOf(now));
            const bool due = detailed ? (s + 1) % perBackup == 0 : (s + 1) == perDay / 2 || s + 1 == perDay;
            if (due) backup();
        }
        now = Clock::time_point(std::chrono::milliseconds(open - 8 * 3600000 + kDay));
        if (day % 30 == 29) std::cerr << "day " << day + 1 << ": " << backups << " backups" << std::endl;
    }
    // Pruned once more with every file dated: the folder as it stays.
    {
        const std::vector<std::string> recent = backupFilesNewestFirst(copias, now);
        pruneBackups(copias, recent.empty() ? "" : recent.front(), true, now);
        const auto history = backupFilesNewestFirst(copias / kHistoryFolderName, now);
        pruneHistory(copias / kHistoryFolderName, history.empty() ? "" : history.front(), true, now);
        MonthFilePruner().prune(copias, now);
    }
    std::size_t points = 0, monthFiles = 0;
    std::uintmax_t pointBytes = 0, monthBytes = 0;
    for (const auto& [path, info] : filesUnder(copias)) {
        const bool month = path.parent_path().filename() == kMonthsFolderName;
        (month ? monthFiles : points)++;
        (month ? monthBytes : pointBytes) += info.first;
    }
    const std::uintmax_t folderSize = folderBytes(copias);
    const std::uintmax_t recordsSize = recordsBytes(db, recordsFile);

    // The oldest monthly point, restored as the owner would (a copy of the records first).
    const auto history = backupFilesNewestFirst(copias / kHistoryFolderName, now + std::chrono::hours(48));
    std::string oldest;
    for (const auto& name : history)
        if (digests.contains(name) && (oldest.empty() || name < oldest)) oldest = name;
    BackupCommands commands(folder);
    const auto opening = RecordsOpening::ofChecked(db, folder, {}, [&] { return now; });
    StoreCommands store(*opening, commands);
    t0 = std::chrono::steady_clock::now();
    const json copyArgs = {{"antes", "restaurar"}};
    const BridgeAnswer before = store.backup(Arguments("store_backup", copyArgs));
    const double copyMs = msSince(t0);
    t0 = std::chrono::steady_clock::now();
    const json restoreArgs = {{"name", oldest}, {"carpeta", kHistoryFolderName}};
    const BridgeAnswer restored = store.restore(Arguments("store_restore", restoreArgs));
    const double restoreMs = msSince(t0);
    const bool same = restored.ok && exportDigest(db) == digests[oldest];
    if (!restored.ok) std::cerr << "restore: " << restored.error << std::endl;
    std::cout << json{{"medida", "simulacion"},
                      {"dias", simulate},
                      {"ventas_al_empezar_el_detalle", startedAtSize},
                      {"ventas", shop.size()},
                      {"copias", backups},
                      {"copia_ms", median(times)},
                      {"puntos", points},
                      {"puntos_bytes", pointBytes},
                      {"meses", monthFiles},
                      {"meses_bytes", monthBytes},
                      {"carpeta_bytes", folderSize},
                      {"registros_bytes", recordsSize},
                      {"mensual_mas_vieja", oldest},
                      {"copia_antes_ms", copyMs},
                      {"restaurar_ms", restoreMs},
                      {"copia_antes_ok", before.ok},
                      {"igual_al_respaldo", same}}
                     .dump()
              << std::endl;
    return 0;
}
