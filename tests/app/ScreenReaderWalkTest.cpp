// The program itself on a desktop of its own, worked by keys alone as a
// blind operator works it, with a screen reader's ears: an AT-SPI listener
// (pyatspi) on the desktop's accessibility bus records what a reader is
// told for each key (the focus, names that change, announcements). And the
// windows that open over the entry screen stay clear of it on a small
// screen.
#include "OwnDisplay.h"
#include "app/ProgramStarted.h"
#include "TestSupport.h"
#include "platform/DesktopX11.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <array>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

namespace screenreaderwalktest {

// What the listener prints for each event a reader gets: the event's kind,
// the source's name and role, its first detail and its words.
const char* const kListener = R"(
import sys, pyatspi
def on(ev):
    try:
        if ev.type.startswith('object:state-changed:focused') and not ev.detail1:
            return
        words = ev.any_data if isinstance(ev.any_data, str) else ''
        if ev.type == 'window:activate' and ev.source.getRoleName() == 'dialog':
            # A box's text, for a transcript that says what was asked.
            found = pyatspi.findAllDescendants(ev.source, lambda a: a.getRoleName() == 'label' and a.name)
            words = ' / '.join(a.name for a in found).replace('\n', ' ').replace('|', ' ')
        print('%s|%s|%s|%s|%s' % (ev.type, ev.source.name, ev.source.getRoleName(), ev.detail1, words), flush=True)
    except Exception as e:
        print('error|%s' % e, flush=True)
for kind in ['focus:', 'object:state-changed:focused', 'object:property-change:accessible-name',
             'object:announcement', 'window:activate']:
    pyatspi.Registry.registerEventListener(on, kind)
print('ready', flush=True)
pyatspi.Registry.start()
)";

// One event as the listener heard it.
struct Heard
{
    QString kind;
    QString name;
    QString role;
    QString words;
};

// A desktop of its own: an X server of the size given, a window manager
// that frames windows and switches them on Alt+Tab, a D-Bus session whose
// accessibility bus the program and the listener share. Empty display when
// a piece is missing.
class ReaderDesktop
{
public:
    explicit ReaderDesktop(const QString& size, bool listen)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        const QString bus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (xvfb.isEmpty() || wm.isEmpty() || (listen && bus.isEmpty()) || !folder_.isValid())
            return;
        runtime_ = folder_.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime_);
        QFile::setPermissions(runtime_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString display = qvktest::startOwnDisplay(x_, size + QStringLiteral("x24"));
        if (display.isEmpty())
            return;
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("DISPLAY"), display);
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        if (listen) {
            bus_.setProcessEnvironment(env_);
            bus_.start(bus, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
            (void)QTest::qWaitFor([&] { return bus_.canReadLine() || bus_.state() == QProcess::NotRunning; }, 10000);
            const QByteArray address = bus_.readLine().trimmed();
            if (address.isEmpty())
                return;
            env_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLocal8Bit(address));
        }
        const QString ready = folder_.filePath(QStringLiteral("wm-ready"));
        wm_.setProcessEnvironment(env_);
        wm_.start(wm, {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
        if (!QTest::qWaitFor([&] { return QFile::exists(ready); }, 10000))
            return;
        display_ = env_.value(QStringLiteral("DISPLAY"));
    }
    // The listener first, the X server last; each asked to end, and ended
    // if it has not within five seconds.
    ~ReaderDesktop()
    {
        std::array<QProcess*, 4> order{&listener_, &wm_, &bus_, &x_};
        for (QProcess* p : order)
            if (p->state() != QProcess::NotRunning)
                p->terminate();
        for (QProcess* p : order)
            if (p->state() != QProcess::NotRunning && !p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
    }
    QString display() const { return display_; }
    QString runtime() const { return runtime_; }
    QProcessEnvironment environment() const { return env_; }

    // Starts the listener; false when pyatspi is missing or it never says
    // it is ready.
    bool listen()
    {
        const QString python = QStringLiteral("/usr/bin/python3");
        if (!QFile::exists(python))
            return false;
        listener_.setProcessEnvironment(env_);
        listener_.start(python, {QStringLiteral("-c"), QString::fromLatin1(kListener)});
        return QTest::qWaitFor(
                   [&] {
                       read();
                       return ready_ || listener_.state() == QProcess::NotRunning;
                   },
                   15000) &&
               ready_;
    }
    // Every event heard so far, and the new ones since `from`.
    const std::vector<Heard>& heard()
    {
        read();
        return heard_;
    }
    // Waits until an event from `from` on matches; its index, or -1.
    int waitFor(size_t from, const std::function<bool(const Heard&)>& match, int ms = 8000)
    {
        int found = -1;
        (void)QTest::qWaitFor(
            [&] {
                read();
                for (size_t i = from; i < heard_.size(); ++i)
                    if (match(heard_[i])) {
                        found = int(i);
                        return true;
                    }
                return false;
            },
            ms);
        return found;
    }

    // Keys and window activation, on this display.
    bool keys(const std::function<bool()>& act) const
    {
        const QByteArray previous = qgetenv("DISPLAY");
        qputenv("DISPLAY", display_.toLocal8Bit());
        const bool ok = act();
        qputenv("DISPLAY", previous);
        return ok;
    }
    bool press(const char* sequence) const
    {
        return keys([sequence] { return platform::x11::sendKeySequence(sequence, 1); });
    }
    bool type(const QString& text) const
    {
        return keys([&text] { return platform::x11::typeText(text.toStdString()); });
    }

    // The frame the window manager put around the first shown window whose
    // title matches; empty when none is shown.
    QRect frameOf(const QString& title) const
    {
        auto output = [this](const QString& program, const QStringList& args) {
            QProcess p;
            p.setProcessEnvironment(env_);
            p.start(program, args);
            p.waitForFinished(10000);
            return QString::fromLocal8Bit(p.readAllStandardOutput());
        };
        const QString id = output(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                              QStringLiteral("--name"), title})
                               .section(u'\n', 0, 0);
        if (id.isEmpty())
            return {};
        const QString info = output(QStringLiteral("xwininfo"), {QStringLiteral("-frame"), QStringLiteral("-id"), id});
        auto value = [&info](const char* what) {
            return QRegularExpression(QLatin1String(what) + QStringLiteral(":\\s*(-?\\d+)")).match(info).captured(1).toInt();
        };
        return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
    }

private:
    void read()
    {
        while (listener_.canReadLine()) {
            const QString line = QString::fromUtf8(listener_.readLine()).trimmed();
            if (line == QLatin1String("ready")) {
                ready_ = true;
                continue;
            }
            const QStringList f = line.split(u'|');
            if (f.size() >= 5)
                heard_.push_back({f[0], f[1], f[2], f.mid(4).join(u'|')});
        }
    }

    QTemporaryDir folder_;
    QString runtime_;
    QProcess x_;
    QProcess bus_;
    QProcess wm_;
    QProcess listener_;
    QProcessEnvironment env_;
    QString display_;
    std::vector<Heard> heard_;
    bool ready_ = false;
};

class ScreenReaderWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        for (const char* tool : {"xdotool", "xwininfo"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
    }
    QString file(const QString& name) const { return home_.filePath(name); }
    // The station's settings and an empty log; the start's questions are
    // answered at once (written to the error output).
    void prepareStation() const
    {
        QFile ini(file(QStringLiteral("KESTRION.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("MYCALL=K1ABC\r\nUSEDATABASE=K1ABC.LG\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\nFREQ=20\r\n");
        // A WSJT-X port of its own: a program of another test holding the
        // usual one would make the start say so in a box of its own.
        QUdpSocket free;
        ASSERT_TRUE(free.bind(QHostAddress::Any, 0));
        ini.write(QStringLiteral("FT8PORT=%1\r\n").arg(free.localPort()).toLatin1());
        ini.close();
        logdb::createLog(file(QStringLiteral("K1ABC.LG")));
    }
    // With `boxesShown` the start's questions are shown as the operator sees
    // them, else answered at once (written to the error output).
    std::unique_ptr<QProcess> start(const ReaderDesktop& desktop, bool boxesShown = false) const
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = desktop.environment();
        // On X with Qt's accessibility bridge on, as a desktop with a reader
        // running has it, and no sound device.
        const std::pair<const char*, QString> settings[] = {
            {"QVK_HOME", home_.path()},
            {"QT_QPA_PLATFORM", QStringLiteral("xcb")},
            {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QStringLiteral("1")},
            {"QVK_DIALOGS", QStringLiteral("stderr")},
            {"QVK_AUDIO", QStringLiteral("null")}};
        for (const auto& [name, value] : settings)
            env.insert(QLatin1String(name), value);
        if (boxesShown)
            env.remove(QStringLiteral("QVK_DIALOGS"));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(QVK_APP_PATH), {});
        EXPECT_TRUE(p->waitForStarted(30000));
        return p;
    }
    // The program ended by a termination signal once its start has run to
    // its end (its DDE service answers, see ProgramStarted.h): a signal
    // during the start ends the start instead, with its own exit code.
    static void end(QProcess& p, ReaderDesktop& desktop);

    QTemporaryDir home_;
};

// Why a reader's ears cannot be had on this machine; empty when the
// listener runs.
std::string cannotListen(ReaderDesktop& desktop)
{
    if (desktop.display().isEmpty())
        return "Xvfb, openbox or dbus-daemon is not installed";
    if (!desktop.listen())
        return "the AT-SPI listener (python3-pyatspi, at-spi2-core) cannot run";
    return {};
}

// Everything the reader was told, a line an event.
QString toldTo(ReaderDesktop& desktop)
{
    QString all;
    for (const Heard& h : desktop.heard())
        all += h.kind + u' ' + h.name + u'[' + h.role + u']' + (h.words.isEmpty() ? QString() : u' ' + h.words) + u'\n';
    return all;
}

void ScreenReaderWalkTest::end(QProcess& p, ReaderDesktop& desktop)
{
    EXPECT_TRUE(qvktest::waitUntilStartEnded(p, desktop.runtime(), 30000))
        << "the start did not run to its end; the reader was told:\n"
        << toldTo(desktop).toStdString();
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

bool isFocus(const Heard& h, const QString& name)
{
    return h.kind == QLatin1String("focus:") && h.name == name;
}

// From a start on a 1024x768 screen, by keys alone: Tab through the main
// window to its Contest box, the contest typed into it; back on the entry
// screen ten contacts (one saved with Alt+S, a band change typed into the
// call box before the sixth), a dupe, F12, Esc, Ctrl+S and Alt+R. For each
// key the reader is told where the focus is by the box's own name, the
// entry screen's box that the contest relabels is told its new name, and
// the dupe is announced. The log holds each contact as typed.
TEST_F(ScreenReaderWalkTest, AContestWorkedByKeysAloneIsHeardKeyByKey)
{
    ReaderDesktop desktop(QStringLiteral("1024x768"), true);
    if (const std::string why = cannotListen(desktop); !why.empty())
        GTEST_SKIP() << why;
    prepareStation();
    auto p = start(desktop);
    QString said;
    auto transcript = [&] { return (toldTo(desktop) + QString::fromLocal8Bit(p->readAllStandardError())).toStdString(); };
    // What a key makes the reader hear: the events from the key on.
    size_t mark = 0;
    auto key = [&](const char* sequence) {
        mark = desktop.heard().size();
        return desktop.press(sequence);
    };
    auto typed = [&](const QString& text) {
        mark = desktop.heard().size();
        return desktop.type(text);
    };
    auto hearsFocus = [&](const QString& name) {
        return desktop.waitFor(mark, [&](const Heard& h) { return isFocus(h, name); }) >= 0;
    };

    // The start ends on the entry screen's call box.
    ASSERT_GE(desktop.waitFor(0, [](const Heard& h) { return isFocus(h, QStringLiteral("Call")); }, 30000), 0) << transcript();

    // The main window by the window manager's Alt+Tab, then Tab until the
    // Contest box is heard.
    ASSERT_TRUE(key("alt+Tab"));
    ASSERT_GE(desktop.waitFor(mark, [](const Heard& h) { return h.kind == QLatin1String("window:activate") && h.name == QLatin1String("QVK"); }), 0)
        << transcript();
    bool onContest = false;
    for (int tab = 0; tab < 40 && !onContest; ++tab) {
        ASSERT_TRUE(key("Tab"));
        const int at = desktop.waitFor(mark, [](const Heard& h) { return h.kind == QLatin1String("focus:"); }, 3000);
        ASSERT_GE(at, 0) << transcript();
        onContest = desktop.heard()[at].name == QLatin1String("Contest") && desktop.heard()[at].role == QLatin1String("combo box");
    }
    ASSERT_TRUE(onContest) << transcript();
    ASSERT_TRUE(typed(QStringLiteral("CQ World Wide DX")));
    ASSERT_TRUE(key("Return"));
    // The entry screen's exchange box is renamed for the contest, and the
    // reader is told.
    EXPECT_GE(desktop.waitFor(mark, [](const Heard& h) {
        return h.kind == QLatin1String("object:property-change:accessible-name") && h.name == QLatin1String("CQ Zone") &&
               h.role == QLatin1String("text");
    }),
              0)
        << transcript();
    ASSERT_TRUE(key("alt+Tab"));
    ASSERT_TRUE(hearsFocus(QStringLiteral("Call"))) << transcript();

    struct Contact
    {
        const char* call;
        const char* zone;
    };
    const Contact contacts[] = {{"DL1ABC", "14"}, {"G4XYZ", "14"}, {"JA1AA", "25"},  {"VK2BB", "30"}, {"ZS6CC", "38"},
                                {"PY2DD", "11"},  {"LU1EE", "13"}, {"OH2FF", "15"}, {"W1GG", "5"},   {"VE3HH", "4"}};
    for (size_t n = 0; n < std::size(contacts); ++n) {
        const Contact& c = contacts[n];
        SCOPED_TRACE(c.call);
        if (n == 5) {
            // A frequency typed into the call box tunes to 40 m.
            ASSERT_TRUE(typed(QStringLiteral("7025")));
            ASSERT_TRUE(key("Return"));
            QTest::qWait(500);
        }
        ASSERT_TRUE(typed(QString::fromLatin1(c.call)));
        if (n == std::size(contacts) - 1) {
            // Tab through the exchange and save with Alt+S.
            ASSERT_TRUE(key("Tab"));
            ASSERT_TRUE(hearsFocus(QStringLiteral("Report sent"))) << transcript();
        } else {
            ASSERT_TRUE(key("Return"));
            ASSERT_TRUE(hearsFocus(QStringLiteral("Report sent"))) << transcript();
        }
        ASSERT_TRUE(typed(QStringLiteral("599")));
        ASSERT_TRUE(key("Tab"));
        ASSERT_TRUE(hearsFocus(QStringLiteral("Report received"))) << transcript();
        ASSERT_TRUE(typed(QStringLiteral("599")));
        ASSERT_TRUE(key("Tab"));
        ASSERT_TRUE(hearsFocus(QStringLiteral("CQ Zone"))) << transcript();
        if (n == 3) {
            // The zone from the field's pick list, by keys alone: the grave
            // key opens it at its new-item box, the zone is added to the list
            // by Enter, Shift+Tab goes to the list, and Enter on its entry
            // fills the zone box, where the focus is told again. The reader hears
            // the entry as the list takes the focus.
            ASSERT_TRUE(key("grave"));
            ASSERT_TRUE(hearsFocus(QStringLiteral("New item"))) << transcript();
            ASSERT_TRUE(typed(QString::fromLatin1(c.zone)));
            ASSERT_TRUE(key("Return"));
            ASSERT_TRUE(key("shift+Tab"));
            ASSERT_GE(desktop.waitFor(mark, [&](const Heard& h) {
                return h.kind == QLatin1String("focus:") && h.name == QLatin1String(c.zone) &&
                       h.role == QLatin1String("list item");
            }),
                      0)
                << transcript();
            ASSERT_TRUE(key("Return"));
            ASSERT_TRUE(hearsFocus(QStringLiteral("CQ Zone"))) << transcript();
        } else {
            ASSERT_TRUE(typed(QString::fromLatin1(c.zone)));
        }
        ASSERT_TRUE(key(n == std::size(contacts) - 1 ? "alt+s" : "Return"));
        ASSERT_TRUE(hearsFocus(QStringLiteral("Call"))) << transcript();
    }

    // The dupe (worked on this band, 40 m): announced whatever holds the
    // focus, as the focus moves on to the report box.
    ASSERT_TRUE(typed(QStringLiteral("PY2DD")));
    ASSERT_TRUE(key("Return"));
    const int dupe = desktop.waitFor(mark, [](const Heard& h) { return h.kind == QLatin1String("object:announcement"); });
    ASSERT_GE(dupe, 0) << transcript();
    EXPECT_TRUE(desktop.heard()[dupe].words.startsWith(QLatin1String("DUPE"))) << transcript();
    EXPECT_EQ(desktop.heard()[dupe].words, desktop.heard()[dupe].name) << transcript();
    ASSERT_TRUE(hearsFocus(QStringLiteral("Report sent"))) << transcript();
    // F12 wipes the entry and takes the focus back to the call box.
    ASSERT_TRUE(key("F12"));
    ASSERT_TRUE(hearsFocus(QStringLiteral("Call"))) << transcript();
    // Esc, Ctrl+S and Alt+R leave the focus in the call box: whatever the
    // reader is told of the focus names it.
    for (const char* sequence : {"Escape", "ctrl+s", "alt+r"}) {
        SCOPED_TRACE(sequence);
        ASSERT_TRUE(key(sequence));
        QTest::qWait(700);
        for (size_t i = mark; i < desktop.heard().size(); ++i) {
            if (desktop.heard()[i].kind == QLatin1String("focus:")) {
                EXPECT_EQ(desktop.heard()[i].name.toStdString(), "Call") << transcript();
            }
        }
    }
    // Alt+R (Run) is told as the entry screen's new title.
    EXPECT_GE(desktop.waitFor(mark, [](const Heard& h) {
        return h.kind == QLatin1String("object:property-change:accessible-name") && h.role == QLatin1String("frame") &&
               h.name.startsWith(QLatin1String("On Enter send F9-Exc"));
    }),
              0)
        << transcript();
    if (qEnvironmentVariableIsSet("QVK_SHOW_READER"))
        std::cerr << transcript();
    end(*p, desktop);

    platform::Database db(file(QStringLiteral("K1ABC.LG")));
    auto rs = db.openDynaset(QStringLiteral("SELECT Call, Band, CQzone FROM LOG ORDER BY NR"));
    for (size_t n = 0; n < std::size(contacts); ++n) {
        SCOPED_TRACE(contacts[n].call);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(QStringLiteral("Call")).toString().trimmed(), QLatin1String(contacts[n].call));
        EXPECT_EQ(rs.field(QStringLiteral("CQzone")).toString().trimmed(), QLatin1String(contacts[n].zone));
        EXPECT_EQ(rs.field(QStringLiteral("Band")).toString().trimmed(), n < 5 ? QStringLiteral("20") : QStringLiteral("40"));
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.eof());
}

// A first start shows its message boxes one after another (the set-up
// request, the CW speed measured): Enter on each box as the reader is told
// its button, until the start has run to its end with the set-up window's
// first tab told last. The boxes and the set-up window come in the order the start
// reaches them, which on a loaded machine may put the set-up window before
// the last box (the CW speed is measured in between). False when the start
// never settles there; `boxes` counts the boxes answered.
bool answerTheFirstStartsBoxes(QProcess& p, ReaderDesktop& desktop, int& boxes)
{
    qvktest::StartEndProbe started(p, desktop.runtime());
    size_t next = 0;
    boxes = 0;
    QString lastFocus;
    const bool settled = QTest::qWaitFor(
        [&] {
            const std::vector<Heard>& heard = desktop.heard();
            for (; next < heard.size(); ++next) {
                if (heard[next].kind != QLatin1String("focus:"))
                    continue;
                lastFocus = heard[next].name + u'[' + heard[next].role + u']';
                if (lastFocus == QLatin1String("OK[push button]") && boxes < 6) {
                    ++boxes;
                    EXPECT_TRUE(desktop.press("Return"));
                }
            }
            // The set-up window opens on its first tab, told by its name.
            return started.ended() && lastFocus == QLatin1String("Station Info[page tab]");
        },
        60000);
    if (!settled)
        std::cerr << "last told the focus of " << lastFocus.toStdString() << " after " << boxes << " boxes\n";
    return settled;
}

// Each box of a first start is told as it takes the focus, and the set-up
// window's first tab last, by its name.
TEST_F(ScreenReaderWalkTest, EveryBoxOfAFirstStartIsToldAsItTakesTheFocus)
{
    ReaderDesktop desktop(QStringLiteral("1024x768"), true);
    if (const std::string why = cannotListen(desktop); !why.empty())
        GTEST_SKIP() << why;
    auto p = start(desktop, true);
    int boxes = 0;
    EXPECT_TRUE(answerTheFirstStartsBoxes(*p, desktop, boxes)) << toldTo(desktop).toStdString();
    EXPECT_GE(boxes, 2) << toldTo(desktop).toStdString();
    end(*p, desktop);
}

// The set-up window's tabs walked by the arrow keys: each tab reached is
// told by its own name as it comes to the front, the Defaults tab too,
// which sets its boxes up as it opens.
TEST_F(ScreenReaderWalkTest, EachSetupTabReachedByTheArrowKeysIsToldByItsName)
{
    ReaderDesktop desktop(QStringLiteral("1024x768"), true);
    if (const std::string why = cannotListen(desktop); !why.empty())
        GTEST_SKIP() << why;
    auto p = start(desktop, true);
    int boxes = 0;
    ASSERT_TRUE(answerTheFirstStartsBoxes(*p, desktop, boxes)) << toldTo(desktop).toStdString();
    for (const char* tab : {"Applications", "Digital Interface", "Defaults", "DDE Interface"}) {
        SCOPED_TRACE(tab);
        const size_t mark = desktop.heard().size();
        ASSERT_TRUE(desktop.press("Right"));
        // The last focus told after the key names the tab.
        QString last;
        const bool told = QTest::qWaitFor(
            [&] {
                const std::vector<Heard>& heard = desktop.heard();
                for (size_t i = mark; i < heard.size(); ++i)
                    if (heard[i].kind == QLatin1String("focus:"))
                        last = heard[i].name + u'[' + heard[i].role + u']';
                return last == QLatin1String(tab) + QStringLiteral("[page tab]");
            },
            3000);
        // Nothing else takes the focus after it.
        QTest::qWait(500);
        for (size_t i = mark; i < desktop.heard().size(); ++i)
            if (desktop.heard()[i].kind == QLatin1String("focus:"))
                last = desktop.heard()[i].name + u'[' + desktop.heard()[i].role + u']';
        EXPECT_TRUE(told) << toldTo(desktop).toStdString();
        EXPECT_EQ(last.toStdString(), std::string(tab) + "[page tab]") << toldTo(desktop).toStdString();
    }
    end(*p, desktop);
}

// On a 1024x768 screen, a window opened by keys lies wholly on the screen
// and clear of the entry screen kept above it, so that its buttons are in
// sight: Create ADIF File (File, Export ADIF File; its Write File and Close)
// and Cabrillo Categories (File, Create Cabrillo File, then Tab from Close,
// where the focus starts, past Write File, the file name and Edit File to
// Categories; its OK).
struct OpenedByKeys
{
    const char* name;
    // Each step: the keys pressed, then the title of the window they open.
    std::vector<std::pair<std::vector<const char*>, const char*>> steps;
};

void PrintTo(const OpenedByKeys& c, std::ostream* os) { *os << c.name; }

class WindowOpenedByKeysTest : public ScreenReaderWalkTest, public ::testing::WithParamInterface<OpenedByKeys>
{
};

TEST_P(WindowOpenedByKeysTest, OpensClearOfTheEntryScreenOnASmallScreen)
{
    ReaderDesktop desktop(QStringLiteral("1024x768"), false);
    if (desktop.display().isEmpty())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    prepareStation();
    auto p = start(desktop);
    QRect entry;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(entry = desktop.frameOf(QStringLiteral("^On Enter send"))).isEmpty(); }, 30000))
        << p->readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.keys([] { return platform::x11::activateByName("^QVK$"); }); }, 10000));
    QTest::qWait(300);
    QRect opened;
    for (const auto& step : GetParam().steps) {
        // Named, not bound: the wait below captures the title.
        const char* title = step.second;
        for (const char* k : step.first) {
            ASSERT_TRUE(desktop.press(k)) << k;
            QTest::qWait(300);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !(opened = desktop.frameOf(QString::fromLatin1(title))).isEmpty(); }, 10000))
            << title << ": " << p->readAllStandardError().toStdString();
    }
    entry = desktop.frameOf(QStringLiteral("^On Enter send"));
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(opened))
        << opened.x() << "," << opened.y() << " " << opened.width() << "x" << opened.height();
    EXPECT_FALSE(opened.intersects(entry)) << opened.x() << "," << opened.y() << " " << opened.width() << "x"
                                           << opened.height() << " under " << entry.x() << "," << entry.y() << " "
                                           << entry.width() << "x" << entry.height();
    end(*p, desktop);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowOpenedByKeysTest,
    ::testing::Values(OpenedByKeys{"CreateAdifFile", {{{"alt+f", "p"}, "^Create ADIF File$"}}},
                      OpenedByKeys{"CabrilloCategories",
                                   {{{"alt+f", "Down", "Down", "Down", "Return"}, "^Create Cabrillo File$"},
                                    // From Write File, where the window opens.
                                    {{"Tab", "Tab", "space"}, "^Cabrillo Categories$"}}}),
    [](const ::testing::TestParamInfo<OpenedByKeys>& p) { return std::string(p.param.name); });

