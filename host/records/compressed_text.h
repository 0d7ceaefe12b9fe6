#pragma once
// Texts kept compressed on disk (the restore points and their month files), in zlib's format.

#include <cstddef>
#include <string>
#include <string_view>

#include "files/result.h"

namespace zumi::records {

// Level 1: the month files and points are mostly JSON text, which compresses well already at
// the fastest level; a backup runs on the program's one thread.
Result<std::string> compressText(std::string_view text);

// The text back, refusing anything that is not one whole zlib stream (cut short, altered,
// followed by other bytes) or that would grow past `maxSize` (a crafted file must not take
// all the memory).
Result<std::string> expandText(std::string_view compressed, std::size_t maxSize);

// The first `size` bytes of the text (fewer when it is shorter), expanding no more than that:
// enough to read the head of a large file. Fails when the stream is damaged before then.
Result<std::string> expandPrefix(std::string_view compressed, std::size_t size);

// Whether `bytes` begin as a zlib stream does (a restore point, not an older JSON backup).
bool looksCompressed(std::string_view bytes);

}  // namespace zumi::records
