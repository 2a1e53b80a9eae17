// Shutdown and the CW timing calibration.
#include "core/StartupSupport.h"

#include "cluster/CommForm.h"
#include "core/PLWaitx.h"
#include "entry/InpScreen.h"
#include "maps/MapWindows.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "rig/window/RIGform.h"

#include <QFile>

namespace {

using qvktest::crlf;

class ShutdownTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(12, 0)), 0.25);
        ui::setClock(clock_.get());
        auto guard = std::make_unique<qvktest::FakeGuard>(false);
        guard_ = guard.get();
        single::setGuard(std::move(guard));
        k = qvktest::mainWindowWithoutStartup();
        FirstActivationDone = kTrue;
        k->setHeight(6495);
        k->Show();
        // The run marker this copy wrote at its start.
        writeFile(QStringLiteral("ITSME.LOG"), "43200\r\n");
        k->RunMarkerWritten = true;
        writeFile(QStringLiteral("KESTRION.INI"), crlf({"MYCALL=K1ABC"}));
    }

    std::unique_ptr<ui::FakeClock> clock_;
    qvktest::FakeGuard* guard_ = nullptr;
    Kestrion* k = nullptr;
};

TEST_F(ShutdownTest, RunsTheWholeSequence)
{
    ui::form<CommForm>()->Show();
    ui::form<RIGform>()->Show();
    ui::form<InpScreen>();
    ui::form<WorldMap>()->Show();
    k->Timer2->setInterval(1000);
    k->Timer1->setInterval(10);
    ShowXY = kTrue;
    ui::unload(k);
    EXPECT_EQ(ShuttingDown, kTrue);
    EXPECT_EQ(ProgramClosing, kTrue);
    EXPECT_EQ(StopSend, kTrue);
    EXPECT_FALSE(exists(QStringLiteral("ITSME.LOG")));
    QStringList pos;
    ASSERT_TRUE(platform::readLines(path(QStringLiteral("Kestrion.Pos")), pos));
    ASSERT_EQ(pos.size(), 45); // the 43 lines, then the window's width and height
    EXPECT_EQ(pos[2], QStringLiteral(" 1")); // the rig window was open (no contest)
    EXPECT_EQ(pos[6], QStringLiteral(" 1")); // the first cluster terminal
    EXPECT_EQ(pos[8], QStringLiteral(" 0")); // the entry screen was loaded, not shown
    // The settings changed in this run were saved.
    // The rig window read the rig keys at its load: its close and the
    // shutdown wrote them back after the station's own.
    const QByteArray ini = readFile(QStringLiteral("KESTRION.INI"));
    EXPECT_TRUE(ini.startsWith("MYCALL=K1ABC\r\nSHOWXY=YES\r\n")) << ini.left(200).toStdString();
    EXPECT_TRUE(ini.contains("\r\nFORCEPOLL=FALSE\r\n"));
    EXPECT_TRUE(ini.contains("\r\nMEMORY1=0000\r\n"));
    EXPECT_TRUE(ui::loadedForms().empty());
    EXPECT_TRUE(Kestrion::ProgramEnded);
    EXPECT_EQ(Kestrion::ExitCode, ExitNormal);
    EXPECT_EQ(guard_->released, 1);
}

TEST_F(ShutdownTest, MinimisedMainWindowKeepsItsPositionFile)
{
    writeFile(QStringLiteral("Kestrion.Pos"), crlf({"1", "2"}));
    k->setWindowStateValue(1);
    ui::unload(k);
    EXPECT_EQ(readFile(QStringLiteral("Kestrion.Pos")), crlf({"1", "2"}));
    EXPECT_FALSE(exists(QStringLiteral("ITSME.LOG")));
    EXPECT_TRUE(Kestrion::ProgramEnded);
}

TEST_F(ShutdownTest, AbortedStartStopsAfterTheRunMarker)
{
    const QByteArray settings = readFile(QStringLiteral("KESTRION.INI"));
    k->StartAborted = kTrue;
    // The entry screen comes up in RUN, so its first focus switches no mode.
    SPModeInitDone = -1;
    ui::form<InpScreen>()->EntryDot->show();
    ui::form<InpScreen>()->Show();
    ui::unload(k);
    EXPECT_FALSE(exists(QStringLiteral("ITSME.LOG")));
    EXPECT_FALSE(exists(QStringLiteral("Kestrion.Pos")));
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), settings);
    // Start-up ends the program itself after this unload.
    EXPECT_FALSE(Kestrion::ProgramEnded);
    EXPECT_TRUE(ui::isLoaded<PLWaitx>());
    EXPECT_EQ(ui::form<PLWaitx>()->PlWait->Caption(), QStringLiteral("Unloading Please Wait"));
}

TEST_F(ShutdownTest, SecondCopyStopsBeforeThePositionFile)
{
    const QByteArray settings = readFile(QStringLiteral("KESTRION.INI"));
    // A second copy wrote no marker: the one there is the running copy's.
    SecondInstance = kTrue;
    k->RunMarkerWritten = false;
    ui::unload(k);
    EXPECT_EQ(readFile(QStringLiteral("ITSME.LOG")), QByteArray("43200\r\n"));
    EXPECT_FALSE(exists(QStringLiteral("Kestrion.Pos")));
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), settings);
    EXPECT_FALSE(Kestrion::ProgramEnded);
}

