// The keyer window's keys typed into another program through the desktop
// layer, on an X display of its own (Xvfb with a window manager) with a
// small window that writes down what reaches it. Without Xvfb or openbox
// the tests skip and say why.
#include "core/startup/StationSettings.h"
#include "dialogs/DialogsState.h"
#include "dialogs/KeyerRecorder.h"
#include "OwnDisplay.h"
#include "platform/Desktop.h"
#include "sending/SendingState.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The recorder with the real desktop behind the keystroke calls.
class DesktopKeyer : public keyertest::RecordingKeyer
{
public:
    bool activateTask(qint64 id) override
    {
        log << QStringLiteral("activate");
        return platform::Desktop::activateProcess(id);
    }
    bool typeKeys(const QString& k) override
    {
        log << QStringLiteral("keys ") + k;
        return platform::Desktop::typeKeys(k);
    }
    bool hasDisplay() override { return !qEnvironmentVariableIsEmpty("DISPLAY"); }
};

class KeyScreenDesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* program : {"Xvfb", "openbox", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(dir_.isValid());
        oldDisplay_ = qgetenv("DISPLAY");
        display_ = qvktest::startOwnDisplay(xvfb_, QStringLiteral("800x600x24"));
        if (display_.isEmpty())
            GTEST_SKIP() << "no X display could be started";
        qputenv("DISPLAY", display_.toLatin1());
        // The window manager first, settled before any window is looked for:
        // windows that come and go during a search are what the search of
        // the desktop layer's library trips over. It says it is ready by
        // making a file: it names itself on the root window before it takes
        // windows in, and a window that asks to be shown in that moment
        // stays unshown on a busy machine.
        const QString ready = dir_.filePath(QStringLiteral("wm-ready"));
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
        if (!QTest::qWaitFor([&] { return QFile::exists(ready); }, 10000))
            GTEST_SKIP() << "the window manager did not come up";
        out_ = dir_.filePath(QStringLiteral("typed.txt"));
        target_ = platform::Desktop::startProgram(QStringLiteral(QVK_KEY_TARGET), {out_, QStringLiteral("-platform"),
                                                                                   QStringLiteral("xcb")});
        ASSERT_GT(target_, 0);
        if (!QTest::qWaitFor([&] { return QFile::exists(out_); }, 10000))
            GTEST_SKIP() << "the key target's window did not come up";
        // Managed by the window manager: it lists the window. On a busy
        // machine the window may be listed a moment before it is mapped.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rootHasWindow("_NET_CLIENT_LIST"); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform::Desktop::activateProcess(target_); }, 10000));
        RttyPrefix.clear();
        RttyStartXmt = QStringLiteral("{F9}");
        RttyEndXmt.clear();
        RttyCharMs = QStringLiteral("0");
        LaunchedTaskId = target_;
    }
    void TearDown() override
    {
        if (target_ > 0)
            QProcess::execute(QStringLiteral("kill"), {QString::number(target_)});
        for (QProcess* p : {&wm_, &xvfb_}) {
            p->terminate();
            p->waitForFinished(3000);
        }
        if (oldDisplay_.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", oldDisplay_);
    }
    // The root window's property names a window (xprop); an empty list
    // reads "window id # " with no number.
    static bool rootHasWindow(const char* property)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(property)});
        xprop.waitForFinished(2000);
        return xprop.readAllStandardOutput().contains("window id # 0x");
    }
    // What reached the window, once it holds `expected` or after a while.
    QString typed(const QString& expected)
    {
        QString got;
        // A wait that runs out leaves what did arrive for the comparison.
        (void)QTest::qWaitFor([&] {
            QFile f(out_);
            got = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
            return got == expected;
        }, 5000);
        return got;
    }

    QTemporaryDir dir_;
    QProcess xvfb_, wm_;
    QString display_, out_;
    QByteArray oldDisplay_;
    qint64 target_ = 0;
};

TEST_F(KeyScreenDesktopTest, TheStartKeyWorksAsAKeyAndTheTextArrivesAsWritten)
{
    KeyerTexts[0] = QStringLiteral("F1 +^%~{(");
    DesktopKeyer host;
    host.box = {1, 0, 0, 0};
    keyscreen::sendx(0, host);
    EXPECT_EQ(typed(QStringLiteral("<F9>+^%~{(")), QStringLiteral("<F9>+^%~{("));
    // A typed character goes the same way.
    keyscreen::typeChar(QLatin1Char('+'), host);
    EXPECT_EQ(typed(QStringLiteral("<F9>+^%~{(<F9>+")), QStringLiteral("<F9>+^%~{(<F9>+"));
}

TEST_F(KeyScreenDesktopTest, AWindowThatWillNotComeForwardGetsNothing)
{
    KeyerTexts[0] = QStringLiteral("F1 CQ");
    DesktopKeyer host;
    host.box = {1, 0, 0, 0};
    keyscreen::sendx(0, host);
    ASSERT_EQ(typed(QStringLiteral("<F9>CQ")), QStringLiteral("<F9>CQ"));
    // A program without a window on the display: the keys would land in the
    // window in front, so none is sent.
    QProcess windowless;
    windowless.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(windowless.waitForStarted());
    LaunchedTaskId = windowless.processId();
    host.log.clear();
    keyscreen::sendx(0, host);
    EXPECT_EQ(host.log, QStringList{"activate"});
    EXPECT_EQ(typed(QStringLiteral("<F9>CQ")), QStringLiteral("<F9>CQ"));
    windowless.kill();
    windowless.waitForFinished();
}

// Another program's windows come and go while the program looks for the
// one it types into (a frame the window manager removes mid-search): the
// search goes on past every window that is gone and finds its own.
TEST_F(KeyScreenDesktopTest, AWindowIsFoundWhileOtherWindowsComeAndGo)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    // Windows made, named, mapped and destroyed in bursts, straight through Xlib.
    static const char* churn = R"(
import ctypes, ctypes.util, time
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library('X11'))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
for f in ('XMapWindow', 'XDestroyWindow'):
    getattr(x, f).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
x.XFlush.argtypes = x.XSync.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(d)
while True:
    ws = [x.XCreateSimpleWindow(d, root, 10 * i, 10, 50, 50, 0, 0, 0) for i in range(12)]
    for w in ws:
        x.XStoreName(d, w, b'QVK passing window')
        x.XMapWindow(d, w)
    x.XFlush(d)
    for w in ws:
        x.XDestroyWindow(d, w)
    x.XSync(d, 0)
    time.sleep(0.002)
)";
    QProcess passing;
    passing.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(churn)});
    ASSERT_TRUE(passing.waitForStarted());
    QTest::qWait(200);
    int found = 0;
    for (int i = 0; i < 10; ++i) {
        found += platform::Desktop::activateWindow(QStringLiteral("QVK key target")) ? 1 : 0;
        found += platform::Desktop::activateProcess(target_) ? 1 : 0;
    }
    EXPECT_EQ(passing.state(), QProcess::Running) << passing.readAllStandardError().toStdString();
    passing.kill();
    passing.waitForFinished();
    EXPECT_EQ(found, 20);
}

} // namespace