// Without a stored place the entry screen opens over the main window's
// lower part, at the same place from the main window on every screen size:
// from where the main window is once it is centred, not from where it was
// before it was shown.
TEST_F(ScreenReaderWalkTest, TheEntryScreenOpensAtItsPlaceFromTheCentredMainWindow)
{
    for (const QString& size : {QStringLiteral("1024x768"), QStringLiteral("1920x1080")}) {
        SCOPED_TRACE(size.toStdString());
        ReaderDesktop desktop(size, false);
        if (desktop.display().isEmpty())
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        QDir(home_.path()).removeRecursively();
        QDir().mkpath(home_.path());
        prepareStation();
        auto p = start(desktop);
        QRect entry;
        QRect main;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                entry = desktop.frameOf(QStringLiteral("^On Enter send"));
                main = desktop.frameOf(QStringLiteral("^QVK$"));
                return !entry.isEmpty() && !main.isEmpty();
            },
            30000))
            << p->readAllStandardError().toStdString();
        const QStringList wh = size.split(u'x');
        const QRect screen(0, 0, wh[0].toInt(), wh[1].toInt());
        // The main window is centred across the screen (the window manager
        // may round by a pixel).
        EXPECT_LE(std::abs(main.center().x() - screen.center().x()), 1) << main.x() << "," << main.y();
        // 150 and 5340 twips from its top-left corner.
        EXPECT_EQ(entry.topLeft() - main.topLeft(), QPoint(10, 356))
            << entry.x() << "," << entry.y() << " from " << main.x() << "," << main.y();
        EXPECT_TRUE(screen.contains(entry)) << entry.x() << "," << entry.y();
        end(*p, desktop);
    }
}

}  // namespace screenreaderwalktest

