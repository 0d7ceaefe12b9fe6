#include "webview/gtk/printing.h"

#include <string>

namespace zumi::gtk {
namespace {

struct PrintTarget {
    GtkWindow* parent;
    std::optional<std::filesystem::path> pdfFolder;
    WebKitWebView* view = nullptr;
    int printed = 0;
};

// Prints the view's page into the next print-N.pdf of the folder, without a dialog.
WebKitPrintOperation* printToPdf(PrintTarget& target) {
    std::error_code ec;
    std::filesystem::create_directories(*target.pdfFolder, ec);
    const auto file = *target.pdfFolder / ("print-" + std::to_string(++target.printed) + ".pdf");
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    WebKitPrintOperation* operation = webkit_print_operation_new(target.view);
    webkit_print_operation_set_print_settings(operation, settings);
    g_object_unref(settings);
    g_free(uri);
    return operation;
}

gboolean onPrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer data) {
    auto* target = static_cast<PrintTarget*>(data);
    webkit_print_operation_run_dialog(operation, target->parent);
    return TRUE;
}

// WebKit ignores window.print() while WebDriver controls the view, so the test build
// replaces it with a message to the host, which prints the page to a PDF file. The page
// gets its "beforeprint" and "afterprint" from the print operation itself, as it does
// around the system dialog.
constexpr char kTestPrintScript[] = R"JS((() => {
  const handler = window.webkit.messageHandlers.zumiImprimir;
  window.print = () => { handler.postMessage('').catch(() => {}); };
})();)JS";

gboolean onTestPrint(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    WebKitPrintOperation* operation = printToPdf(*static_cast<PrintTarget*>(data));
    g_signal_connect(operation, "finished", G_CALLBACK(g_object_unref), nullptr);
    webkit_print_operation_print(operation);
    JSCValue* done = jsc_value_new_undefined(jsc_value_get_context(message));
    webkit_script_message_reply_return_value(reply, done);
    g_object_unref(done);
    return TRUE;
}

}  // namespace

void handlePrinting(WebKitWebView* view, GtkWindow* parent, WebKitUserContentManager* content,
                    const std::optional<std::filesystem::path>& pdfFolder) {
    auto* target = new PrintTarget{parent, pdfFolder, view};
    g_signal_connect_data(view, "print", G_CALLBACK(onPrint), target,
                          [](gpointer data, GClosure*) { delete static_cast<PrintTarget*>(data); },
                          GConnectFlags{});
    if (!pdfFolder) return;
    g_signal_connect(content, "script-message-with-reply-received::zumiImprimir", G_CALLBACK(onTestPrint), target);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "zumiImprimir", nullptr);
    WebKitUserScript* script = webkit_user_script_new(kTestPrintScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

}  // namespace zumi::gtk
