#include "webview/gtk/printing.h"

#include "webview/paper.h"

#include <string>

namespace zumi::gtk {
namespace {

struct PrintTarget {
    GtkWindow* parent;
    std::optional<std::filesystem::path> pdfFolder;
    WebKitWebView* view = nullptr;
    int printed = 0;
};

// What the page names as its paper: the root element's data-papel (see webview/paper.h).
constexpr char kPaperScript[] = "document.documentElement.dataset.papel || ''";

// Sets the operation's paper to what the page asked for; without a readable request the
// printer's own paper and margins stay. A roll (no margin) is one page as long as the
// document: only that page goes out, never the empty one WebKit counts after it.
void usePaper(WebKitPrintOperation* operation, std::string_view request) {
    const auto paper = parsePaper(request);
    if (!paper) return;
    GtkPrintSettings* current = webkit_print_operation_get_print_settings(operation);
    GtkPrintSettings* settings = current ? gtk_print_settings_copy(current) : gtk_print_settings_new();
    if (paper->marginMm == 0) {
        GtkPageRange first{0, 0};
        gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
        gtk_print_settings_set_page_ranges(settings, &first, 1);
    }
    webkit_print_operation_set_print_settings(operation, settings);
    g_object_unref(settings);
    GtkPaperSize* size = gtk_paper_size_new_custom("zumi", "ZUMI", paper->widthMm, paper->heightMm, GTK_UNIT_MM);
    GtkPageSetup* setup = gtk_page_setup_new();
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_paper_size(setup, size);
    gtk_page_setup_set_top_margin(setup, paper->marginMm, GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(setup, paper->marginMm, GTK_UNIT_MM);
    gtk_page_setup_set_left_margin(setup, paper->marginMm, GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(setup, paper->marginMm, GTK_UNIT_MM);
    webkit_print_operation_set_page_setup(operation, setup);
    g_object_unref(setup);
    gtk_paper_size_free(size);
}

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

struct PendingDialog {
    WebKitPrintOperation* operation;
    GtkWindow* parent;
};

// The dialog opens once the page has said which paper it is laid out for.
void onPaperRead(GObject* view, GAsyncResult* result, gpointer data) {
    auto* pending = static_cast<PendingDialog*>(data);
    if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr)) {
        if (jsc_value_is_string(value)) {
            gchar* request = jsc_value_to_string(value);
            usePaper(pending->operation, request);
            g_free(request);
        }
        g_object_unref(value);
    }
    webkit_print_operation_run_dialog(pending->operation, pending->parent);
    g_object_unref(pending->operation);
    delete pending;
}

gboolean onPrint(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data) {
    auto* target = static_cast<PrintTarget*>(data);
    auto* pending = new PendingDialog{WEBKIT_PRINT_OPERATION(g_object_ref(operation)), target->parent};
    webkit_web_view_evaluate_javascript(view, kPaperScript, -1, nullptr, nullptr, nullptr, onPaperRead, pending);
    return TRUE;
}

// WebKit ignores window.print() while WebDriver controls the view, so the test build
// replaces it with a message to the host, carrying the page's paper, and the host prints the
// page to a PDF file on that paper. The page gets its "beforeprint" and "afterprint" from the
// print operation itself, as it does around the system dialog.
constexpr char kTestPrintScript[] = R"JS((() => {
  const handler = window.webkit.messageHandlers.zumiImprimir;
  window.print = () => { handler.postMessage(String(document.documentElement.dataset.papel || '')).catch(() => {}); };
})();)JS";

gboolean onTestPrint(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    WebKitPrintOperation* operation = printToPdf(*static_cast<PrintTarget*>(data));
    if (jsc_value_is_string(message)) {
        gchar* request = jsc_value_to_string(message);
        usePaper(operation, request);
        g_free(request);
    }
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
