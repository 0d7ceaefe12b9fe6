#pragma once
// The changes store_apply carries, read and checked before anything is written:
//   {op: "set", k, text}            a JSON value           {op: "raw", k, text}  any text
//   {op: "list", k, items}          a list whole           {op: "remove", k}     the key gone
//   {op: "splice", k, at, del, keep, items}   a list's changed middle
// `desde` (a moment) makes a list change one to the page's window of the list, and `corte`
// (the host's text) one to the first part of that window.

#include <optional>

#include <nlohmann/json.hpp>

#include "records/records_db.h"

namespace zumi {

// One change as the records apply it; nullopt when it is not one of the shapes above, names no
// record of the page, or carries a value the page could not write back.
std::optional<records::StoreOp> readChange(const nlohmann::json& op);

}  // namespace zumi
