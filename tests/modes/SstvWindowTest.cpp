// The SSTV window against a scripted engine: its position file, the pump's
// handling of the status word, the displays, the notch by mouse, the unload
// during a transmission and the practice reception.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "modes/ModesState.h"
#include "modes/ScriptedSstvEngine.h"
#include "modes/SstvWindow.h"
#include "platform/sstv/SstvEngine.h"
#include "platform/sstv/SstvModes.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QAbstractItemView>
#include <QImage>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

namespace sstv = platform::sstv;
using sstvtest::ScriptedEngine;

class SstvWindowTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        auto e = std::make_unique<ScriptedEngine>();
        engine = e.get();
        sstv::setEngine(std::move(e));
        previous_ = ui::setDialogProvider(&dialogs);
    }
    void TearDown() override
    {
        closeAll();
        ui::setDialogProvider(previous_);
        MainWindowTest::TearDown();
    }
    void closeAll()
    {
        ui::unload<QVKSSTVF>();
        ui::unload<PictureF>();
    }
    QVKSSTVF* open()
    {
        QVKSSTVF* w = ui::form<QVKSSTVF>();
        w->Show();
        w->activate();
        // The tests pump by hand (tick): the window's own 200 ms pump would
        // take the scripted engine's next status in between on a slow run.
        EXPECT_TRUE(w->Timer1->Enabled());
        w->Timer1->setEnabled(false);
        return w;
    }
    // A tick of the pump that sees `status`.
    void tick(QVKSSTVF* w, int status)
    {
        engine->statuses.push_back(status);
        w->Timer1_Timer();
    }
    ScriptedEngine* engine = nullptr;
    ui::ScriptedDialogs dialogs;
    ui::DialogProvider* previous_ = nullptr;
};

int modeIndex(const char* name) { return sstv::modeByName(QLatin1String(name)); }

} // namespace

// ---- position file

TEST_F(SstvWindowTest, FirstLoadWithoutPositionFileUsesTheDesign)
{
    QVKSSTVF* w = open();
    EXPECT_EQ(w->CbTX->currentText(), QStringLiteral("Scottie 1"));
    EXPECT_EQ(w->CbRX->currentText(), QStringLiteral("Scottie 1"));
    EXPECT_EQ(w->Front->Value(), 0);
    for (const QString& p : QVKSSTVF::PicPath)
        EXPECT_TRUE(p.isEmpty());
    EXPECT_FALSE(w->TBButton[3]->isEnabled());
    EXPECT_EQ(w->LSTX->text(), QStringLiteral("320x256 (110s)"));
    EXPECT_EQ(w->FrameRX->title(), QStringLiteral("RX-11025.00  Mas-11025.00"));
    EXPECT_EQ(w->FrameTX->title(), QStringLiteral("TX-11025.00"));
    EXPECT_TRUE(engine->calls.contains(QStringLiteral("range 700 2000")));
    EXPECT_TRUE(engine->calls.contains(QStringLiteral("start")));
    EXPECT_TRUE(SSTVWindowActive);
}

TEST_F(SstvWindowTest, PositionFileLinesApplyOnlyBeyondTheirLimits)
{
    struct Case
    {
        const char* file;
        bool geometryKept; // Height and Width stay the design's
        const char* tx;
        const char* rx;
    } cases[] = {
        {"0\n0\n5000\n9000\n", true, "Scottie 1", "Scottie 1"},
        {"300\n450\n5001\n9001\n", false, "Scottie 1", "Scottie 1"},
        {"300\n450\n5001\n9001\nMartin 1\n", false, "Martin 1", "Scottie 1"},
        {"300\n450\n5001\n9001\nPD120\nRobot 36\n", false, "PD120", "Robot 36"},
        {"300\n450\n5001\n9001\nNo Such Mode\nPD90\n", false, "Scottie 1", "PD90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        closeAll();
        writeFile(QStringLiteral("QVKSSTVF.POS"), c.file);
        QVKSSTVF* w = ui::form<QVKSSTVF>();
        if (c.geometryKept) {
            EXPECT_NE(w->Height(), 5000);
            EXPECT_NE(w->Width(), 9000);
        } else {
            EXPECT_NEAR(w->Height(), 5001, 15);
            EXPECT_NEAR(w->Width(), 9001, 15);
        }
        EXPECT_EQ(w->CbTX->currentText(), QLatin1String(c.tx));
        EXPECT_EQ(w->CbRX->currentText(), QLatin1String(c.rx));
    }
}

TEST_F(SstvWindowTest, ThumbnailsComeBackAndAMissingFileLeavesItsSlotEmpty)
{
    QImage pic(64, 48, QImage::Format_RGB32);
    pic.fill(Qt::red);
    ASSERT_TRUE(pic.save(path(QStringLiteral("one.bmp"))));
    QByteArray file = "300\n450\n6000\n9600\nMartin 2\nPD50\n";
    file += path(QStringLiteral("one.bmp")).toUtf8() + "\n";
    file += path(QStringLiteral("gone.jpg")).toUtf8() + "\n";
    for (int i = 2; i < 21; ++i)
        file += "\n";
    file += "0\n";
    writeFile(QStringLiteral("QVKSSTVF.POS"), file);
    QVKSSTVF* w = open();
    EXPECT_EQ(QVKSSTVF::PicPath[0], path(QStringLiteral("one.bmp")));
    EXPECT_FALSE(w->Picture1[0]->pixmap().isNull());
    EXPECT_TRUE(QVKSSTVF::PicPath[1].isEmpty());
    ui::unload<QVKSSTVF>();
    const QStringList lines = QString::fromUtf8(readFile(QStringLiteral("QVKSSTVF.POS"))).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 28);
    EXPECT_EQ(lines[4], QStringLiteral("Martin 2"));
    EXPECT_EQ(lines[5], QStringLiteral("PD50"));
    EXPECT_EQ(lines[6], path(QStringLiteral("one.bmp")));
    EXPECT_EQ(lines[7], QString());
    EXPECT_EQ(lines[27].trimmed(), QStringLiteral("0"));
    EXPECT_FALSE(SSTVWindowActive);
}

