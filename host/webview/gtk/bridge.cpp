/*
 * Connects the page's script to the host's request handler through a WebKit message channel that
 * can reply. The injected script turns a call into one JSON string and posts it; the host checks
 * the view's address and the message type, passes the text to the handler, and sends the answer
 * back, which settles the page's promise. A refusal or a failed answer becomes a reply with an
 * error message, so the promise rejects.
 */
#include "webview/gtk/bridge.h"

#include "app/page_serving.h"

#include <string>

namespace zumi::gtk {
namespace {

// The same name is spelled out in the script's `messageHandlers.zumi` and in the signal's `::zumi`
// detail: change all three together, or messages no longer arrive.
constexpr char kHandlerName[] = "zumi";

// Injected at document start in the top frame of our origin only, before any page script.
constexpr char kBridgeScript[] = R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zumi;
  if (!handler) return;
  // Always a promise: arguments that cannot become JSON (a cycle, a BigInt, nesting deeper
  // than the stack) or a name that cannot become text reject it instead of throwing.
  const invoke = (cmd, args) => {
    try {
      return handler.postMessage(JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args }));
    } catch (error) {
      return Promise.reject(error);
    }
  };
  // WebKitGTK lays a printed page out 1.25 CSS pixels to the point (a browser 4/3): the page
  // sizes its roll documents by it, so that a millimetre of the page is one on paper.
  const impresion = Object.freeze({ pxPorPunto: 1.25 });
  Object.defineProperty(window, '__ZUMI__', {
    value: Object.freeze({ invoke, impresion }), writable: false, configurable: false, enumerable: false,
  });
})();)JS";

// Owned by the signal connection, which deletes it when the handler is disconnected; `view` is
// borrowed, with no reference taken.
struct BridgeContext {
    WebKitWebView* view;
    BridgeHandler handler;
};

// Each return follows a reply, and TRUE tells WebKit that the message was handled.
gboolean onMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                   gpointer data) {
    auto* context = static_cast<BridgeContext*>(data);
    const char* current = webkit_web_view_get_uri(context->view);
    if (!current || !std::string(current).starts_with(pageOrigin())) {
        webkit_script_message_reply_return_error_message(reply, "origen no permitido");
        return TRUE;
    }
    if (!jsc_value_is_string(message)) {
        webkit_script_message_reply_return_error_message(reply, "petición inválida");
        return TRUE;
    }
    char* text = jsc_value_to_string(message);
    const BridgeAnswer answer = context->handler(text ? text : "");
    g_free(text);
    if (!answer.ok) {
        webkit_script_message_reply_return_error_message(reply, answer.error.c_str());
        return TRUE;
    }
    // With `isText`, a body of `{"a":1}` reaches the page as a seven-character string; without it,
    // as an object whose `a` is 1.
    JSCValue* value = answer.isText ? jsc_value_new_string(jsc_value_get_context(message), answer.body.c_str())
                                    : jsc_value_new_from_json(jsc_value_get_context(message), answer.body.c_str());
    if (!value) {
        webkit_script_message_reply_return_error_message(reply, "respuesta inválida");
        return TRUE;
    }
    webkit_script_message_reply_return_value(reply, value);
    // The reply keeps its own reference, so ours is dropped here.
    g_object_unref(value);
    return TRUE;
}

}  // namespace

void installBridge(WebKitUserContentManager* manager, WebKitWebView* view, const BridgeHandler& handler) {
    auto* context = new BridgeContext{view, handler};
    // Connected before the name is registered, so that no message can come in without a listener.
    g_signal_connect_data(manager, "script-message-with-reply-received::zumi", G_CALLBACK(onMessage),
                          context,
                          [](gpointer data, GClosure*) { delete static_cast<BridgeContext*>(data); },
                          GConnectFlags{});
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName, nullptr);

    const std::string allowed = pageOrigin() + "*";
    const char* allowList[] = {allowed.c_str(), nullptr};
    WebKitUserScript* script = webkit_user_script_new(
        kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
        allowList, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

}  // namespace zumi::gtk
