#pragma once
// A window of the program that another program destroys on the desktop (a
// tool that "closes" windows by destroying them, a window manager that gives
// up on a window) is closed as by its close box: its unload runs, asking
// what it asks, and a close the window refuses brings it back on the screen.
// Without this the window would only vanish while the program, unaware, ran
// on: a main window gone that way left the program running with no way to
// end it.
namespace ui {

// Starts the watch on the desktop's window events (X11); once is enough,
// and on a platform without X11 it does nothing.
void watchWindowsClosedFromOutside();

// The window-system id of a destroyed window: hands the loaded window that
// had it (when it was not destroyed by this program) to its close. What the
// watch calls; tests may call it with a window's id.
void windowDestroyedFromOutside(unsigned long windowId);

} // namespace ui
