#include "platform/DesktopX11.h"

#include <memory>

extern "C" {
#include <xdo.h>
}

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

bool activateFirst(xdo_t* x, xdo_search_t& search)
{
    search.max_depth = -1;
    search.only_visible = 1;
    search.require = xdo_search_t::SEARCH_ALL;
    Window* windows = nullptr;
    unsigned int count = 0;
    if (xdo_search_windows(x, &search, &windows, &count) != XDO_SUCCESS || count == 0 || !windows) {
        std::free(windows);
        return false;
    }
    const Window w = windows[0];
    std::free(windows);
    // Activation needs a window manager; focusing the window works without one.
    xErrorSeen = false;
    const int activated = xdo_activate_window(x, w);
    const int focused = xdo_focus_window(x, w);
    XSync(x->xdpy, False);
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
    xdo_search_t search{};
    search.winname = pattern.c_str();
    search.searchmask = SEARCH_NAME;
    return activateFirst(x.get(), search);
}

bool activateByPid(long pid)
{
    XdoPtr x = open();
    if (!x || pid <= 0)
        return false;
    xdo_search_t search{};
    search.pid = static_cast<int>(pid);
    search.searchmask = SEARCH_PID;
    return activateFirst(x.get(), search);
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
