// The main clock: UTC labels, the hourly reset, the CQ loop, the clock-label
// change, and the grid longitude step.
#include "core/StartupSupport.h"

#include "core/GridStep.h"
#include "entry/InpScreen.h"
#include "reports/ReportWindows.h"
#include "rig/window/RIGform.h"
#include "station/StationWindows.h"

#include <QFile>

namespace {

// The main window with its senders recorded instead of sending.
class RecordingKestrion : public Kestrion
{
public:
    QStringList sent;
    void SendFkey(const QString& m) override { sent << QStringLiteral("Fkey:") + m; }
    void SendBoth(const QString& m) override { sent << QStringLiteral("Both:") + m; }
    void SendRTTYFun(const QString& m) override { sent << QStringLiteral("RTTY:") + m; }
    void SendVoice(const QString& p, const QString& m) override { sent << QStringLiteral("Voice:") + p + m; }
    void SendSynth(QString& m) override { sent << QStringLiteral("Synth:") + m; }
    void PracticeMode(const QString&) override { sent << QStringLiteral("Practice"); }
};

class MainClockTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(5, 6, 7), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        Kestrion::KeyingLibrarySendChar = [this](int16_t s, int16_t c, int16_t t, int16_t sp, int16_t m, int16_t ti) {
            k.sent << QStringLiteral("Char:%1,%2,%3,%4,%5,%6").arg(s).arg(c).arg(t).arg(sp).arg(m).arg(ti);
        };
    }
    void at(const QDateTime& t) { clock_->set(t); }

    std::unique_ptr<ui::FakeClock> clock_;
    RecordingKestrion k;
};

TEST_F(MainClockTest, UtcTimeAndDateLabels)
{
    k.Timer2_Timer();
    EXPECT_EQ(k.GMT->Caption(), QStringLiteral("05:06:07"));
    EXPECT_EQ(k.GMTdate->Caption(), QStringLiteral("03/07/2024"));
    EXPECT_DOUBLE_EQ(UtcSecondsOfDay, 18367);
    at(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::UTC));
    k.Timer2_Timer();
    EXPECT_EQ(k.GMT->Caption(), QStringLiteral("23:59:59"));
    EXPECT_EQ(k.GMTdate->Caption(), QStringLiteral("12/31/2024"));
    EXPECT_DOUBLE_EQ(UtcSecondsOfDay, 86399);
}

TEST_F(MainClockTest, UtcFollowsTheLocalTimeZone)
{
    // Local time two hours ahead of UTC.
    at(QDateTime(QDate(2024, 3, 7), QTime(7, 6, 7), Qt::OffsetFromUTC, 7200));
    k.Timer2_Timer();
    EXPECT_EQ(k.GMT->Caption(), QStringLiteral("05:06:07"));
}

TEST_F(MainClockTest, RigClockIsWrittenWhileTheRigWindowIsOpen)
{
    RIGform* rig = ui::form<RIGform>();
    k.Timer2_Timer();
    EXPECT_TRUE(rig->RIGGMT->Caption().isEmpty());
    rig->Show();
    k.Timer2_Timer();
    EXPECT_EQ(rig->RIGGMT->Caption(), QStringLiteral("05:06:07"));
}

TEST_F(MainClockTest, HourlyResetAtTheTopOfTheLocalHour)
{
    auto fill = [this] {
        for (int i = 0; i <= 5; ++i)
            k.HrCnt[i]->setText(QStringLiteral("7"));
        k.HrTot->setText(QStringLiteral("42"));
        RateStartMinute = 33;
    };
    k.Op->setText(QStringLiteral("K1ABC"));
    fill();
    at(QDateTime(QDate(2024, 3, 7), QTime(14, 0, 1), Qt::UTC));
    k.Timer2_Timer();
    EXPECT_TRUE(k.HrCnt[0]->text().isEmpty());
    EXPECT_TRUE(k.HrCnt[5]->text().isEmpty());
    EXPECT_TRUE(k.HrTot->text().isEmpty());
    EXPECT_EQ(RateStartMinute, 0);
    EXPECT_EQ(HourOperator, QStringLiteral("K1ABC"));

    fill();
    at(QDateTime(QDate(2024, 3, 7), QTime(14, 0, 3), Qt::UTC));
    k.Timer2_Timer();
    EXPECT_EQ(k.HrTot->text(), QStringLiteral("42"));
    EXPECT_EQ(RateStartMinute, 33);

    // After local midnight every tick to 00:02:59 empties them.
    for (QTime t : {QTime(0, 1, 30), QTime(0, 2, 59)}) {
        fill();
        at(QDateTime(QDate(2024, 3, 8), t, Qt::UTC));
        k.Timer2_Timer();
        EXPECT_TRUE(k.HrTot->text().isEmpty()) << t.toString().toStdString();
    }
}

