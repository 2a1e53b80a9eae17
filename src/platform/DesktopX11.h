#pragma once
// The X11 side of the desktop layer, kept apart so that Xlib's macros never
// meet Qt's headers. Every call opens its own connection to the display
// named by DISPLAY and fails (false) when there is none.
#include <string>

namespace platform::x11 {

// Activates and focuses the first visible top-level window whose name
// matches the extended regular expression, or that belongs to the process.
bool activateByName(const std::string& pattern);
bool activateByPid(long pid);
// Types UTF-8 text, or sends one xdo key sequence, to the focused window.
bool typeText(const std::string& text);
bool sendKeySequence(const std::string& sequence, int repeat);
// Mouse and window placement for voice commands: button 1 left, 3 right.
bool clickMouse(int button);
bool mouseLocation(int& x, int& y);
bool moveMouse(int x, int y);
bool moveActiveWindow(int x, int y);

} // namespace platform::x11
