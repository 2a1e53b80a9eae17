// The Applications menu's program launchers: the command line started as a
// program with its arguments (never through a shell), the own RTTY program
// brought to the front instead of started twice, the fldigi lower-casing,
// where each started process is remembered, and the texts for an undefined
// launcher or a program that did not start; then the menu and the
// auto-start switches on the main window.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "core/Launchers.h"
#include "core/startup/StationSettings.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

struct FakeHost : launch::Host
{
    bool speech = false;
    bool rttyRunning = false; // a window titled QVKRTTY exists
    qint64 pid = 0;           // what a start returns
    QStringList spoken, shown, activated;
    struct Start
    {
        QString program;
        QStringList arguments;
        QString folder;
    };
    std::vector<Start> starts;
    int defaultsOpened = 0;

    bool speechOn() const override { return speech; }
    void speak(const QString& text) override { spoken << text; }
    void message(const QString& text) override { shown << text; }
    QString caption(int n) const override { return QStringLiteral("%1 - Title").arg(n); }
    void openDefaults() override { ++defaultsOpened; }
    bool activateWindow(const QString& title) override
    {
        activated << title;
        return rttyRunning;
    }
    qint64 start(const QString& program, const QStringList& arguments, const QString& folder) override
    {
        starts.push_back({program, arguments, folder});
        return pid;
    }
};

class LaunchersTest : public ::testing::Test
{
};

