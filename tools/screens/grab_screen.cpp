// Writes a rectangle of the X screen as a PNG, with what the window system draws there (a
// question the web view asks is drawn by GTK, outside the page that WebDriver pictures).
// Usage: grab-screen X Y WIDTH HEIGHT FILE.png
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "uso: grab-screen X Y ANCHO ALTO ARCHIVO.png\n");
        return 2;
    }
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "grab-screen: no display\n");
        return 1;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "grab-screen: empty rectangle\n");
        return 2;
    }
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, width, height);
    if (!picture) {
        std::fprintf(stderr, "grab-screen: the rectangle is off the screen\n");
        return 1;
    }
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save(picture, argv[5], "png", &error, nullptr);
    g_object_unref(picture);
    if (!saved) {
        std::fprintf(stderr, "grab-screen: %s\n", error->message);
        g_error_free(error);
        return 1;
    }
    return 0;
}
