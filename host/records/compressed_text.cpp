/*
 * Turns text into one zlib stream and back, in memory. Each conversion opens its own z_stream,
 * feeds it the input slice by slice and closes it on every way out, so they share no state. The
 * output goes to a string sized beforehand and cut at the end to the bytes zlib produced. A check
 * of the first two bytes tells such a stream from plain text without expanding anything.
 */
#include "records/compressed_text.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace zumi::records {

namespace {

// zlib counts in unsigned int: anything larger goes in slices.
constexpr std::size_t kSlice = std::numeric_limits<unsigned int>::max() / 2;

// zlib's stream fields take non-const pointers, but input is only read through them; output goes
// to the string's own writable buffer.
Bytef* bytesOf(const char* p) { return reinterpret_cast<Bytef*>(const_cast<char*>(p)); }

}  // namespace

Result<std::string> compressText(std::string_view text) {
    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK) return fail("no se pudo comprimir");
    std::string out;
    // The bound covers the first slice only; for a longer text the loop doubles the buffer when it
    // fills.
    out.resize(deflateBound(&stream, static_cast<uLong>(std::min(text.size(), kSlice))) + 64);
    std::size_t written = 0;
    std::size_t read = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (stream.avail_in == 0 && read < text.size()) {
            const std::size_t slice = std::min(text.size() - read, kSlice);
            stream.next_in = bytesOf(text.data() + read);
            stream.avail_in = static_cast<uInt>(slice);
            read += slice;
        }
        if (written == out.size()) out.resize(out.size() * 2);
        const std::size_t room = std::min(out.size() - written, kSlice);
        stream.next_out = bytesOf(out.data() + written);
        stream.avail_out = static_cast<uInt>(room);
        // Z_FINISH waits until zlib has taken the last input byte. An empty text starts with it
        // and still gives a valid stream.
        rc = deflate(&stream, read == text.size() && stream.avail_in == 0 ? Z_FINISH : Z_NO_FLUSH);
        written += room - stream.avail_out;
        // Z_BUF_ERROR only says this call made no progress; the next round brings more room or
        // input.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            deflateEnd(&stream);
            return fail("no se pudo comprimir");
        }
    }
    deflateEnd(&stream);
    out.resize(written);
    return out;
}

Result<std::string> expandText(std::string_view compressed, std::size_t maxSize) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return fail("no se pudo descomprimir");
    std::string out;
    // Four times the input, at least 4096, capped by maxSize: 500 bytes start at 4096, 10000 at
    // 40000.
    out.resize(std::min(maxSize, std::max<std::size_t>(compressed.size() * 4, 4096)));
    std::size_t written = 0;
    std::size_t read = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (stream.avail_in == 0 && read < compressed.size()) {
            const std::size_t slice = std::min(compressed.size() - read, kSlice);
            stream.next_in = bytesOf(compressed.data() + read);
            stream.avail_in = static_cast<uInt>(slice);
            read += slice;
        }
        if (written == out.size()) {
            if (out.size() >= maxSize) {
                inflateEnd(&stream);
                return fail("el texto descomprimido es demasiado grande");
            }
            out.resize(std::min(maxSize, out.size() * 2));
        }
        const std::size_t room = std::min(out.size() - written, kSlice);
        stream.next_out = bytesOf(out.data() + written);
        stream.avail_out = static_cast<uInt>(room);
        const uInt before = stream.avail_in;
        rc = inflate(&stream, Z_NO_FLUSH);
        written += room - stream.avail_out;
        // Nothing left to hand over, nothing consumed and room still free: the stream was cut
        // short, and without this test the loop would never end. Empty input fails here too.
        const bool stuck = rc == Z_BUF_ERROR && stream.avail_in == before && read == compressed.size() &&
                           stream.avail_out > 0;
        if ((rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) || stuck) {
            inflateEnd(&stream);
            return fail("el archivo comprimido está dañado o incompleto");
        }
    }
    // Bytes after the stream's end are no part of a file this program wrote.
    const bool trailing = stream.avail_in != 0 || read != compressed.size();
    inflateEnd(&stream);
    if (trailing) return fail("el archivo comprimido tiene bytes de más");
    out.resize(written);
    return out;
}

Result<std::string> expandPrefix(std::string_view compressed, std::size_t size) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return fail("no se pudo descomprimir");
    std::string out(size, '\0');
    std::size_t read = 0;
    int rc = Z_OK;
    stream.next_out = bytesOf(out.data());
    // Set once and never renewed, so a full buffer ends the loop; a size above kSlice gets at most
    // kSlice bytes.
    stream.avail_out = static_cast<uInt>(std::min(size, kSlice));
    while (rc != Z_STREAM_END && stream.avail_out > 0) {
        if (stream.avail_in == 0) {
            if (read == compressed.size()) break;  // cut short: what came out is still a head
            const std::size_t slice = std::min(compressed.size() - read, kSlice);
            stream.next_in = bytesOf(compressed.data() + read);
            stream.avail_in = static_cast<uInt>(slice);
            read += slice;
        }
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            inflateEnd(&stream);
            return fail("el archivo comprimido está dañado");
        }
    }
    // Drops the zero padding when the text was shorter than asked for.
    out.resize(static_cast<std::size_t>(stream.total_out));
    inflateEnd(&stream);
    return out;
}

bool looksCompressed(std::string_view bytes) {
    if (bytes.size() < 2) return false;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    // Low four bits hold method 8, the high four a window code up to 7, and both bytes together
    // divide by 31: 0x78 0x01 is 30721, or 31 × 991. JSON starting with '{' (0x7B) fails the first
    // test.
    return (first & 0x0F) == 8 && (first >> 4) <= 7 && ((first << 8) | second) % 31 == 0;
}

}  // namespace zumi::records
