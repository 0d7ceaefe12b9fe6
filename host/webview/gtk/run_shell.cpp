/*
 * Starts the GTK program, runs its main loop and turns the outcome into an exit status. The order
 * matters: GTK comes up first so that later failures can show a dialog, then the single-instance
 * lock is taken, then the caller's preparation runs, and only then is the window built. Running
 * carries the state shared with the callbacks; a fatal page error is stored there and ends the
 * loop, and runShell reports it afterwards.
 */
#include "app/app_config.h"
#include "app/single_instance.h"
#include "webview/gtk/main_window.h"
#include "webview/web_shell.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <iostream>
#include <memory>

extern "C" void zumi_page_register_resource(void);
extern "C" void zumi_icons_register_resource(void);

namespace zumi {
namespace {

int failToStart(const std::string& reason, bool haveDisplay) {
    std::cerr << kStartFailure << ": " << reason << std::endl;
    if (haveDisplay) {
        // Texts go in as "%s" arguments, so a percent sign in a reason is not read as a format.
        GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                                "%s", std::string(kStartFailure).c_str());
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", reason.c_str());
        gtk_window_set_title(GTK_WINDOW(box), std::string(kAppConfig.productName).c_str());
        gtk_dialog_run(GTK_DIALOG(box));
        gtk_widget_destroy(box);
    }
    return 101;
}

// Lives on runShell's stack, and callbacks hold its address. Members are destroyed in reverse
// order, so the window goes before the instance.
struct Running {
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<gtk::MainWindow> window;
    std::string fatal;
};

gboolean onPresentRequest(gint, GIOCondition, gpointer data) {
    auto* running = static_cast<Running*>(data);
    if (running->instance->takeRequest() && running->window) running->window->present();
    return G_SOURCE_CONTINUE;
}

}  // namespace

int runShell(const ShellOptions& options, const BridgeHandler& handler) {
    if (!gtk_init_check(nullptr, nullptr)) return failToStart("no hay pantalla disponible", false);
    g_set_prgname("zumi");
    if (!options.animations) g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    g_set_application_name(std::string(kAppConfig.productName).c_str());
    zumi_page_register_resource();
    zumi_icons_register_resource();

    Running running;
    Result<std::unique_ptr<SingleInstance>> instance = SingleInstance::acquire(options.folders.instanceLock);
    if (!instance) return failToStart("no se pudo preparar la carpeta de datos: " + instance.error(), true);
    // Success with a null pointer means another process holds the profile, which is a normal exit
    // and not a failure.
    if (!*instance) {
        std::cerr << "ZUMI ya está abierto." << std::endl;
        return 0;
    }
    running.instance = std::move(*instance);
    if (options.prepare) {
        if (const Status prepared = options.prepare(); !prepared) return failToStart(prepared.error(), true);
    }

    running.window = std::make_unique<gtk::MainWindow>(options, handler, [&running](const std::string& why) {
        // The first reason is kept if several arrive.
        if (running.fatal.empty()) running.fatal = why;
        gtk_main_quit();
    });
    if (running.instance->requestSocket() >= 0)
        g_unix_fd_add(running.instance->requestSocket(), G_IO_IN, onPresentRequest, &running);
    running.window->show();
    gtk_main();
    if (options.closed) options.closed();
    if (!running.fatal.empty()) {
        gtk_widget_hide(GTK_WIDGET(running.window->window()));
        return failToStart(running.fatal, true);
    }
    return 0;
}

}  // namespace zumi