TEST_F(LaunchersTest, CommandLineIsSplitIntoProgramArgumentsAndFolder)
{
    const struct
    {
        const char* line;
        const char* program;
        QStringList arguments;
        const char* folder;
    } cases[] = {
        {"/usr/bin/fldigi --config-dir \"/home/op/my dir\"", "/usr/bin/fldigi",
         {QStringLiteral("--config-dir"), QStringLiteral("/home/op/my dir")}, "/usr/bin/"},
        {"xterm", "xterm", {}, ""},
        // Shell characters are plain arguments: nothing runs a second command.
        {"prog; rm -rf x", "prog;", {QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("x")}, ""},
        {"/opt/tool/run $(id)", "/opt/tool/run", {QStringLiteral("$(id)")}, "/opt/tool/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const launch::CommandLine l = launch::splitCommandLine(QString::fromUtf8(c.line));
        EXPECT_EQ(l.program, QString::fromUtf8(c.program));
        EXPECT_EQ(l.arguments, c.arguments);
        EXPECT_EQ(l.folder, QString::fromUtf8(c.folder));
    }
}

TEST_F(LaunchersTest, UndefinedLauncherSaysSoOpensTheDefaultsAndStartsNothing)
{
    FakeHost host;
    host.speech = true;
    LaunchedTaskId = 77;
    QString path;
    launch::run(4, launch::Kind::Start, path, host);
    EXPECT_TRUE(host.starts.empty());
    EXPECT_EQ(host.defaultsOpened, 1);
    EXPECT_EQ(host.spoken, (QStringList{QStringLiteral("Starting 4 - Title"),
                                        QStringLiteral("Function 4 not defined . Please enter the program to run. ")}));
    EXPECT_EQ(host.shown, QStringList{QStringLiteral("Function 4 not defined. \nPlease enter the program to \nrun. ")});
    EXPECT_EQ(LaunchedTaskId, 77);
}

TEST_F(LaunchersTest, StartedProcessIsRememberedByWhatTheCommandLineNames)
{
    PropMarker = QStringLiteral("voac");
    const struct
    {
        const char* line;
        qint64* expected;
    } cases[] = {
        {"/usr/bin/TELNET dxc.example.org 7300", &TelnetTaskId},
        {"/usr/bin/telnet dxc.example.org 7300", &LaunchedTaskId}, // the test is case-sensitive
        {"/usr/bin/voacapgui", &PropTaskId},
        {"/usr/bin/fldigi", &LaunchedTaskId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TelnetTaskId = PropTaskId = LaunchedTaskId = 0;
        FakeHost host;
        host.pid = 4'000'000; // well above 16 bits: kept whole, no message
        QString path = QString::fromUtf8(c.line);
        launch::run(5, launch::Kind::Start, path, host);
        EXPECT_EQ(*c.expected, 4'000'000);
        EXPECT_EQ(TelnetTaskId + PropTaskId + LaunchedTaskId, 4'000'000);
        EXPECT_TRUE(host.shown.isEmpty());
    }
}

TEST_F(LaunchersTest, OwnRttyProgramIsBroughtToTheFrontOrStarted)
{
    {
        SCOPED_TRACE("running: its window comes to the front, nothing starts");
        FakeHost host;
        host.rttyRunning = true;
        QString path = QStringLiteral("QVKRTTY.EXE");
        launch::run(1, launch::Kind::Start, path, host);
        EXPECT_EQ(host.activated, QStringList{QStringLiteral("QVKRTTY")});
        EXPECT_TRUE(host.starts.empty());
        EXPECT_EQ(LaunchedTaskId, 1);
        EXPECT_EQ(QVKRTTYRunning, -1);
        EXPECT_TRUE(host.shown.isEmpty());
    }
    {
        SCOPED_TRACE("launcher 3 does not route RTTY through it");
        QVKRTTYRunning = 0;
        FakeHost host;
        host.rttyRunning = true;
        QString path = QStringLiteral("QVKRTTY.EXE");
        launch::run(3, launch::Kind::Start, path, host);
        EXPECT_EQ(QVKRTTYRunning, 0);
    }
    {
        SCOPED_TRACE("not running and not startable: the flag is set anyway, the long text follows");
        QVKRTTYRunning = 0;
        LaunchedTaskId = 0;
        FakeHost host;
        QString path = QStringLiteral("QVKRTTY.EXE");
        launch::run(2, launch::Kind::Start, path, host);
        ASSERT_EQ(host.starts.size(), 1u);
        EXPECT_EQ(host.starts[0].program, QStringLiteral("QVKRTTY.EXE"));
        EXPECT_EQ(QVKRTTYRunning, -1);
        EXPECT_EQ(LaunchedTaskId, 0);
        ASSERT_EQ(host.shown.size(), 1);
        EXPECT_TRUE(host.shown[0].startsWith(QStringLiteral("Program QVKRTTY.EXE not found.\n\nEnter paths")));
    }
    {
        SCOPED_TRACE("a look-alike gets no special treatment; launchers 3 to 9 use the short text");
        QVKRTTYRunning = 0;
        FakeHost host;
        QString path = QStringLiteral("/opt/qvkrtty.exe");
        launch::run(6, launch::Kind::Start, path, host);
        EXPECT_TRUE(host.activated.isEmpty());
        EXPECT_EQ(QVKRTTYRunning, 0);
        EXPECT_EQ(host.shown, QStringList{QStringLiteral("Program /opt/qvkrtty.exe not found.")});
    }
}

TEST_F(LaunchersTest, FldigiIsStartedInSmallLettersByTheStartItemsOnly)
{
    const struct
    {
        int launcher;
        launch::Kind kind;
        const char* line;
        const char* started;
    } cases[] = {
        {1, launch::Kind::Start, "/OPT/FLDIGI.EXE", "/opt/fldigi.exe"},
        {4, launch::Kind::Start, "/OPT/FLDIGI.EXE", "/opt/fldigi.exe"},
        {1, launch::Kind::Start, "/opt/Fldigi.exe", "/opt/fldigi.exe"}, // launcher 1 tests in capitals
        {2, launch::Kind::Start, "/opt/Fldigi.exe", "/opt/Fldigi.exe"},
        {1, launch::Kind::AutoStart, "/OPT/FLDIGI.EXE", "/OPT/FLDIGI.EXE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        FakeHost host;
        host.pid = 10;
        QString path = QString::fromUtf8(c.line);
        launch::run(c.launcher, c.kind, path, host);
        ASSERT_EQ(host.starts.size(), 1u);
        EXPECT_EQ(host.starts[0].program, QString::fromUtf8(c.started));
        EXPECT_EQ(path, QString::fromUtf8(c.started)); // the launcher keeps what it started
    }
}

class LauncherMenuTest : public qvktest::MainWindowTest
{
};

TEST_F(LauncherMenuTest, FirstTwoLaunchersHaveStartAndAutoStartItems)
{
    ASSERT_NE(main_->funf[1], nullptr);
    QMenu* first = main_->funf[1]->menu();
    ASSERT_NE(first, nullptr);
    QStringList items;
    for (QAction* a : first->actions())
        items << a->objectName();
    EXPECT_EQ(items, (QStringList{QStringLiteral("funf1start"), QStringLiteral("funcf1AS")}));
    ASSERT_NE(main_->funf[2]->menu(), nullptr);
    for (int n = 3; n <= 9; ++n)
        EXPECT_EQ(main_->funf[size_t(n)]->menu(), nullptr);
}

TEST_F(LauncherMenuTest, AutoStartSwitchedOnStartsAtOnceAndOffOnlyClears)
{
    // A program that cannot exist: the start fails and says so.
    AppPath[1] = QStringLiteral("/nonexistent/qvk-launcher-test");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    main_->funcf1AS->trigger();
    EXPECT_TRUE(main_->funcf1AS->isChecked());
    EXPECT_EQ(AutoStartApp1, -1);
    ASSERT_EQ(dialogs.prompts().size(), 2);
    EXPECT_EQ(dialogs.prompts()[0],
              QStringLiteral("This program will now automatically start the next time you start QVK"));
    EXPECT_TRUE(dialogs.prompts()[1].startsWith(QStringLiteral("Program /nonexistent/qvk-launcher-test not found.")));

    main_->funcf1AS->trigger();
    EXPECT_FALSE(main_->funcf1AS->isChecked());
    EXPECT_EQ(AutoStartApp1, 0);
    EXPECT_EQ(dialogs.prompts().size(), 2);
}

} // namespace
