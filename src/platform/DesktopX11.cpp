#include "platform/DesktopX11.h"

#include <memory>
#include <vector>

#include <regex.h>

extern "C" {
#include <xdo.h>
}
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace platform::x11 {

namespace {

// Microseconds between typed keys, as xdotool types by default.
constexpr useconds_t kKeyDelay = 12000;

struct XdoDeleter
{
    void operator()(xdo_t* x) const { xdo_free(x); }
};
using XdoPtr = std::unique_ptr<xdo_t, XdoDeleter>;

// An X error (a window that is not viewable yet, or gone) fails the call it
// came from; Xlib's own handler would end the program.
bool xErrorSeen = false;

int noteXError(Display*, XErrorEvent*)
{
    xErrorSeen = true;
    return 0;
}

XdoPtr open()
{
    if (!std::getenv("DISPLAY"))
        return nullptr;
    static const bool handled = [] {
        XSetErrorHandler(noteXError);
        return true;
    }();
    (void)handled;
    return XdoPtr(xdo_new(nullptr));
}

// A window's name as the window manager shows it: _NET_WM_NAME in UTF-8,
// else WM_NAME; empty when the window has none or is gone.
std::string windowName(Display* d, Window w)
{
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) == Success
        && data && format == 8 && items > 0)
        name.assign(reinterpret_cast<const char*>(data), items);
    if (data)
        XFree(data);
    if (!name.empty())
        return name;
    XTextProperty text{};
    if (XGetWMName(d, w, &text) && text.value && text.format == 8)
        name.assign(reinterpret_cast<const char*>(text.value), text.nitems);
    if (text.value)
        XFree(text.value);
    return name;
}

// The process a window says it belongs to (_NET_WM_PID), 0 when unknown.
long windowPid(Display* d, Window w)
{
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success
        && data && format == 32 && items == 1)
        pid = static_cast<long>(*reinterpret_cast<const unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

bool viewable(Display* d, Window w)
{
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// The first viewable window below `parent`, depth first in stacking order,
// that the test accepts. Windows may vanish while the tree is walked: every
// request on one that is gone fails quietly (the error handler) and the walk
// goes on with the next, which libxdo's own search does not survive.
template <typename Test>
Window findWindow(Display* d, Window parent, const Test& accepts)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        const Window w = children[i];
        if (viewable(d, w) && accepts(w))
            found = w;
        else
            found = findWindow(d, w, accepts);
    }
    if (children)
        XFree(children);
    return found;
}

// The top-level windows the window manager keeps, bottom to top as they are
// stacked (_NET_CLIENT_LIST_STACKING); empty without such a window manager.
std::vector<Window> managedWindows(Display* d, Window root)
{
    const Atom list = XInternAtom(d, "_NET_CLIENT_LIST_STACKING", True);
    if (list == None)
        return {};
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(d, root, list, 0, 4096, False, XA_WINDOW, &type, &format, &items, &after, &data) == Success
        && data && format == 32)
        windows.assign(reinterpret_cast<const Window*>(data), reinterpret_cast<const Window*>(data) + items);
    if (data)
        XFree(data);
    return windows;
}

template <typename Test>
bool activateFirst(xdo_t* x, const Test& accepts)
{
    Display* d = x->xdpy;
    Window w = 0;
    // The window manager's list names the few windows a person can switch
    // to; walking every window of the screen instead asks the server three
    // questions a window (hundreds of them), which took most of a second.
    for (int screen = 0; screen < ScreenCount(d) && !w; ++screen) {
        const std::vector<Window> managed = managedWindows(d, RootWindow(d, screen));
        for (Window candidate : managed)
            if (viewable(d, candidate) && accepts(candidate)) {
                w = candidate;
                break;
            }
        if (!w && managed.empty())
            w = findWindow(d, RootWindow(d, screen), accepts);
    }
    if (!w)
        return false;
    // Activation needs a window manager; focusing the window works without one.
    xErrorSeen = false;
    const int activated = xdo_activate_window(x, w);
    const int focused = xdo_focus_window(x, w);
    XSync(d, False);
    if (xErrorSeen)
        return false;
    return activated == XDO_SUCCESS || focused == XDO_SUCCESS;
}

} // namespace

bool activateByName(const std::string& pattern)
{
    XdoPtr x = open();
    if (!x)
        return false;
    regex_t re;
    if (regcomp(&re, pattern.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0)
        return false;
    Display* d = x->xdpy;
    const bool done = activateFirst(x.get(), [&](Window w) {
        const std::string name = windowName(d, w);
        return !name.empty() && regexec(&re, name.c_str(), 0, nullptr, 0) == 0;
    });
    regfree(&re);
    return done;
}

bool activateByPid(long pid)
{
    XdoPtr x = open();
    if (!x || pid <= 0)
        return false;
    Display* d = x->xdpy;
    return activateFirst(x.get(), [&](Window w) { return windowPid(d, w) == pid; });
}

bool typeText(const std::string& text)
{
    XdoPtr x = open();
    return x && xdo_enter_text_window(x.get(), CURRENTWINDOW, text.c_str(), kKeyDelay) == XDO_SUCCESS;
}

bool sendKeySequence(const std::string& sequence, int repeat)
{
    XdoPtr x = open();
    if (!x)
        return false;
    for (int i = 0; i < repeat; ++i)
        if (xdo_send_keysequence_window(x.get(), CURRENTWINDOW, sequence.c_str(), kKeyDelay) != XDO_SUCCESS)
            return false;
    return true;
}

bool clickMouse(int button)
{
    XdoPtr x = open();
    return x && xdo_click_window(x.get(), CURRENTWINDOW, button) == XDO_SUCCESS;
}

bool mouseLocation(int& xPos, int& yPos)
{
    XdoPtr x = open();
    int screen = 0;
    return x && xdo_get_mouse_location(x.get(), &xPos, &yPos, &screen) == XDO_SUCCESS;
}

bool moveMouse(int xPos, int yPos)
{
    XdoPtr x = open();
    return x && xdo_move_mouse(x.get(), xPos, yPos, 0) == XDO_SUCCESS;
}

bool moveActiveWindow(int xPos, int yPos)
{
    XdoPtr x = open();
    Window w = 0;
    if (!x || xdo_get_active_window(x.get(), &w) != XDO_SUCCESS || w == 0)
        return false;
    return xdo_move_window(x.get(), w, xPos, yPos) == XDO_SUCCESS;
}

} // namespace platform::x11
