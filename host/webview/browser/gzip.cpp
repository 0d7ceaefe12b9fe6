/*
 * Compresses a whole text in one zlib pass at level 1, returning gzip bytes or a failure.
 */
#include "webview/browser/gzip.h"

#include <zlib.h>

namespace zumi::browser {

Result<std::string> gzip(std::string_view text) {
    z_stream stream{};
    // 16 + 15: a gzip wrapper around the largest window.
    if (deflateInit2(&stream, 1, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return fail("zlib no pudo empezar a comprimir");
    std::string out;
    // Room for the worst case, so a single deflate call with Z_FINISH can end the stream; the
    // resize after it trims to the bytes written.
    out.resize(deflateBound(&stream, static_cast<uLong>(text.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return fail("zlib no pudo comprimir los registros");
    return out;
}

}  // namespace zumi::browser