namespace screenreaderwalktest {

// The focus a reader was told last from event `from` on, as name[role],
// once nothing more has been told for a while.
QString lastFocusFrom(ReaderDesktop& desktop, size_t from, const QString& expected)
{
    QString last;
    auto read = [&] {
        for (size_t i = from; i < desktop.heard().size(); ++i)
            if (desktop.heard()[i].kind == QLatin1String("focus:"))
                last = desktop.heard()[i].name + u'[' + desktop.heard()[i].role + u']';
        return last == expected;
    };
    (void)QTest::qWaitFor(read, 5000);
    // Nothing else takes the focus after it.
    QTest::qWait(500);
    read();
    return last;
}

// Ctrl+Tab walks the main window's pages in order from the entry screen,
// where the start leaves the focus, round to the Contest Log page, which
// brings the entry screen up again and gives it the focus; Ctrl+Shift+Tab
// walks back. Each other page is told by its tab's name as it comes to the
// front.
TEST_F(ScreenReaderWalkTest, CtrlTabWalksTheMainWindowsPagesInOrderEachToldByName)
{
    ReaderDesktop desktop(QStringLiteral("1024x768"), true);
    if (const std::string why = cannotListen(desktop); !why.empty())
        GTEST_SKIP() << why;
    prepareStation();
    auto p = start(desktop);
    ASSERT_GE(desktop.waitFor(0, [](const Heard& h) { return isFocus(h, QStringLiteral("Call")); }, 30000), 0)
        << toldTo(desktop).toStdString();
    // The tab told, or null for the entry screen (told by its title, the
    // focus in one of its boxes).
    const std::pair<const char*, const char*> walk[] = {
        {"ctrl+Tab", "Functions"}, {"ctrl+Tab", "Results"},        {"ctrl+Tab", "CW Practice"},
        {"ctrl+Tab", "Off Hours"}, {"ctrl+Tab", "Daily Log"},      {"ctrl+Tab", "Memo Pad"},
        {"ctrl+Tab", nullptr},     {"ctrl+Tab", "Functions"},      {"ctrl+shift+Tab", nullptr},
        {"ctrl+shift+Tab", "Memo Pad"}, {"ctrl+shift+Tab", "Daily Log"}};
    for (const auto& [keys, tab] : walk) {
        SCOPED_TRACE(tab ? tab : "the entry screen");
        const size_t mark = desktop.heard().size();
        ASSERT_TRUE(desktop.press(keys));
        if (tab) {
            const QString told = QLatin1String(tab) + QStringLiteral("[page tab]");
            EXPECT_EQ(lastFocusFrom(desktop, mark, told), told) << toldTo(desktop).toStdString();
            continue;
        }
        EXPECT_GE(desktop.waitFor(mark, [](const Heard& h) {
            // (The title may hold the listener's field mark; its start is enough.)
            return h.kind == QLatin1String("window:activate") && h.name.startsWith(QLatin1String("On Enter send"));
        }),
                  0)
            << toldTo(desktop).toStdString();
        const QString last = lastFocusFrom(desktop, mark, QStringLiteral("Call[text]"));
        EXPECT_TRUE(last.endsWith(QLatin1String("[text]")) && !last.isEmpty()) << last.toStdString();
    }
    end(*p, desktop);
}
}

