#include "webview/gtk/page_scheme.h"

#include "app/app_config.h"
#include "app/page_serving.h"
#include "files/freed_memory.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <string>

namespace zumi::gtk {
namespace {

constexpr char kResourceRoot[] = "/com/zumi/varazivede/page/";
constexpr char kRecordsPath[] = "/registros";

void failRequest(WebKitURISchemeRequest* request) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no existe");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

std::string_view queryOf(const std::string& uri) {
    const auto at = uri.find('?');
    return at == std::string::npos ? std::string_view() : std::string_view(uri).substr(at + 1);
}

// The answer to "registros": the records' JSON text, handed over without a copy.
GBytes* recordsBytes(const RecordsSource& records, const std::string& uri) {
    if (!records) return nullptr;
    std::optional<std::string> text = records(queryOf(uri));
    if (!text) return nullptr;
    auto* owned = new std::string(std::move(*text));
    // Freed once the page has read it all: tens of megabytes the allocator should not keep.
    return g_bytes_new_with_free_func(owned->data(), owned->size(),
                                      [](gpointer data) {
                                          delete static_cast<std::string*>(data);
                                          files::giveBackFreedMemory();
                                      },
                                      owned);
}

struct Served {
    RecordsSource records;
    std::chrono::milliseconds restDelay;
};

void serveNow(WebKitURISchemeRequest* request, const Served& served);

void serve(WebKitURISchemeRequest* request, gpointer data) {
    const Served& served = *static_cast<const Served*>(data);
    const std::string path = webkit_uri_scheme_request_get_path(request);
    const std::string uri = webkit_uri_scheme_request_get_uri(request);
    if (served.restDelay.count() > 0 && path == kRecordsPath && queryOf(uri).find("cortes=") != std::string_view::npos) {
        struct Later {
            WebKitURISchemeRequest* request;
            const Served* served;
        };
        g_timeout_add(static_cast<guint>(served.restDelay.count()),
                      [](gpointer later) -> gboolean {
                          auto* it = static_cast<Later*>(later);
                          serveNow(it->request, *it->served);
                          g_object_unref(it->request);
                          delete it;
                          return G_SOURCE_REMOVE;
                      },
                      new Later{WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), &served});
        return;
    }
    serveNow(request, served);
}

void serveNow(WebKitURISchemeRequest* request, const Served& served) {
    // Only our one origin is served; the scheme under any other host answers nothing.
    const std::string uri = webkit_uri_scheme_request_get_uri(request);
    if (!uri.starts_with(pageOrigin())) return failRequest(request);

    const std::string path = webkit_uri_scheme_request_get_path(request);
    std::optional<std::string> file;
    GBytes* bytes = nullptr;
    if (path == kRecordsPath) {
        file = "registros.json";
        bytes = recordsBytes(served.records, uri);
    } else if ((file = embeddedFileFor(path))) {
        bytes = g_resources_lookup_data((kResourceRoot + *file).c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    }
    if (!bytes) return failRequest(request);

    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    gint64 length = static_cast<gint64>(g_bytes_get_size(bytes));
    // Years of records are tens of megabytes of very repetitive text: compressed as it is
    // read, they reach the page many times faster. The page asks for it when it can undo it.
    if (path == kRecordsPath && hasQueryParameter(queryOf(uri), "gz=1")) {
        GZlibCompressor* gzip = g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP, 1);
        GInputStream* compressed = g_converter_input_stream_new(stream, G_CONVERTER(gzip));
        g_object_unref(gzip);
        g_object_unref(stream);
        stream = compressed;
        length = -1;
    }
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
    webkit_uri_scheme_response_set_status(response, 200, nullptr);
    const std::string type(contentTypeFor(*file));
    webkit_uri_scheme_response_set_content_type(response, type.c_str());
    // With explicit headers WebKit takes the type from them, so it is repeated there.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", type.c_str());
    soup_message_headers_append(headers, "Content-Security-Policy",
                                std::string(kContentSecurityPolicy).c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    soup_message_headers_append(headers, "Cache-Control", "no-store");
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

}  // namespace

void registerPageScheme(WebKitWebContext* context, const RecordsSource& records, std::chrono::milliseconds restDelay) {
    const std::string scheme(kAppConfig.scheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve, new Served{records, restDelay},
                                           [](gpointer data) { delete static_cast<Served*>(data); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Secure gives a secure context (WebCrypto); "local" must not be set, it breaks loads
    // of the page's own files.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace zumi::gtk
