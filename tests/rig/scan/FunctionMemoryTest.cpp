// The Function Definitions window: FNFORM.TXT, the sound-source menu, the
// recall of a row on the rig, the memory scan, the delete, the quote guard,
// the level meter button and the rig window's level watch.
#include "rig/RigTestSupport.h"

#include "platform/sound/Audio.h"
#include "rig/scan/FNForm.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SoundMeter.h"

#include "rig/scan/FunctionGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

using rigtest::LoadedRigTest;

const QStringList ModeCommands{"XCWN", "XCWW", "XLSB", "XUSB", "XAM", "XRTTY", "XFMW"};

class FunctionMemoryTest : public LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        rig->Timer1->setEnabled(false);
        rig->Show();
    }
    void TearDown() override
    {
        ui::ScriptedDialogs::onUnexpected() = nullptr;
        LoadedRigTest::TearDown();
    }
    // A rigfn row: rig, frequency, scan mark and further columns.
    static void memory(const QString& rigName, const QString& freq, const QString& scan, QVariantMap more = {})
    {
        more[QStringLiteral("RigName")] = rigName;
        more[QStringLiteral("Freq")] = freq;
        more[QStringLiteral("Scan")] = scan;
        addRow(QStringLiteral("rigfn"), more);
    }
    FNForm* open()
    {
        FNForm* f = ui::form<FNForm>();
        f->Timer1->setEnabled(false);
        return f;
    }
    QStringList modeCommands() const
    {
        QStringList out;
        for (const QString& c : rig->SentCommands)
            if (ModeCommands.contains(c))
                out << c;
        return out;
    }
    ui::ScriptedDialogs dialogs;
};

// ---- FNFORM.TXT and the sound-source menu ----

TEST_F(FunctionMemoryTest, TheSettingsFileRestoresWhatItHolds)
{
    const QByteArray full = "14000.00\r\n14100.00\r\n5\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nTrue\r\n 300 \r\n 450\r\n"
                            "40\r\n7\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n";
    struct Case
    {
        const char* what;
        QByteArray file; // empty: no file
        QString start, seconds;
        int checked;   // -2 none, -1 DF, k for S k
        int16_t device;
        int left;      // -1: not moved
        int slider1, slider2;
    };
    const Case cases[] = {
        {"no file", "", "", "3", -2, 4, -1, 0, 0},
        {"three lines", "7000.00\r\n7100.00\r\n2.5\r\n", "7000.00", "2.5", -2, -1, -1, 0, 0},
        {"all lines, S3 checked", full, "14000.00", "5", 3, 3, 300, 40, 7},
        {"negative left edge", "a\r\nb\r\n1\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-120\r\n", "a", "1", -1, -1,
         -1, 0, 0},
        // A slider value out of range ends the reading: no menu choice is made.
        {"slider out of range", "a\r\nb\r\n1\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\n0\r\n0\r\n150\r\n7\r\n", "a",
         "1", 0, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::unload<FNForm>();
        QFile::remove(path(QStringLiteral("FNFORM.TXT")));
        if (!c.file.isEmpty())
            writeFile(QStringLiteral("FNFORM.TXT"), c.file);
        CaptureDeviceId = 4;
        FNForm* f = open();
        if (c.left < 0)
            f->Move(1500, 1500);
        const int leftBefore = f->Left();
        ui::unload<FNForm>();
        f = open();
        EXPECT_EQ(f->ScanStartF->text(), c.start);
        EXPECT_EQ(f->Text1->text(), c.seconds);
        EXPECT_EQ(f->DF->isChecked(), c.checked == -1);
        for (int k = 0; k <= 8; ++k)
            EXPECT_EQ(f->S[static_cast<size_t>(k)]->isChecked(), c.checked == k) << k;
        EXPECT_EQ(CaptureDeviceId, c.device);
        if (c.left >= 0)
            EXPECT_EQ(f->Left(), c.left);
        else
            EXPECT_NE(f->Left(), leftBefore + 1); // the design position stays
        EXPECT_EQ(f->Slider1->value(), c.slider1);
        EXPECT_EQ(f->Slider2->value(), c.slider2);
        EXPECT_EQ(CaptureBufferSize, 800);
    }
}

TEST_F(FunctionMemoryTest, AShownWindowWritesSeventeenLinesAndAHiddenOneNothing)
{
    FNForm* f = open();
    f->ScanStartF->setText(QStringLiteral("7000.00"));
    f->Text1->setText(QStringLiteral("4"));
    f->Slider1->setValue(30);
    f->Slider2->setValue(2);
    f->S_Click(3);
    ui::unload<FNForm>();
    EXPECT_FALSE(exists(QStringLiteral("FNFORM.TXT")));

    f = open();
    f->Show();
    f->Move(600, 900);
    f->S_Click(3);
    f->Slider1->setValue(30);
    f->Slider2->setValue(2);
    f->ScanStartF->setText(QStringLiteral("7000.00"));
    VuOn = -1;
    ui::unload<FNForm>();
    const QStringList lines = QString::fromLatin1(readFile(QStringLiteral("FNFORM.TXT"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 18); // 17 lines, each ended
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"7000.00", "", "3", "False"}));
    EXPECT_EQ(lines.mid(4, 4), (QStringList{"False", "False", "False", "True"}));
    EXPECT_EQ(lines.mid(8, 4), (QStringList{"600", "900", "30", "2"}));
    EXPECT_EQ(lines.mid(12, 5), (QStringList{"False", "False", "False", "False", "False"}));
    EXPECT_EQ(VuOn, 0);
}

