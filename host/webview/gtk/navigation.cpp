/*
 * Filters where a web view may go. guardNavigation connects two signals, both carrying the parent
 * window as their data. The policy handler lets the page's own origin load and drops other
 * targets, while new-window requests from either signal end in openInBrowser, so no second view is
 * made.
 */
#include "webview/gtk/navigation.h"

#include "app/page_serving.h"

#include <string>

namespace zumi::gtk {
namespace {

bool isOwn(const std::string& uri) {
    return uri.starts_with(pageOrigin()) || uri.starts_with("blob:" + pageOrigin());
}

void openInBrowser(GtkWindow* parent, const std::string& uri) {
    // Other schemes, such as http: or file:, are dropped here without a message.
    if (!uri.starts_with("https://")) return;
    GError* error = nullptr;
    if (!gtk_show_uri_on_window(parent, uri.c_str(), GDK_CURRENT_TIME, &error)) {
        g_warning("no se pudo abrir el navegador: %s", error->message);
        g_error_free(error);
    }
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer parent) {
    // A response decision is a different class from the navigation decision the cast below
    // expects, so it has to leave first.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // WebKit's default
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const std::string uri = webkit_uri_request_get_uri(request);

    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        openInBrowser(static_cast<GtkWindow*>(parent), uri);
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (isOwn(uri)) {
        webkit_policy_decision_use(decision);
    } else {
        webkit_policy_decision_ignore(decision);
    }
    return TRUE;
}

// window.open() and target=_blank arrive here when WebKit skips the policy step.
GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer parent) {
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    openInBrowser(static_cast<GtkWindow*>(parent), webkit_uri_request_get_uri(request));
    // Null tells WebKit that no view was made, so the page's window.open() gets no window.
    return nullptr;
}

}  // namespace

void guardNavigation(WebKitWebView* view, GtkWindow* parent) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), parent);
    g_signal_connect(view, "create", G_CALLBACK(onCreate), parent);
}

}  // namespace zumi::gtk
