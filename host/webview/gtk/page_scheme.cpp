#include "webview/gtk/page_scheme.h"

#include "app/app_config.h"
#include "app/page_serving.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <string>

namespace zumi::gtk {
namespace {

constexpr char kResourceRoot[] = "/com/zumi/varazivede/page/";

void failRequest(WebKitURISchemeRequest* request) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no existe");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

void serve(WebKitURISchemeRequest* request, gpointer) {
    // Only our one origin is served; the scheme under any other host answers nothing.
    const std::string uri = webkit_uri_scheme_request_get_uri(request);
    if (!uri.starts_with(pageOrigin())) return failRequest(request);

    const auto file = embeddedFileFor(webkit_uri_scheme_request_get_path(request));
    if (!file) return failRequest(request);
    GBytes* bytes = g_resources_lookup_data((kResourceRoot + *file).c_str(),
                                            G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (!bytes) return failRequest(request);

    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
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

void registerPageScheme(WebKitWebContext* context) {
    const std::string scheme(kAppConfig.scheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Secure gives a secure context (WebCrypto); "local" must not be set, it breaks loads
    // of the page's own files.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace zumi::gtk