// ---- displays

TEST(SstvFormatFreq, HundredthsOfHzAsHzWithTwoDigits)
{
    const std::pair<int, const char*> cases[] = {
        {1102500, "11025.00"}, {1102456, "11024.56"}, {1103603, "11036.03"}, {5, "0.05"}, {0, "0.00"}};
    for (auto [n, text] : cases)
        EXPECT_EQ(QVKSSTVF::FormatFreq(n), QLatin1String(text)) << n;
}

TEST_F(SstvWindowTest, EscapeOnAnOpenModeListClosesTheListOnly)
{
    QVKSSTVF* w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (ui::ComboBox* box : {w->CbTX, w->CbRX}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const int chosen = box->currentIndex();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Escape);
        EXPECT_FALSE(box->view()->isVisible());
        ASSERT_TRUE(ui::isLoaded<QVKSSTVF>());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(box->currentIndex(), chosen);
    }
}

TEST_F(SstvWindowTest, ModeLengthRoundsHalvesToEven)
{
    const std::pair<int, const char*> cases[] = {{114500, "(114s)"}, {115500, "(116s)"}, {109620, "(110s)"}};
    QVKSSTVF* w = open();
    for (auto [ms, shown] : cases) {
        engine->modeLength = ms;
        w->SetTxMode();
        EXPECT_TRUE(w->LSTX->text().endsWith(QLatin1String(shown))) << ms << " " << w->LSTX->text().toStdString();
    }
}

TEST_F(SstvWindowTest, SpectrumMenuChecksTheItemOfTheTuningWord)
{
    QVKSSTVF* w = open();
    EXPECT_TRUE(w->KV2->isChecked());
    w->KV3_Click();
    EXPECT_EQ(engine->tuneControl, 0x25);
    EXPECT_TRUE(w->KV3->isChecked());
    EXPECT_FALSE(w->KV2->isChecked());
    w->KV1_Click();
    EXPECT_EQ(engine->tuneControl, 0x05);
    EXPECT_TRUE(w->KV1->isChecked());
    w->TuneControl = 0x30; // bits 4-5 equal to 3
    w->ShowSpecMenu();
    EXPECT_TRUE(w->KV1->isChecked());
}

TEST_F(SstvWindowTest, ToolbarOptionButtonsChangeOnlyTheirOwnBit)
{
    QVKSSTVF* w = open();
    const int before = w->RxControl;
    w->TBButton[1]->setChecked(true);
    w->TB_ButtonClick(1);
    EXPECT_EQ(engine->rxControl, before | 2);
    w->TBButton[1]->setChecked(false);
    w->TB_ButtonClick(1);
    EXPECT_EQ(engine->rxControl, before);
}

// ---- the pump