TEST_F(MainClockTest, CqLoopRepeatsEveryIntervalPlusOneTicks)
{
    InpScreen* entry = ui::form<InpScreen>();
    entry->LoopValue->setText(QStringLiteral("5"));
    FKeyMessage(2) = QStringLiteral("CQ TEST K1ABC");
    k.CWKEY->setValue(1);
    {
        // QRN ticked without setting up a practice.
        QSignalBlocker quiet(k.QRN);
        k.QRN->setValue(1); // no word space after the message
    }
    k.SSTab1->setCurrentIndex(2);
    CQLoopOn = kTrue;
    CQLoopCount = 111;
    std::vector<int> sendingTicks;
    for (int tick = 1; tick <= 13; ++tick) {
        const qsizetype before = k.sent.size();
        k.Timer2_Timer();
        if (k.sent.size() > before)
            sendingTicks.push_back(tick);
    }
    EXPECT_EQ(sendingTicks, (std::vector<int>{1, 7, 13}));
    EXPECT_EQ(k.sent.first(), QStringLiteral("Fkey:CQ TEST K1ABC"));
    EXPECT_EQ(SendingRunMessage, kFalse);

    // On another page the count goes on but nothing is sent.
    k.sent.clear();
    k.SSTab1->setCurrentIndex(0);
    for (int tick = 1; tick <= 12; ++tick)
        k.Timer2_Timer();
    EXPECT_TRUE(k.sent.isEmpty());
    // Back on the Contest Log page it sends at the next threshold.
    k.SSTab1->setCurrentIndex(2);
    int ticks = 0;
    while (k.sent.isEmpty() && ticks < 10) {
        k.Timer2_Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 6);
}

TEST_F(MainClockTest, CqLoopRoutesOfSynthesiserAndCw)
{
    FKeyMessage(2) = QStringLiteral("CQ");
    {
        // Both routes ticked at once, which the keyer panel's own boxes never
        // leave: the loop serves each route it finds ticked.
        QSignalBlocker quietCw(k.CWKEY);
        QSignalBlocker quietSynth(k.VSynth);
        k.CWKEY->setValue(1);
        k.VSynth->setValue(1);
    }
    k.CWspeed->setText(QStringLiteral("28"));
    k.SendTone->setText(QStringLiteral("650"));
    KeyerOutputMode = 1;
    CwCalibration = 1000;
    k.SSTab1->setCurrentIndex(2);
    CQLoopOn = kTrue;
    CQLoopCount = 111;
    k.Timer2_Timer(); // an empty loop box: every tick after the last message ended
    EXPECT_EQ(k.sent, (QStringList{QStringLiteral("Fkey:CQ"), QStringLiteral("Fkey:CQ"),
                                   QStringLiteral("Char:28,32,650,1,0,1000"), QStringLiteral("Synth: ")}));
}

TEST_F(MainClockTest, EntryScreenNoticeGoesOnTheFourthTick)
{
    InpScreen* entry = ui::form<InpScreen>();
    entry->Show();
    entry->Text1->show();
    // The entry screen's volume slider over the volume range of the main window's.
    entry->HScroll4->setMin(-3000);
    entry->HScroll4->setMax(0);
    entry->HScroll4->setValue(-700);
    NoticeTicks = -1;
    for (int tick = 1; tick <= 3; ++tick) {
        k.Timer2_Timer();
        EXPECT_TRUE(entry->Text1->isVisible()) << tick;
    }
    k.Timer2_Timer();
    EXPECT_FALSE(entry->Text1->isVisible());
    EXPECT_EQ(entry->Text1->toPlainText(), QStringLiteral("Local CW and PTT is turned on"));
    EXPECT_EQ(k.HScroll4->Value(), -699);
}

TEST_F(MainClockTest, QtcCount)
{
    QTCForm* qtc = ui::form<QTCForm>();
    qtc->Show();
    QtcAvailable = 5;
    k.Timer2_Timer();
    EXPECT_EQ(qtc->Label4->Caption(), QStringLiteral("5 QTC's available to send"));
}

