// Asks a window to close the way a window manager does: a WM_DELETE_WINDOW message.
// Usage: close-window PID — closes every top-level window of that process.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Returns the process id a window declares in the given property, or -1 when the property is
// absent, has another type or is empty.
long windowPid(Display* display, Window window, Atom pidAtom) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Xlib hands over 32-bit properties as an array of longs, 8 bytes each on 64-bit Linux, hence
    // the read through unsigned long below.
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

}  // namespace

// Exits with 0 when at least one window was asked to close, 1 when none matched, 2 on wrong usage
// and 3 without a display.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: close-window PID\n");
        return 2;
    }
    const long pid = std::atol(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 3;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);

    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    // Lists the root's direct children only; windows nested deeper are not looked at.
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    int closed = 0;
    for (unsigned int i = 0; i < count; ++i) {
        if (windowPid(display, children[i], pidAtom) != pid) continue;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = protocols;
        // Format 32 makes the server read the payload from data.l.
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, children[i], False, NoEventMask, &event);
        ++closed;
    }
    if (children) XFree(children);
    // Xlib buffers requests, so the messages are pushed out before the connection closes.
    XFlush(display);
    XCloseDisplay(display);
    return closed ? 0 : 1;
}