TEST_F(SstvWindowTest, ReceptionEndingBeyondTwoThirdsCopiesAndTakesTheMode)
{
    struct Case
    {
        int lines;
        bool copied;
    } cases[] = {{166, false}, {167, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        closeAll();
        QGuiApplication::clipboard()->clear();
        QVKSSTVF* w = open();
        engine->mode = modeIndex("Martin 2");
        engine->rxPos = c.lines;
        tick(w, 2 | 4);
        EXPECT_EQ(w->CbRX->currentText(), QStringLiteral("Martin 2"));
        EXPECT_EQ(w->BRX->text(), QStringLiteral("Stop"));
        tick(w, 0);
        EXPECT_EQ(w->BRX->text(), QStringLiteral("RX"));
        EXPECT_EQ(!QGuiApplication::clipboard()->image().isNull(), c.copied);
        EXPECT_EQ(w->CbTX->currentText(), QLatin1String(c.copied ? "Martin 2" : "Scottie 1"));
    }
}

TEST_F(SstvWindowTest, CallIdentifierIsReadOncePerChangeOfTheStatusWord)
{
    QVKSSTVF* w = open();
    tick(w, 0x10);
    tick(w, 0x10);
    tick(w, 0x10);
    EXPECT_EQ(engine->fskReads, 1);
    EXPECT_EQ(w->LID->text(), QStringLiteral("DL1ABC"));
    tick(w, 0);
    engine->fskId = QStringLiteral("G4XYZ");
    tick(w, 0x10);
    EXPECT_EQ(engine->fskReads, 2);
    EXPECT_EQ(w->LID->text(), QStringLiteral("G4XYZ"));
}

TEST_F(SstvWindowTest, SlantButtonOnlyWhileReceivingBeyondLine16WithSlantBits)
{
    QVKSSTVF* w = open();
    engine->rxPos = 16;
    tick(w, 2);
    EXPECT_FALSE(w->TBButton[3]->isEnabled());
    engine->rxPos = 17;
    tick(w, 2);
    EXPECT_TRUE(w->TBButton[3]->isEnabled());
    w->RxControl &= ~0x300000;
    tick(w, 2);
    EXPECT_FALSE(w->TBButton[3]->isEnabled());
    w->RxControl |= 0x100000;
    w->TBButton[3]->setEnabled(true);
    w->TB_ButtonClick(3);
    EXPECT_TRUE(engine->calls.contains(QStringLiteral("slant")));
}

TEST_F(SstvWindowTest, TransmissionEndingClearsTheSendingFlagsAndReenablesTheControls)
{
    QVKSSTVF* w = open();
    w->XMITIT();
    EXPECT_TRUE(engine->calls.contains(QStringLiteral("sendpic %1").arg(modeIndex("Scottie 1"))));
    EXPECT_TRUE(SSTVSending);
    DigitalSendingOn = kTrue;
    tick(w, 8);
    EXPECT_EQ(w->BTX->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(w->CbTX->isEnabled());
    EXPECT_FALSE(w->BTUNE->isEnabled());
    EXPECT_TRUE(SSTVSending);
    tick(w, 0);
    EXPECT_EQ(w->BTX->text(), QStringLiteral("TX"));
    EXPECT_TRUE(w->CbTX->isEnabled());
    EXPECT_TRUE(w->BTUNE->isEnabled());
    EXPECT_FALSE(SSTVSending);
    EXPECT_FALSE(DigitalSendingOn);
}

TEST_F(SstvWindowTest, TransmitLineMovesOnlyWhenItsRowChanges)
{
    QVKSSTVF* w = open();
    w->setProperty("paintHidden", true);
    w->TabStrip->setCurrentIndex(2);
    EXPECT_EQ(w->ViewTab, 3);
    EXPECT_EQ(w->TxMarkRow, -1);
    w->XMITIT();
    engine->txPos = 128;
    tick(w, 8);
    EXPECT_EQ(w->TxMarkRow, 128);
    const QImage drawn = w->PBPIC->Canvas.copy();
    engine->txPos = 128;
    tick(w, 8);
    EXPECT_EQ(w->PBPIC->Canvas, drawn);
    engine->txPos = 130;
    tick(w, 8);
    EXPECT_EQ(w->TxMarkRow, 130);
    tick(w, 0); // the end repaints the picture without the line
    EXPECT_EQ(w->TxMarkRow, -1);
}

TEST_F(SstvWindowTest, UnloadDuringATransmissionStopsItAndFreesTheSenders)
{
    QVKSSTVF* w = open();
    w->XMITIT();
    DigitalSendingOn = kTrue;
    tick(w, 8);
    ui::unload<QVKSSTVF>();
    EXPECT_TRUE(engine->calls.contains(QStringLiteral("sendstop")));
    EXPECT_TRUE(engine->calls.contains(QStringLiteral("delete")));
    EXPECT_FALSE(SSTVSending);
    EXPECT_FALSE(DigitalSendingOn);
    EXPECT_FALSE(SSTVWindowActive);
}

TEST_F(SstvWindowTest, WithoutAWorkingEngineTheOperatorIsToldOnceAndThePumpRests)
{
    engine->works = false;
    dialogs.answer(ui::vbOK);
    QVKSSTVF* w = open();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("No sound device for the SSTV modem")});
    EXPECT_FALSE(engine->calls.contains(QStringLiteral("start")));
    engine->statuses = {2, 8, 0x10};
    for (int i = 0; i < 3; ++i)
        w->Timer1_Timer();
    EXPECT_EQ(engine->statuses.size(), 3u);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// ---- commands

TEST_F(SstvWindowTest, NotchFollowsTheLeftButtonAndTheRightButtonToggles)
{
    QVKSSTVF* w = open();
    const int width = w->SpecRect.right();
    const std::pair<int, int> cases[] = {{0, 700}, {width / 2, 1700}, {width, 2700}};
    for (auto [x, hz] : cases) {
        w->PBSPEC_MouseDown(1, 0, x, 5);
        EXPECT_NEAR(engine->notch, hz, 2000 / width + 1) << x;
    }
    w->PBSPEC_MouseDown(1, 0, 0, 5);
    w->PBWATER_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(engine->notch, 0);
    w->PBSPEC_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(engine->notch, 700);
}

TEST_F(SstvWindowTest, NotchNeverSetStaysOffOnRightClick)
{
    QVKSSTVF* w = open();
    w->PBSPEC_MouseDown(2, 0, 10, 0);
    EXPECT_EQ(engine->notch, 0);
    w->PBSPEC_MouseMove(0, 0, 50, 0);
    EXPECT_EQ(engine->notch, 0);
}

TEST_F(SstvWindowTest, ReceiveButtonStopsATransmissionInsteadOfReceiving)
{
    QVKSSTVF* w = open();
    w->XMITIT();
    tick(w, 8);
    engine->calls.clear();
    w->BRX_Click();
    EXPECT_EQ(engine->calls, QStringList{QStringLiteral("sendstop")});
    EXPECT_EQ(main_->SendBox->text(), QStringLiteral("ESC"));
    tick(w, 0);
    engine->calls.clear();
    w->BRX_Click();
    EXPECT_EQ(engine->calls, QStringList{QStringLiteral("startscan %1").arg(modeIndex("Scottie 1"))});
}

TEST_F(SstvWindowTest, SameReceiveModeDoesNothingAnotherRestartsTheReception)
{
    QVKSSTVF* w = open();
    tick(w, 2);
    engine->calls.clear();
    w->CbRX->setListIndex(w->CbRX->ListIndex());
    EXPECT_TRUE(engine->calls.isEmpty());
    w->CbRX->setListIndex(modeIndex("PD120"));
    EXPECT_EQ(engine->calls, (QStringList{QStringLiteral("stopscan 1"), QStringLiteral("startscan %1").arg(modeIndex("PD120"))}));
    EXPECT_EQ(w->RxRect.right(), 640);
    EXPECT_EQ(w->RxRect.bottom(), 496);
}

TEST_F(SstvWindowTest, TuneRightClicksSwapTheToneAndTuneReplacesAPicture)
{
    QVKSSTVF* w = open();
    w->BTUNE_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(w->BTUNE->text(), QStringLiteral("1200"));
    w->BTUNE_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(w->BTUNE->text(), QStringLiteral("1750"));
    w->XMITIT();
    tick(w, 8);
    engine->calls.clear();
    w->BTUNE_Click();
    EXPECT_EQ(engine->calls, (QStringList{QStringLiteral("sendstop"), QStringLiteral("tone 1750")}));
    EXPECT_FALSE(w->TxIsPicture);
    EXPECT_FALSE(SSTVSending);
}

// ---- practice reception

namespace {

struct FakeRxCase
{
    const char* mode; // the transmit mode's text
    double seconds;   // the reveal's length
};

} // namespace

TEST_F(SstvWindowTest, PracticeRevealLastsTheModesTime)
{
    const FakeRxCase cases[] = {{"Robot 36", 36}, {"Martin 1", 110}, {"PD120", 120}, {"Scottie DX", 110}};
    for (const FakeRxCase& c : cases) {
        SCOPED_TRACE(c.mode);
        closeAll();
        ui::FakeClock clock(QDateTime(QDate(2026, 3, 7), QTime(12, 0, 0)), 0.05);
        ui::setClock(&clock);
        QVKSSTVF* w = open();
        w->CbTX->setListIndex(w->CbTX->findText(QLatin1String(c.mode)));
        const double t0 = clock.secondsSinceMidnight();
        w->FakeRX();
        EXPECT_NEAR(clock.secondsSinceMidnight() - t0, c.seconds + 2, 0.6);
        EXPECT_EQ(w->CbRX->currentText(), QLatin1String(c.mode));
        EXPECT_NEAR(ui::form<PictureF>()->Height(), 3885, 15);
        EXPECT_TRUE(ui::form<PictureF>()->Visible());
        ui::setClock(nullptr);
    }
}

TEST_F(SstvWindowTest, PracticeRevealStopsOnEscapeAndNotAtMidnight)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 3, 7), QTime(12, 0, 0)), 0.05);
    ui::setClock(&clock);
    QVKSSTVF* w = open();
    main_->SendBox->setText(QStringLiteral("ESC"));
    w->FakeRX();
    EXPECT_TRUE(main_->SendBox->text().isEmpty());
    EXPECT_LT(ui::form<PictureF>()->Height(), 100);

    clock.set(QDateTime(QDate(2026, 3, 8), QTime(0, 1, 0))); // 60 s after midnight
    const double t0 = clock.secondsSinceMidnight();
    w->FakeRX();
    EXPECT_EQ(clock.secondsSinceMidnight(), t0);
    EXPECT_TRUE(ui::form<PictureF>()->Visible());
    EXPECT_LE(ui::form<PictureF>()->Height(), 15); // a window keeps one pixel
    ui::setClock(nullptr);
}

