#include "webview/gtk/main_window.h"

#include "app/app_config.h"
#include "app/page_serving.h"
#include "webview/gtk/bridge.h"
#include "webview/gtk/downloads.h"
#include "webview/gtk/navigation.h"
#include "webview/gtk/page_scheme.h"
#include "webview/gtk/printing.h"
#include "webview/gtk/sandbox.h"

#include <iostream>
#include <string>

namespace zumi::gtk {
namespace {

// Told beside the window, without stopping the start: the program works without the sandbox.
void warnWithoutSandbox(GtkWindow* parent, const std::string& why) {
    std::cerr << why << std::endl;
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_WARNING,
                                            GTK_BUTTONS_CLOSE, "%s", why.c_str());
    gtk_window_set_title(GTK_WINDOW(box), std::string(kAppConfig.productName).c_str());
    g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(box);
}

constexpr char kIconResource[] = "/com/zumi/varazivede/icons/128x128@2x.png";

bool isZoomKey(guint key) {
    switch (key) {
        case GDK_KEY_plus: case GDK_KEY_equal: case GDK_KEY_KP_Add:
        case GDK_KEY_minus: case GDK_KEY_underscore: case GDK_KEY_KP_Subtract:
        case GDK_KEY_0: case GDK_KEY_KP_0:
            return true;
        default:
            return false;
    }
}

// The page's layout is fixed; Ctrl with +, -, 0 or the wheel never zooms it.
gboolean swallowZoomKeys(GtkWidget*, GdkEventKey* event, gpointer) {
    return (event->state & GDK_CONTROL_MASK) && isZoomKey(event->keyval);
}
gboolean swallowZoomWheel(GtkWidget*, GdkEventScroll* event, gpointer) {
    return (event->state & GDK_CONTROL_MASK) != 0;
}

// Only text fields get the editing menu (cut, copy, paste); reload, back and "open in new
// window" entries have no place in the shop's window.
gboolean limitContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult* hit, gpointer) {
    return !webkit_hit_test_result_context_is_editable(hit);
}

void setIcon(GtkWindow* window) {
    GdkPixbuf* icon = gdk_pixbuf_new_from_resource(kIconResource, nullptr);
    if (!icon) return;
    gtk_window_set_icon(window, icon);
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);
}

WebKitSettings* viewSettings(bool automation) {
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, automation);
    webkit_settings_set_default_charset(settings, "utf-8");
    return settings;
}

}  // namespace

MainWindow::MainWindow(const ShellOptions& options, const BridgeHandler& handler,
                       std::function<void(const std::string&)> onFatal)
    : onFatal_(std::move(onFatal)) {
    // A persistent profile in fixed folders for the web view's own state (its caches, and the
    // page's storage of older versions, moved once into the records). The records themselves
    // are the host's file, served at "registros".
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", options.folders.webProfile.c_str(),
        "base-cache-directory", options.folders.webCache.c_str(), nullptr);
    context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    webkit_web_context_set_preferred_languages(context_, kAppConfig.languages.data());
    webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    // Before the first web process starts.
    const std::optional<std::string> withoutSandbox = enableSandbox(context_);
    registerPageScheme(context_, options.records, options.restDelay);

    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_set_name(GTK_WIDGET(window_), std::string(kAppConfig.windowLabel).c_str());
    gtk_window_set_title(window_, std::string(kAppConfig.windowTitle).c_str());
    gtk_window_set_default_size(window_, kAppConfig.width, kAppConfig.height);
    gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
    GdkGeometry geometry{};
    geometry.min_width = kAppConfig.minWidth;
    geometry.min_height = kAppConfig.minHeight;
    if (options.minimumSize) gtk_window_set_geometry_hints(window_, nullptr, &geometry, GDK_HINT_MIN_SIZE);
    setIcon(window_);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(swallowZoomKeys), nullptr);

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    WebKitSettings* settings = viewSettings(options.automation);
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "settings", settings,
                                         "user-content-manager", content, "is-controlled-by-automation",
                                         options.automation ? TRUE : FALSE, nullptr));
    g_object_unref(settings);
    g_object_unref(content);  // the view holds it from here on
    installBridge(content, view_, handler);

    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    // Files dropped on the window stay with the host; the page has no drop targets.
    gtk_drag_dest_unset(GTK_WIDGET(view_));
    g_signal_connect(view_, "scroll-event", G_CALLBACK(swallowZoomWheel), nullptr);
    g_signal_connect(view_, "context-menu", G_CALLBACK(limitContextMenu), nullptr);
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
    guardNavigation(view_, window_);
    handlePrinting(view_, window_, content, options.printFolder);
    handleDownloads(context_, window_, options.downloadsFolder);

    if (options.automation) {
        webkit_web_context_set_automation_allowed(context_, TRUE);
        g_signal_connect(context_, "automation-started", G_CALLBACK(onAutomationStarted), this);
    }
    g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_uri(view_, entryUri().c_str());
    if (withoutSandbox) warnWithoutSandbox(window_, *withoutSandbox);
}

MainWindow::~MainWindow() {
    if (context_) g_object_unref(context_);
}

void MainWindow::show() {
    gtk_widget_show_all(GTK_WIDGET(window_));
    gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void MainWindow::present() { gtk_window_present(window_); }

void MainWindow::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event == WEBKIT_LOAD_FINISHED) static_cast<MainWindow*>(self)->pageShown_ = true;
}

gboolean MainWindow::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
    auto* me = static_cast<MainWindow*>(self);
    // Refused navigations and downloads also end as "failed" loads; only the first load of
    // our own page matters.
    if (me->pageShown_ || g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
        return FALSE;
    if (uri && std::string(uri) == entryUri()) me->onFatal_(std::string("no se pudo cargar la página: ") + error->message);
    return FALSE;
}

void MainWindow::onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer self) {
    auto* me = static_cast<MainWindow*>(self);
    if (!me->pageShown_) {
        me->onFatal_("no se pudo crear la vista web");
        return;
    }
    // The records are in the host's file, not in the dead process; a fresh page loads them and
    // picks up where the old one was.
    webkit_web_view_reload(view);
}

WebKitWebView* MainWindow::onAutomationCreateView(WebKitAutomationSession*, gpointer self) {
    return static_cast<MainWindow*>(self)->view_;
}

void MainWindow::onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, std::string(kAppConfig.productName).c_str());
    webkit_application_info_set_version(info, 1, 0, 0);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(onAutomationCreateView), self);
}

}  // namespace zumi::gtk
