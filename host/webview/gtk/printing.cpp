#include "webview/gtk/printing.h"

#include <string>

namespace zumi::gtk {
namespace {

struct PrintTarget {
    GtkWindow* parent;
    std::optional<std::filesystem::path> pdfFolder;
    int printed = 0;
};

gboolean onPrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer data) {
    auto* target = static_cast<PrintTarget*>(data);
    if (!target->pdfFolder) {
        webkit_print_operation_run_dialog(operation, target->parent);
        return TRUE;
    }
    std::error_code ec;
    std::filesystem::create_directories(*target->pdfFolder, ec);
    const auto file = *target->pdfFolder / ("print-" + std::to_string(++target->printed) + ".pdf");
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    webkit_print_operation_set_print_settings(operation, settings);
    webkit_print_operation_print(operation);
    g_object_unref(settings);
    g_free(uri);
    return TRUE;
}

}  // namespace

void handlePrinting(WebKitWebView* view, GtkWindow* parent,
                    const std::optional<std::filesystem::path>& pdfFolder) {
    g_signal_connect_data(view, "print", G_CALLBACK(onPrint), new PrintTarget{parent, pdfFolder},
                          [](gpointer data, GClosure*) { delete static_cast<PrintTarget*>(data); },
                          GConnectFlags{});
}

}  // namespace zumi::gtk
