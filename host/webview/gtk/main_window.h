#pragma once
#include "webview/web_shell.h"

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace zumi::gtk {

// The one window "main" with its web view on the embedded page.
class MainWindow {
public:
    // onFatal is called (once) when the page can never be shown: the web process could not
    // start or the entry page failed to load.
    MainWindow(const ShellOptions& options, const BridgeHandler& handler,
               std::function<void(const std::string&)> onFatal);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void show();
    void present();
    GtkWindow* window() const { return window_; }

private:
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent, gpointer);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer);
    static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer);
    static WebKitWebView* onAutomationCreateView(WebKitAutomationSession*, gpointer);
    static void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession*, gpointer);

    GtkWindow* window_ = nullptr;
    WebKitWebContext* context_ = nullptr;
    WebKitWebView* view_ = nullptr;
    bool pageShown_ = false;
    std::function<void(const std::string&)> onFatal_;
};

}  // namespace zumi::gtk