TEST_F(MainClockTest, RateStartMinuteFromTheClockAfterStart)
{
    RateStartMinute = -1;
    at(QDateTime(QDate(2024, 3, 7), QTime(12, 5, 30), Qt::UTC));
    k.Timer2_Timer();
    EXPECT_EQ(RateStartMinute, 6);
    RateStartMinute = -1;
    at(QDateTime(QDate(2024, 3, 7), QTime(12, 4, 30), Qt::UTC));
    k.Timer2_Timer();
    EXPECT_EQ(RateStartMinute, 4);
}

TEST_F(MainClockTest, StatisticsRefreshEveryPeriodPlusOneChanges)
{
    AutoRefresh = kTrue;
    RefreshTimeText = QStringLiteral("10");
    int refreshes = 0;
    for (int s = 0; s < 33; ++s) {
        at(QDateTime(QDate(2024, 3, 7), QTime(12, 10, 0).addSecs(s), Qt::UTC));
        k.Timer2_Timer();
        if (AutoRefreshCount == 0)
            ++refreshes;
    }
    EXPECT_EQ(refreshes, 3);
    AutoRefresh = kFalse;
    AutoRefreshCount = 5;
    at(QDateTime(QDate(2024, 3, 7), QTime(13, 0, 0), Qt::UTC));
    k.Timer2_Timer();
    EXPECT_EQ(AutoRefreshCount, 5);
}

TEST_F(MainClockTest, RecordLockReleaseAndNotice)
{
    k.Label18[1]->show();
    LockFolder = dir_.path() + u'/';
    writeFile(QStringLiteral("RECCHECK.TXT"), "Could not update; currently locked by user 'N2XYZ' on machine 'SHACK'.\r\n");
    // Another station's lock: the notice shows from the word on.
    k.Timer2_Timer();
    EXPECT_TRUE(k.Text9->isVisibleTo(&k));
    EXPECT_EQ(k.Text9->toPlainText(),
              QStringLiteral("      CLEAR RECORD LOCKS \nlocked by user 'N2XYZ' on machine 'SHACK'."));
    // This station's lock, armed by a save, is released on the third change.
    LockFileWritten = kTrue;
    ClearLockDelay = 1;
    for (int s = 1; s <= 2; ++s) {
        at(QDateTime(QDate(2024, 3, 7), QTime(12, 0, s), Qt::UTC));
        k.Timer2_Timer();
        EXPECT_TRUE(exists(QStringLiteral("RECCHECK.TXT"))) << s;
    }
    at(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 3), Qt::UTC));
    k.Timer2_Timer();
    EXPECT_FALSE(exists(QStringLiteral("RECCHECK.TXT")));
    EXPECT_EQ(LockFileWritten, kFalse);
    EXPECT_EQ(ClearLockDelay, 0);
    EXPECT_FALSE(k.Text9->isVisibleTo(&k));
}

TEST_F(MainClockTest, TransmitLampGoesOutWhenTheKeyerIsIdle)
{
    RIGform* rig = ui::form<RIGform>();
    rig->XmitDot1->show();
    XmitLampPending = kTrue;
    KeyerBusy = kTrue;
    k.Timer2_Timer();
    EXPECT_TRUE(rig->XmitDot1->isVisibleTo(rig));
    KeyerBusy = kFalse;
    at(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 9), Qt::UTC));
    k.Timer2_Timer();
    EXPECT_FALSE(rig->XmitDot1->isVisibleTo(rig));
    EXPECT_EQ(XmitLampPending, kFalse);
}

TEST(GridStepTest, LongitudeStepOfTheLocatorSquare)
{
    struct Case { double first; double second; double newFirst; int result; };
    const Case cases[] = {{125, 140, 15, 70}, {126, 140, 14, 60}, {140, 140, 0, 0}, {100, 140, 40, 90}, {150, 140, -10, 0}};
    for (const Case& c : cases) {
        double first = c.first;
        EXPECT_EQ(gridstep::LonStep(first, c.second), c.result) << c.first;
        EXPECT_EQ(first, c.newFirst);
    }
}

TEST_F(MainClockTest, GridStepOnTheMainWindowRejectsWhatIsNotANumber)
{
    QVariant first(125);
    EXPECT_EQ(k.CalcLonint(first, QVariant(140)).toInt(), 70);
    EXPECT_EQ(first.toDouble(), 15);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    QVariant text(QStringLiteral("west"));
    EXPECT_FALSE(k.CalcLonint(text, QVariant(140)).isValid());
    EXPECT_EQ(text.toString(), QStringLiteral("west"));
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Type mismatch")});
}

} // namespace