// ---- the main window's menu item

TEST_F(SstvWindowTest, SlowScanTvOpensAndClosesTheWindowOnlyWithAWorkingModem)
{
    engine->works = false;
    dialogs.answer(ui::vbOK);
    main_->SSTVX_Click();
    EXPECT_FALSE(ui::isLoaded<QVKSSTVF>());
    EXPECT_FALSE(main_->SSTVX->isChecked());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("No sound device for the SSTV modem")});

    engine->works = true;
    main_->SSTVX_Click();
    ASSERT_TRUE(ui::isLoaded<QVKSSTVF>());
    EXPECT_TRUE(main_->SSTVX->isChecked());
    main_->SSTVX_Click();
    EXPECT_FALSE(ui::isLoaded<QVKSSTVF>());
    EXPECT_FALSE(main_->SSTVX->isChecked());
}

// ---- the keying set-up around a transmission

TEST_F(SstvWindowTest, ATransmissionGivesBackTheKeyingSetUpItFound)
{
    // The station keys CW through the keyer with the PC speaker on; the
    // window's TX ticks "Digi/RY" for the picture (which unticks the CW
    // boxes); when the picture has gone out, or the window closes during it,
    // the station keys as it did before. A route the operator changes during
    // the transmission is theirs and stays.
    Kestrion* k = ui::form<Kestrion>();
    enum class End { PictureSent, WindowClosed, OperatorChoseVoice };
    for (End end : {End::PictureSent, End::WindowClosed, End::OperatorChoseVoice}) {
        SCOPED_TRACE(int(end));
        QTest::mouseClick(k->CWKEY, Qt::LeftButton);
        if (k->CWKEY->Value() != 1)
            QTest::mouseClick(k->CWKEY, Qt::LeftButton);
        if (k->PCSPKR->Value() != 1)
            QTest::mouseClick(k->PCSPKR, Qt::LeftButton);
        ASSERT_EQ(k->CWKEY->Value(), 1);
        ASSERT_EQ(k->PCSPKR->Value(), 1);
        ASSERT_EQ(k->RttyKeyer->Value(), 0);
        QVKSSTVF* w = open();
        QTest::mouseClick(w->BTX, Qt::LeftButton);
        ASSERT_TRUE(engine->calls.join(',').contains(QStringLiteral("sendpic")));
        EXPECT_EQ(k->RttyKeyer->Value(), 1);
        tick(w, 8);
        ASSERT_EQ(w->BTX->text(), QStringLiteral("Stop"));
        if (end == End::OperatorChoseVoice)
            QTest::mouseClick(k->VoiceKeyer, Qt::LeftButton);
        if (end == End::WindowClosed)
            ui::unload<QVKSSTVF>();
        else
            tick(w, 0);
        if (end == End::OperatorChoseVoice) {
            EXPECT_EQ(k->VoiceKeyer->Value(), 1);
            EXPECT_EQ(k->CWKEY->Value(), 0);
            QTest::mouseClick(k->VoiceKeyer, Qt::LeftButton);
        } else {
            EXPECT_EQ(k->CWKEY->Value(), 1);
            EXPECT_EQ(k->PCSPKR->Value(), 1);
            EXPECT_EQ(k->RttyKeyer->Value(), 0);
        }
        closeAll();
        engine->calls.clear();
    }
}
