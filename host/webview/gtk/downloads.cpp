#include "webview/gtk/downloads.h"

#include "app/download_names.h"
#include "webview/web_shell.h"
#include "app/private_files.h"

#include <string>

namespace zumi::gtk {
namespace {

struct DownloadTarget {
    GtkWindow* parent;
    std::optional<std::filesystem::path> folder;
};

bool setDestination(WebKitDownload* download, const std::filesystem::path& file) {
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    if (!uri) return false;
    webkit_download_set_destination(download, uri);
    g_free(uri);
    return true;
}

// The desktop's save dialog, in the Downloads folder with `name`; asks before replacing a file.
std::optional<std::filesystem::path> askWhereToSave(GtkWindow* parent, const std::string& name) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Guardar archivo", parent, GTK_FILE_CHOOSER_ACTION_SAVE,
                                                    "_Cancelar", GTK_RESPONSE_CANCEL, "_Guardar",
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    gtk_file_chooser_set_current_folder(chooser, downloads ? downloads : g_get_home_dir());
    gtk_file_chooser_set_current_name(chooser, name.c_str());
    std::optional<std::filesystem::path> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* file = gtk_file_chooser_get_filename(chooser)) {
            chosen = std::filesystem::path(file);
            g_free(file);
        }
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

// The program's one window, to hold the dialog over it.
GtkWindow* mainWindow() {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        auto* window = GTK_WINDOW(w->data);
        if (gtk_widget_get_visible(GTK_WIDGET(window)) && gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL &&
            (!found || gtk_window_is_active(window)))
            found = window;
    }
    g_list_free(windows);
    return found;
}

gboolean onDecideDestination(WebKitDownload* download, gchar* suggested, gpointer data) {
    auto* target = static_cast<DownloadTarget*>(data);
    const std::string name = safeDownloadName(suggested ? suggested : "");

    if (target->folder) {
        // Runs inside a GLib callback: every file-system call reports its error, none throws.
        std::error_code ec;
        std::filesystem::create_directories(*target->folder, ec);
        webkit_download_set_allow_overwrite(download, FALSE);
        const auto file = ec ? std::nullopt : freeDownloadPath(*target->folder, name);
        if (!file || !setDestination(download, *file)) webkit_download_cancel(download);
        return TRUE;
    }

    if (std::optional<std::filesystem::path> file = askWhereToSave(target->parent, name)) {
        // The dialog has already asked before replacing an existing file.
        webkit_download_set_allow_overwrite(download, TRUE);
        if (setDestination(download, *file)) return TRUE;
    }
    webkit_download_cancel(download);
    return TRUE;
}

// A saved export carries the PIN's digest and every record: the owner's alone, wherever it
// was saved.
void onDownloadFinished(WebKitDownload* download, gpointer) {
    const gchar* uri = webkit_download_get_destination(download);
    if (!uri) return;
    if (gchar* file = g_filename_from_uri(uri, nullptr, nullptr)) {
        // Nothing more can be done for a file the owner moved or replaced at once.
        (void)makeFilePrivate(file);
        g_free(file);
    }
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer data) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), data);
    g_signal_connect(download, "finished", G_CALLBACK(onDownloadFinished), nullptr);
}

}  // namespace

void handleDownloads(WebKitWebContext* context, GtkWindow* parent,
                     const std::optional<std::filesystem::path>& folder) {
    // Lives as long as the context, which lives for the whole run.
    auto* target = new DownloadTarget{parent, folder};
    g_signal_connect(context, "download-started", G_CALLBACK(onDownloadStarted), target);
}

}  // namespace zumi::gtk

namespace zumi {

std::optional<std::filesystem::path> chooseSaveFile(const std::string& suggestedName,
                                                    const std::optional<std::filesystem::path>& folder) {
    const std::string name = safeDownloadName(suggestedName);
    if (!folder) return gtk::askWhereToSave(gtk::mainWindow(), name);
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    if (ec) return std::nullopt;
    return freeDownloadPath(*folder, name);
}

}  // namespace zumi
