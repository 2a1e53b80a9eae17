// The help windows: a second text replaces the first and Speak speaks what
// is shown; the help chooser opens the help index through the viewer and
// closes, except for "Other Videos"; addresses that are not set say so; the
// latest-changes window opens beside the about window; the CW help text.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Module.h"
#include "dialogs/AboutFrm.h"
#include "dialogs/HelpForm.h"
#include "entry/MainWindowState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTest>

namespace {

class HelpWindowsTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Module::setUrlOpener([this](const QString& address) {
            opened << address;
            return true;
        });
    }
    void TearDown() override
    {
        Module::setUrlOpener({});
        MainWindowTest::TearDown();
    }
    VideoHelp* chooser()
    {
        VideoHelp* h = ui::form<VideoHelp>();
        h->Start = [this](const QString& program, const QStringList& arguments) {
            started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return qint64(4242);
        };
        h->Show();
        return h;
    }
    QStringList opened;
    QStringList started;
};

TEST_F(HelpWindowsTest, HelpTextIsReplacedAndSpoken)
{
    HelpForm* h = ui::form<HelpForm>();
    h->HelpText->setPlainText(QStringLiteral("first"));
    h->Show();
    h->HelpText->setPlainText(QStringLiteral("second"));
    h->Command2_Click();
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("second"));
    EXPECT_EQ(h->HelpText->font().family(), QStringLiteral("Courier New"));
    h->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<HelpForm>());
}

TEST_F(HelpWindowsTest, TheChooserOpensTheHelpIndexAndCloses)
{
    QDir().mkpath(path(QStringLiteral("help")));
    writeFile(QStringLiteral("help/index.html"), "<html></html>");
    chooser()->Command1_Click();
    EXPECT_EQ(started, QStringList{QStringLiteral("xdg-open ") + QDir(path(QStringLiteral("help"))).absoluteFilePath(
                                                                   QStringLiteral("index.html"))});
    EXPECT_FALSE(ui::isLoaded<VideoHelp>());

    // Without the page: a message, no viewer, and the chooser still closes.
    QFile::remove(path(QStringLiteral("help/index.html")));
    started.clear();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    chooser()->Command1_Click();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Could not open help/index.html")});
    EXPECT_FALSE(ui::isLoaded<VideoHelp>());
}

// Without the desktop's opener (xdg-open missing) the button says that no
// viewer is installed and which package gives one, not that the page is
// missing.
TEST_F(HelpWindowsTest, StandardHelpWithoutAViewerSaysWhatToInstall)
{
    QDir().mkpath(path(QStringLiteral("help")));
    writeFile(QStringLiteral("help/index.html"), "<html></html>");
    VideoHelp* h = chooser();
    h->Start = [this](const QString& program, const QStringList& arguments) {
        started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return qint64(0); // the program could not be started
    };
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    QTest::mouseClick(h->Command1, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(started.size(), 1);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    const QString said = dialogs.prompts().front();
    EXPECT_TRUE(said.contains(QStringLiteral("no program that opens it is installed"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("xdg-utils"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QDir(path(QStringLiteral("help"))).absoluteFilePath(QStringLiteral("index.html"))))
        << said.toStdString();
    EXPECT_FALSE(said.startsWith(QStringLiteral("Could not open"))) << said.toStdString();
    // The package it names is one the installation script installs.
    QFile script(QStringLiteral(QVK_FIXTURES_DIR "/../../scripts/install-deps.sh"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString listed = QString::fromUtf8(script.readAll());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n\\s*xdg-utils\\s*\\n")).match(listed).hasMatch());
}

TEST_F(HelpWindowsTest, VideoButtons)
{
    CwSetupVideoAddress = QStringLiteral("https://example.org/cw");
    DemoVideosAddress = QStringLiteral("https://example.org/demo");
    chooser()->Command2_Click();
    EXPECT_FALSE(ui::isLoaded<VideoHelp>());
    chooser()->Command5_Click();
    EXPECT_TRUE(ui::isLoaded<VideoHelp>()); // "Other Videos" leaves the chooser open
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://example.org/cw"), QStringLiteral("https://example.org/demo")}));

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    chooser()->Command3_Click();
    EXPECT_FALSE(ui::isLoaded<VideoHelp>());
    chooser()->Command4_Click();
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("No address is set for the phone contest setup video."),
                                              QStringLiteral("No address is set for the start-up video.")}));
    EXPECT_EQ(opened.size(), 2);
    chooser()->Close_Click();
    EXPECT_FALSE(ui::isLoaded<VideoHelp>());
}

TEST_F(HelpWindowsTest, LatestChangesOpensRightOfTheAboutWindow)
{
    AboutFrm* about = ui::form<AboutFrm>();
    about->Move(1500, 900);
    about->Show();
    about->Command4_Click();
    LatestChanges* changes = ui::form<LatestChanges>();
    // Within the one pixel (15 twips) that places are rounded to.
    EXPECT_NEAR(changes->Left(), about->Left() + about->Width() + 100, 15);
    EXPECT_EQ(changes->Caption(), QStringLiteral("Latest Changes in QVK"));
    // Newest version first: a version line, its changes, an empty line.
    const QStringList lines = LatestChanges::history().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], ProgramVersion);
    EXPECT_TRUE(LatestChanges::history().endsWith(QStringLiteral("\r\n\r\n")));
}

TEST(CWHelpText, BeginsWithItsSentence)
{
    EXPECT_TRUE(CWHelpF::helpText().startsWith(QStringLiteral("See QVK help for using this screen as a spectrum analyzer.")));
    for (const char* topic : {"Lock Speed", "Lock Freq", "Filter", "Freeze", "Space", "AGC", "In Setup:", "Gather",
                              "Seperate", "Slow CPU", "Alt Setup"})
        EXPECT_TRUE(CWHelpF::helpText().contains(QLatin1String(topic))) << topic;
}

} // namespace