TEST_F(ShutdownTest, PaddleGivesTheMainClockItsIntervalBack)
{
    k->CWKEY->setValue(1);
    k->Paddle->setValue(1);
    EXPECT_TRUE(k->Timer1->Enabled());
    ui::unload(k);
    EXPECT_EQ(k->Paddle->Value(), 0);
    EXPECT_FALSE(k->Timer1->Enabled());
    EXPECT_EQ(k->Timer2->Interval(), 1000);
}

TEST_F(ShutdownTest, ClosingJustBeforeMidnightDoesNotWait)
{
    clock_->set(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59)));
    clock_->setStep(0);
    // With a clock that does not move, any pause that waited would never end.
    ui::unload(k);
    EXPECT_TRUE(Kestrion::ProgramEnded);
}

// Closing with many windows on the screen takes no waits of its own: the
// program's clock (which a pause moves on) shows well under two seconds
// between the close and the end of the program.
TEST_F(ShutdownTest, ClosingWithManyWindowsOpenEndsAtOnce)
{
    clock_->setStep(0.001);
    ui::form<CommForm>()->Show();
    ui::form<RIGform>()->Show();
    ui::form<WorldMap>()->Show();
    ui::form<USAMap>()->Show();
    ui::form<USAMap1>()->Show();
    const double start = clock_->monotonicSeconds();
    ui::unload(k);
    EXPECT_TRUE(Kestrion::ProgramEnded);
    EXPECT_TRUE(ui::loadedForms().empty());
    EXPECT_LT(clock_->monotonicSeconds() - start, 2.0);
}

TEST(WinKeyCloseTest, PortNumberOfTheKeyerPortEntry)
{
    EXPECT_EQ(WinKeyClosePort(QStringLiteral("COM3")), 3);
    EXPECT_EQ(WinKeyClosePort(QStringLiteral("COM12")), 12);
    EXPECT_EQ(WinKeyClosePort(QStringLiteral("NONE")), 9);
    EXPECT_EQ(WinKeyClosePort(QString()), 9);
    Kestrion k;
    EXPECT_EQ(k.ConvertHex(QStringLiteral("00")) + k.ConvertHex(QStringLiteral("03")), QByteArray("\x00\x03", 2));
}

class CalibrationTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        k = qvktest::mainWindowWithoutStartup();
    }
    // A clock read every `step` seconds of counting: one pass of the
    // measuring loop is one reading.
    void clockStep(double step)
    {
        clock_ = std::make_unique<qvktest::TickingClock>(QDateTime(QDate(2026, 3, 7), QTime(12, 0)), step);
        ui::setClock(clock_.get());
    }
    std::unique_ptr<qvktest::TickingClock> clock_;
    Kestrion* k = nullptr;
};

TEST_F(CalibrationTest, StoredValueIsUsedAsItIs)
{
    clockStep(0.001);
    writeFile(QStringLiteral("KESTRION.INI"), crlf({"MYCALL=K1ABC", "CWOFFSET=1000", "PDOFFSET=20"}));
    const QByteArray before = readFile(QStringLiteral("KESTRION.INI"));
    ui::ScriptedDialogs dialogs;
    k->GetSpeed(QString());
    EXPECT_EQ(CwCalibration, 1000);
    EXPECT_EQ(CwOffsetText, QStringLiteral(" 1000"));
    EXPECT_EQ(PaddleOffsetText, QStringLiteral(" 1000"));
    EXPECT_EQ(CwCalibrationText, QStringLiteral(" 1000"));
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), before);
    EXPECT_TRUE(dialogs.prompts().isEmpty());

    CwOffsetText.clear();
    writeFile(QStringLiteral("KESTRION.INI"), crlf({"MYCALL=K1ABC", "CWOFFSET=12.7"}));
    k->GetSpeed(QString());
    EXPECT_EQ(CwCalibration, 13);
    EXPECT_EQ(CwOffsetText, QStringLiteral(" 13"));
}

TEST_F(CalibrationTest, LowValueIsMeasuredToldAndSaved)
{
    // 40000 readings a second: x = 40000 / 400 = 100.
    clockStep(0.000025);
    writeFile(QStringLiteral("KESTRION.INI"), crlf({"MYCALL=K1ABC", "CWOFFSET=5", "PDOFFSET=20"}));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->GetSpeed(QString());
    ASSERT_EQ(dialogs.prompts().size(), 1);
    // The notice names where the adjustment is really changed: the settings file, by its name.
    EXPECT_EQ(dialogs.prompts()[0], QStringLiteral("The CW speed was adjusted to your computer speed. \nYou can change "
                                                   "this adjustment while QVK is closed, in the line CWOFFSET= of the "
                                                   "settings file KESTRION.INI\n(a larger number sends slower)."));
    EXPECT_NEAR(CwCalibration, 100, 1);
    const QString saved = QString::fromLatin1(readFile(QStringLiteral("KESTRION.INI")));
    EXPECT_TRUE(saved.contains(QStringLiteral("CWOFFSET=") + conv::Str(CwCalibration) + QStringLiteral("\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("PDOFFSET=") + conv::Str(CwCalibration) + QStringLiteral("\r\n")));
}

TEST_F(CalibrationTest, SlowComputerGetsTheLowestValue)
{
    clockStep(0.001);
    writeFile(QStringLiteral("KESTRION.INI"), crlf({"MYCALL=K1ABC"}));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->GetSpeed(QString());
    EXPECT_EQ(CwCalibration, 50);
    // Without a CWOFFSET= line the value lives only in memory.
    EXPECT_FALSE(readFile(QStringLiteral("KESTRION.INI")).contains("CWOFFSET="));
    EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI")).contains("PDOFFSET= 50\r\n"));
}

} // namespace