namespace screenreaderwalktest {

// Create Cabrillo File answered Yes to checking for problems first, by
// keys on a 1024x768 screen: the Suspected Problems window comes to the
// front and is told before the next question, each question after it opens
// over it and gives the focus back to it, and the Cabrillo window then opens
// with the focus, beside it. Both lie whole on the screen, clear of the
// entry screen and of each other.
TEST_F(ScreenReaderWalkTest, TheProblemsWindowAskedForFirstIsToldBeforeTheNextQuestion)
{
    ReaderDesktop desktop(QStringLiteral("1024x768"), true);
    if (const std::string why = cannotListen(desktop); !why.empty())
        GTEST_SKIP() << why;
    prepareStation();
    auto p = start(desktop, true);
    ASSERT_GE(desktop.waitFor(0, [](const Heard& h) { return isFocus(h, QStringLiteral("Call")); }, 30000), 0)
        << toldTo(desktop).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.keys([] { return platform::x11::activateByName("^QVK$"); }); }, 10000));
    // File > Create Cabrillo File, each item heard before the next key (an
    // activation the window system brings late closes the menu: the walk
    // then starts again).
    size_t mark = 0;
    bool chosen = false;
    for (int attempt = 0; attempt < 4 && !chosen; ++attempt) {
        mark = desktop.heard().size();
        chosen = desktop.press("alt+f") &&
                 desktop.waitFor(mark, [](const Heard& h) { return isFocus(h, QStringLiteral("Auto Copy")); }, 5000) >= 0;
        for (const char* item : {"Copy a Log", "Create Dupe Sheet", "Create Cabrillo File"}) {
            if (!chosen)
                break;
            const size_t before = desktop.heard().size();
            chosen = desktop.press("Down") &&
                     desktop.waitFor(before, [&](const Heard& h) { return isFocus(h, QLatin1String(item)); }, 5000) >= 0;
        }
        if (!chosen) {
            (void)desktop.press("Escape");
            (void)desktop.press("Escape");
        }
    }
    ASSERT_TRUE(chosen) << toldTo(desktop).toStdString();
    mark = desktop.heard().size();
    ASSERT_TRUE(desktop.press("Return"));
    auto isActivation = [](const Heard& h, const char* title) {
        return h.kind == QLatin1String("window:activate") && h.name == QLatin1String(title);
    };
    auto isAnswer = [](const Heard& h) {
        return h.kind == QLatin1String("focus:") && h.role == QLatin1String("push button") &&
               (h.name == QLatin1String("Yes") || h.name == QLatin1String("OK"));
    };
    // "Check for suspected problems first?"
    int asked = desktop.waitFor(mark, isAnswer);
    ASSERT_GE(asked, 0) << toldTo(desktop).toStdString();
    // Yes to each question until the Cabrillo window opens; before each
    // question after the first, the problems window was told again.
    int questionsAfter = 0;
    int cabrillo = -1;
    for (int answer = 0; answer < 6 && cabrillo < 0; ++answer) {
        mark = desktop.heard().size();
        ASSERT_TRUE(desktop.press("Return"));
        const int next = desktop.waitFor(mark, [&](const Heard& h) {
            return isAnswer(h) || isActivation(h, "Create Cabrillo File");
        });
        ASSERT_GE(next, 0) << toldTo(desktop).toStdString();
        const int problems =
            desktop.waitFor(mark, [&](const Heard& h) { return isActivation(h, "Suspected Problems"); }, 0);
        EXPECT_GE(problems, 0) << "the problems window was not told before what came next\n" << toldTo(desktop).toStdString();
        EXPECT_LT(problems, next) << toldTo(desktop).toStdString();
        if (isActivation(desktop.heard()[size_t(next)], "Create Cabrillo File"))
            cabrillo = next;
        else
            ++questionsAfter;
    }
    ASSERT_GE(cabrillo, 0) << toldTo(desktop).toStdString();
    EXPECT_GE(questionsAfter, 1);
    EXPECT_GE(desktop.waitFor(size_t(cabrillo), [](const Heard& h) { return isFocus(h, QStringLiteral("Write File")); }), 0)
        << toldTo(desktop).toStdString();
    const QRect entry = desktop.frameOf(QStringLiteral("^On Enter send"));
    const QRect problems = desktop.frameOf(QStringLiteral("^Suspected Problems$"));
    const QRect file = desktop.frameOf(QStringLiteral("^Create Cabrillo File$"));
    auto text = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    for (const QRect& r : {problems, file}) {
        SCOPED_TRACE(text(r));
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(r));
        EXPECT_FALSE(r.intersects(entry)) << "under the entry screen at " << text(entry);
    }
    EXPECT_FALSE(problems.intersects(file)) << text(problems) << " under " << text(file);
    end(*p, desktop);
}
}