TEST_F(FunctionMemoryTest, TheSoundSourceMenuChecksOneItem)
{
    FNForm* f = open();
    f->S_Click(3);
    EXPECT_EQ(CaptureDeviceId, 3);
    EXPECT_FALSE(f->DF->isChecked());
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(f->S[static_cast<size_t>(k)]->isChecked(), k == 3);
    f->DF_Click();
    EXPECT_EQ(CaptureDeviceId, -1);
    EXPECT_TRUE(f->DF->isChecked());
    EXPECT_FALSE(f->S[3]->isChecked());
}

// ---- recall ----

TEST_F(FunctionMemoryTest, RecallLoadsTheBoxesPressesTheKeysAndSetsEachSlider)
{
    memory(QStringLiteral("Alpha"), QStringLiteral("7010.00"), QString(),
           {{"FNT1", "00060000"}, {"FNT2", ""}, {"FNT3", "07440744"}, {"FNP1", true}, {"FNP3", false}, {"FNP9", true},
            {"Slider1", 10}, {"Slider2", 20}, {"Slider3", QVariant()}, {"Slider4", 40}, {"Slider5", 50}});
    FNForm* f = open();
    for (QLineEdit* box : rig->Text5)
        box->setText(QStringLiteral("old"));
    const int powerBefore = rig->PGain->Value();
    rig->SentCommands.clear();
    clock.setStep(0.01);
    const double started = ui::monotonicSeconds();
    f->SetOtherStuff();
    // Nine pauses after the keys and one after the first slider.
    EXPECT_GE(ui::monotonicSeconds() - started, 1.0);
    EXPECT_LT(ui::monotonicSeconds() - started, 1.1);
    EXPECT_EQ(rig->Text5[0]->text(), QStringLiteral("00060000"));
    EXPECT_EQ(rig->Text5[1]->text(), QString());
    EXPECT_EQ(rig->Text5[2]->text(), QStringLiteral("07440744")); // loaded, not pressed
    EXPECT_EQ(rig->Text5[8]->text(), QString());
    EXPECT_EQ(rig->SentCommands, (QStringList{"XFN1", "XFN9", "XAFGAIN", "XRFGAIN", "XFILTER", "XNOTCH"}));
    EXPECT_EQ(rig->AFGain->Value(), 10);
    EXPECT_EQ(rig->RFGain->Value(), 20);
    EXPECT_EQ(rig->PGain->Value(), powerBefore);
    EXPECT_EQ(rig->Filter->Value(), 40);
    EXPECT_EQ(rig->KNotch->Value(), 50);
}

TEST_F(FunctionMemoryTest, RecallJustAfterMidnightTakesNoPauses)
{
    memory(QStringLiteral("Alpha"), QStringLiteral("7010.00"), QString(), {{"FNP2", true}, {"Slider1", 5}});
    FNForm* f = open();
    clock.set(QDateTime(QDate(2024, 3, 2), QTime(0, 0, 10)));
    const double started = ui::monotonicSeconds();
    f->SetOtherStuff();
    EXPECT_EQ(ui::monotonicSeconds(), started);
    EXPECT_EQ(rig->AFGain->Value(), 5);
}

TEST_F(FunctionMemoryTest, ASliderValueTheControlRefusesFailsTheRecall)
{
    memory(QStringLiteral("Alpha"), QStringLiteral("7010.00"), QString(), {{"Slider1", 40000}});
    FNForm* f = open();
    EXPECT_THROW(f->SetOtherStuff(), platform::RuntimeError);
}

