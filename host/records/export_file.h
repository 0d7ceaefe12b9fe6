#pragma once
// The export file ("Descargar respaldo"), written by the host from the records: the same
// text, byte for byte, as the page's JSON.stringify({app, v, fecha, data}, null, 1) of the
// whole store, so the page's thread never holds or serialises years of history.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/result.h"
#include "records/backup_maker.h"
#include "records/records_db.h"

namespace zumi::records {

struct ExportRequest {
    std::string app;
    std::int64_t version = 1;
    std::string fecha;              // as the page wrote it (ISO 8601, UTC)
    std::vector<std::string> keys;  // the members of `data`, in this order
    std::string pinKey;             // carried as its stored text, never decoded
    TextOverrides overrides;        // texts the records could not keep, in place of theirs
};

// The file's text, unless the records cannot be read. A key not stored, stored as a text
// that is not JSON, or holding null is left out, as the page leaves it out.
Result<std::string> exportText(RecordsDb& db, const ExportRequest& request);

// Writes `contents` to a temporary beside `file`, then renames it over `file`: a crash
// never leaves half a file under the chosen name.
Status writeFileWhole(const std::filesystem::path& file, std::string_view contents);

}  // namespace zumi::records
