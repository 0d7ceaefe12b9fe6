#include "webview/gtk/sandbox.h"

namespace zumi::gtk {
namespace {

// What WebKit asks of bubblewrap, tried once: new namespaces of every kind. A kernel that
// refuses unprivileged user namespaces, or a missing bwrap, fails here instead of leaving
// the window without a page.
bool bubblewrapWorks() {
    const gchar* argv[] = {"bwrap", "--unshare-all", "--die-with-parent", "--ro-bind", "/", "/", "true", nullptr};
    gint status = 0;
    const GSpawnFlags flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                                       G_SPAWN_STDERR_TO_DEV_NULL);
    if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, flags, nullptr, nullptr, nullptr, nullptr,
                      &status, nullptr))
        return false;
    return g_spawn_check_wait_status(status, nullptr);
}

}  // namespace

Status enableSandbox(WebKitWebContext* context) {
    if (!bubblewrapWorks())
        return fail("La protección del visor (sandbox) no está disponible en este equipo: falta bubblewrap o el sistema "
               "no la permite. ZUMI funciona igual, con menos aislamiento.");
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    return done();
}

}  // namespace zumi::gtk
