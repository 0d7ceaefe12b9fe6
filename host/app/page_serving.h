#pragma once
// How the embedded page is served: which file a request names, its content type and the
// security policy sent with every response. Platform-neutral; each web-view backend uses it.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zumi {

// The page's only sources are its own files; images may also be data or blob addresses
// (photos, logos, downloads). No request ever leaves the machine.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self'; font-src 'self'; "
    "img-src 'self' data: blob:; connect-src 'self'; media-src 'none'; object-src 'none'; "
    "frame-src 'none'; child-src 'none'; worker-src 'none'; frame-ancestors 'none'; "
    "base-uri 'none'; form-action 'none'";

// The embedded file named by the path of a request ("/" and "" name the entry page), or
// nullopt for a path that could climb out of the page or is not a plain file name.
std::optional<std::string> embeddedFileFor(std::string_view requestPath);

// Content type by file extension; unknown extensions are served as plain bytes.
std::string_view contentTypeFor(std::string_view fileName);

// "zumi://app/": requests and navigations are accepted only under this prefix.
std::string pageOrigin();
std::string entryUri();

// Whether a request's query (the text after "?") holds `parameter` ("gz=1") as one of its parts.
bool hasQueryParameter(std::string_view query, std::string_view parameter);

// A request's query as name and value pairs, in order, each percent-decoded ("%2C" is ","); a
// part without "=" has an empty value.
std::vector<std::pair<std::string, std::string>> queryParameters(std::string_view query);

}  // namespace zumi