TEST_F(FunctionMemoryTest, TheDoubleClickTunesAndAppliesEveryModeTokenItHolds)
{
    struct Case
    {
        const char* mode;
        QStringList sent;
    };
    const Case cases[] = {
        {"  CW", {"XCWW"}},
        {"USB", {"XUSB"}},
        {"CWX", {"XCWW"}},
        {"DATA", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        memory(QStringLiteral("Alpha"), QStringLiteral("7020.00"), QString(), {{"Mode", c.mode}});
    FNForm* f = open();
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(cases[row].mode);
        f->setCurrentRow(row);
        rig->FreqDisp->setText(QStringLiteral("14000.00"));
        rig->SentCommands.clear();
        FreqFromRig = -1;
        f->DBGrid1_DblClick();
        EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7020.00"));
        EXPECT_EQ(modeCommands(), cases[row].sent);
        EXPECT_EQ(FreqFromRig, 0);
    }
    // A rig window that is not shown: nothing but the hold is cleared.
    rig->Hide();
    rig->FreqDisp->setText(QStringLiteral("14000.00"));
    FreqFromRig = -1;
    f->DBGrid1_DblClick();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.00"));
    EXPECT_EQ(FreqFromRig, 0);
}

// ---- the scan ----

class FunctionScanTest : public FunctionMemoryTest
{
protected:
    void SetUp() override
    {
        FunctionMemoryTest::SetUp();
        // The start row is not marked; a row of another rig is; 7030 is not;
        // a second row of the start frequency comes last.
        memory(QStringLiteral("Alpha"), QStringLiteral("7000.00"), QString());
        memory(QStringLiteral("Alpha"), QStringLiteral("7010.00"), QStringLiteral("Y"));
        memory(QStringLiteral("Other"), QStringLiteral("7020.00"), QStringLiteral("y"));
        memory(QStringLiteral("Alpha"), QStringLiteral("7030.00"), QStringLiteral("N"));
        memory(QStringLiteral("Alpha"), QStringLiteral("7040.00"), QStringLiteral("Y"));
        memory(QStringLiteral("Alpha"), QStringLiteral("7050.00"), QStringLiteral("Y"));
        memory(QStringLiteral("Other"), QStringLiteral("7000.00"), QStringLiteral("Y"));
        form = open();
        form->ScanStartF->setText(QStringLiteral("7000.00"));
        form->ScanEndF->setText(QStringLiteral("7040.00"));
    }
    // The dial after each of n ticks.
    QStringList ticks(int n)
    {
        QStringList dial;
        for (int i = 0; i < n; ++i) {
            form->Timer1_Timer();
            dial << rig->FreqDisp->text();
        }
        return dial;
    }
    FNForm* form = nullptr;
};

TEST_F(FunctionScanTest, TheDwellDecidesWhenTheScanMovesOn)
{
    struct Case
    {
        const char* dwell;
        QString afterScan;
        QStringList dial;
    };
    const Case cases[] = {
        {"0", "7010.00", {"7020.00", "7040.00", "7010.00", "7020.00"}},
        {"", "7010.00", {"7020.00", "7040.00", "7010.00", "7020.00"}},
        {"abc", "7010.00", {"7020.00", "7040.00", "7010.00", "7020.00"}},
        {"2.5", "7000.00", {"7000.00", "7000.00", "7010.00", "7010.00", "7010.00", "7020.00"}},
        {"1", "7000.00", {"7010.00", "7020.00", "7040.00", "7000.00", "7010.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwell);
        form->Text1->setText(QString::fromLatin1(c.dwell));
        form->Command4_Click();
        EXPECT_EQ(ScanOn, -1);
        EXPECT_EQ(rig->FreqDisp->text(), c.afterScan);
        EXPECT_EQ(ticks(static_cast<int>(c.dial.size())), c.dial);
        form->Command7_Click();
    }
}

TEST_F(FunctionScanTest, AnUnmarkedEndRowIsNeverReachedAndTheScanStopsWithTheMessage)
{
    form->ScanEndF->setText(QStringLiteral("7030.00"));
    form->Text1->setText(QStringLiteral("0"));
    form->Command4_Click();
    EXPECT_EQ(ticks(3), (QStringList{"7020.00", "7040.00", "7050.00"}));
    EXPECT_EQ(ticks(1), (QStringList{"7000.00"})); // the other rig's row of the start frequency
    dialogs.answer(ui::vbOK);
    ticks(1);
    EXPECT_EQ(ScanOn, 0);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Could not find a row that had a 'Y' in the scan field")});
}

TEST_F(FunctionScanTest, ScanNeedsBothBoxesAndAStartRow)
{
    form->ScanEndF->clear();
    dialogs.answer(ui::vbOK);
    form->Command4_Click();
    EXPECT_EQ(ScanOn, 0);
    form->ScanEndF->setText(QStringLiteral("7040.00"));
    form->ScanStartF->setText(QStringLiteral("7000.0"));
    ScanOn = -1;
    dialogs.answer(ui::vbOK);
    form->Command4_Click();
    EXPECT_EQ(ScanOn, 0);
    EXPECT_EQ(dialogs.prompts(),
              (QStringList{QStringLiteral("Please set the start and end frequencies before clicking the scan button."),
                           QStringLiteral("Could not find 7000.0")}));
}

TEST_F(FunctionScanTest, StopThenContinueResumesFromTheCurrentRow)
{
    form->Text1->setText(QStringLiteral("0"));
    form->Command4_Click();
    form->Command7_Click();
    EXPECT_EQ(ticks(2), (QStringList{"7010.00", "7010.00"}));
    const double started = ui::monotonicSeconds();
    form->Command10_Click();
    EXPECT_GE(ui::monotonicSeconds() - started, 1.0); // the dwell plus one second
    EXPECT_FALSE(FNForm::ScanHold);
    EXPECT_EQ(ScanOn, -1);
    EXPECT_EQ(ticks(1), QStringList{"7020.00"});
}

TEST_F(FunctionScanTest, ScanBoundButtonsTakeTheCurrentRowAndStopTheScan)
{
    form->Text1->setText(QStringLiteral("0"));
    form->Command4_Click();
    form->setCurrentRow(3);
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    form->Command5_Click();
    EXPECT_EQ(ScanOn, 0);
    form->setCurrentRow(5);
    form->Command6_Click();
    EXPECT_EQ(form->ScanStartF->text(), QStringLiteral("7030.00"));
    EXPECT_EQ(form->ScanEndF->text(), QStringLiteral("7050.00"));
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Start Freq set at 7030.00", "End Freq set at 7050.00"}));
}

TEST_F(FunctionScanTest, CloseLeavesTheScanOnAndAReopenedWindowCarriesOn)
{
    form->Text1->setText(QStringLiteral("0"));
    form->Command4_Click();
    form->Show();
    form->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<FNForm>());
    EXPECT_EQ(ScanOn, -1);
    // Reopened (FNFORM.TXT keeps the dwell): the next marked row after the
    // table's first row.
    form = open();
    EXPECT_EQ(ticks(1), QStringList{"7010.00"});
}

TEST_F(FunctionScanTest, AHiddenRigWindowSendsEveryStepBackToTheStartRow)
{
    form->Text1->setText(QStringLiteral("0"));
    form->Command4_Click();
    rig->Hide();
    // The step writes the dial once, then fails at the focus.
    EXPECT_EQ(ticks(1), QStringList{"7020.00"});
    EXPECT_TRUE(FNForm::ScanRestart);
    EXPECT_EQ(ticks(2), (QStringList{"7000.00", "7000.00"}));
    EXPECT_EQ(ScanOn, -1);
}

// ---- delete, quote guard, level meter ----

TEST_F(FunctionMemoryTest, DeleteAsksAndRemovesTheSelectedRow)
{
    memory(QStringLiteral("Alpha"), QStringLiteral("7000.00"), QString());
    memory(QStringLiteral("Alpha"), QStringLiteral("7010.00"), QString());
    FNForm* f = open();
    f->setCurrentRow(1);
    dialogs.answer(ui::vbNo).answer(ui::vbYes);
    f->Command2_Click();
    EXPECT_EQ(rowCount(QStringLiteral("rigfn")), 2);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(f->DBGrid1, &del);
    EXPECT_EQ(rowCount(QStringLiteral("rigfn")), 1);
    EXPECT_EQ(f->rowCount(), 1);
    EXPECT_EQ(dialogs.prompts().value(1), QStringLiteral("Are you sure you want to delete record Alpha 7010.00?"));
}

// The grid's last line is the new row: a value typed there adds a row to
// the table, and the next cell typed edits that row.
TEST_F(FunctionMemoryTest, TypingIntoTheNewRowAddsARowAndTypingAgainEditsIt)
{
    memory(QStringLiteral("Alpha"), QStringLiteral("7000.00"), QString());
    FNForm* f = open();
    f->Show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_EQ(f->Data1->rowCount(), 2);
    EXPECT_EQ(f->Data1->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
    const auto type = [f](int row, const char* field, const char* text) {
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentIndex(f->Data1->index(row, f->Data1->fieldIndex(QString::fromLatin1(field))));
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, f->DBGrid1);
        QTest::keyClicks(editor, QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid takes the typed value once the editor has closed.
        QVERIFY(QTest::qWaitFor([f] { return QApplication::focusWidget() == f->DBGrid1; }));
    };
    type(1, "RigName", "Bravo");
    EXPECT_EQ(rowCount(QStringLiteral("rigfn")), 2);
    EXPECT_EQ(f->rowCount(), 2);
    EXPECT_EQ(f->Data1->rowCount(), 3);
    type(1, "Freq", "14025.00");
    type(1, "Desc", "net");
    EXPECT_EQ(rowCount(QStringLiteral("rigfn")), 2);

    platform::Database d = db();
    platform::Recordset stored = d.openTable(QStringLiteral("rigfn"));
    stored.MoveFirst();
    stored.MoveNext();
    EXPECT_EQ(stored.field(QStringLiteral("RigName")).toString(), QStringLiteral("Bravo"));
    EXPECT_EQ(stored.field(QStringLiteral("Freq")).toString(), QStringLiteral("14025.00"));
    EXPECT_EQ(stored.field(QStringLiteral("Desc")).toString(), QStringLiteral("net"));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_F(FunctionMemoryTest, AQuoteTypedIntoAnyCellEmptiesIt)
{
    memory(QStringLiteral("Alpha"), QStringLiteral("7000.00"), QString(), {{"Desc", "net"}});
    FNForm* f = open();
    for (const char* field : {"Desc", "RigName", "FNT4"}) {
        SCOPED_TRACE(field);
        const QModelIndex cell = f->Data1->index(0, f->Data1->fieldIndex(QString::fromLatin1(field)));
        f->DBGrid1->setCurrentIndex(cell);
        dialogs.answer(ui::vbOK);
        f->Data1->setData(cell, QStringLiteral("say \"hi\""));
        EXPECT_EQ(f->Data1->data(cell).toString(), QString());
        EXPECT_EQ(f->DBGrid1->currentIndex(), cell);
    }
    platform::Database d = db();
    platform::Recordset stored = d.openTable(QStringLiteral("rigfn"));
    stored.MoveFirst();
    for (const char* field : {"Desc", "RigName", "FNT4"})
        EXPECT_TRUE(conv::IsNull(stored.field(QString::fromLatin1(field)))) << field;
    EXPECT_EQ(dialogs.prompts().size(), 3);
    EXPECT_EQ(dialogs.prompts().first(), QStringLiteral("Please do not use the QUOTE character in the description"));
}

TEST_F(FunctionMemoryTest, StartVuTogglesTheCaptureAndTheRigTickStopsTheScanOnASignal)
{
    auto device = std::make_unique<platform::NullAudioDevice>();
    device->setCaptureInput(std::vector<int16_t>(800, 0));
    platform::AudioDevice::setInstance(std::move(device));
    FNForm* f = open();
    f->Show();
    f->Command11_Click();
    EXPECT_EQ(VuOn, -1);
    EXPECT_TRUE(SoundMeter::CaptureOpen());
    EXPECT_EQ(f->Command11->text(), QStringLiteral("Stop VU"));

    int peak = 60;
    rig->levelPeak = [&] { return peak; };
    f->Slider1->setValue(50);
    f->Slider2->setValue(0);
    ScanOn = -1;
    peak = 40;
    rig->Timer1_Timer();
    EXPECT_EQ(f->Slider2->value(), 1);
    EXPECT_EQ(f->ProgressBar1->value(), 40);
    EXPECT_EQ(ScanOn, -1);
    peak = 60;
    rig->Timer1_Timer();
    EXPECT_EQ(ScanOn, 0);

    f->Command11_Click();
    EXPECT_EQ(VuOn, 0);
    EXPECT_FALSE(SoundMeter::CaptureOpen());
    EXPECT_EQ(f->Command11->text(), QStringLiteral("Start VU"));
    // Started elsewhere (the band-scan window): the button stops it.
    VuOn = -1;
    f->Command11_Click();
    EXPECT_EQ(VuOn, 0);
    EXPECT_EQ(f->Command11->text(), QStringLiteral("Start VU"));
}

TEST_F(FunctionMemoryTest, TheRigPanelOpensTheMemoryList)
{
    rig->MME_Click();
    ASSERT_TRUE(ui::isLoaded<FNForm>());
    EXPECT_TRUE(ui::form<FNForm>()->isVisible());
    // A memory stored while the list is shown appears in it.
    RigDef.RigName = QStringLiteral("Alpha");
    rig->FreqDisp->setText(QStringLiteral("7123.00"));
    FnDesc = QStringLiteral("note");
    rig->UpdateRig(QString());
    EXPECT_EQ(ui::form<FNForm>()->rowCount(), 1);
}

} // namespace
