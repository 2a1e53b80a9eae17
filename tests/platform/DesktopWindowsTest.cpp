// Another program's window brought to the front by its title, on an X display
// of the test's own: with a window manager (which keeps the list of the
// windows a person can switch to) and without one (every window of the
// screen is looked at). Skipped where Xvfb, or for the first case openbox,
// is missing.
#include "OwnDisplay.h"
#include "platform/Desktop.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace desktopwindowstest {

// A top-level window titled as asked, on the display, mapped.
Window openWindow(Display* d, const char* title)
{
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 200, 100, 0, 0, 0);
    XStoreName(d, w, title);
    XMapWindow(d, w);
    XSync(d, False);
    return w;
}

bool managed(Display* d, Window w)
{
    const Atom list = XInternAtom(d, "_NET_CLIENT_LIST_STACKING", True);
    if (list == None)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, DefaultRootWindow(d), list, 0, 4096, False, XA_WINDOW, &type, &format, &items, &after,
                           &data) == Success && data)
        for (unsigned long i = 0; i < items; ++i)
            found = found || reinterpret_cast<const Window*>(data)[i] == w;
    if (data)
        XFree(data);
    return found;
}

Window focused(Display* d)
{
    Window w = 0;
    int revert = 0;
    XGetInputFocus(d, &w, &revert);
    return w;
}

TEST(DesktopWindowsTest, AProgramsWindowIsBroughtToTheFrontByItsTitle)
{
    for (const bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "a window manager" : "no window manager");
        if (withManager && QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            std::printf("openbox is not installed: the case with a window manager is left out\n");
            continue;
        }
        QProcess xvfb;
        const QString name = qvktest::startOwnDisplay(xvfb, QStringLiteral("800x600x24"));
        if (name.isEmpty())
            GTEST_SKIP() << "Xvfb could not start";
        const QByteArray before = qgetenv("DISPLAY");
        qputenv("DISPLAY", name.toLatin1());
        Display* d = XOpenDisplay(name.toLatin1().constData());
        ASSERT_NE(d, nullptr);
        QProcess manager;
        if (withManager) {
            manager.start(QStringLiteral("openbox"), {});
            // The manager has taken the screen once it lists what it manages.
            const Window probe = openWindow(d, "probe");
            ASSERT_TRUE(QTest::qWaitFor([&] { return managed(d, probe); }, 10000));
        }
        const Window other = openWindow(d, "An editor");
        const Window rtty = openWindow(d, "qvkrtty - RTTY");
        if (withManager)
            ASSERT_TRUE(QTest::qWaitFor([&] { return managed(d, rtty) && managed(d, other); }, 10000));
        XSetInputFocus(d, other, RevertToParent, CurrentTime);
        XSync(d, False);

        EXPECT_TRUE(platform::Desktop::activateWindow(QStringLiteral("QVKRTTY")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return focused(d) == rtty; }, 5000)) << "the focus is on " << focused(d);
        EXPECT_FALSE(platform::Desktop::activateWindow(QStringLiteral("QVKRTTX")));
        EXPECT_FALSE(platform::Desktop::activateWindow(QStringLiteral("RTTY")));

        XCloseDisplay(d);
        manager.kill();
        manager.waitForFinished();
        xvfb.kill();
        xvfb.waitForFinished();
        if (before.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", before);
    }
}

} // namespace desktopwindowstest
