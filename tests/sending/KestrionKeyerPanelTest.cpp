// The main window's keyer panel on its real controls: a box changed by the
// operator runs the whole cascade and the controls, the mode column, the
// output mode and the input timer show it; the input timer's tick polls the
// paddle with a speed the keying library can use.
#include "core/Kestrion.h"

#include "SendingSupport.h"
#include "TestSupport.h"
#include "ui/Pause.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Call
{
    int16_t speed, character, tone, speaker;
};

class KestrionKeyerPanelTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetSendingState();
        PaddleTimerBusy = PracticeTonePlaying = PracticeToneRequested = 0;
        PracticeToneDeadline = 0;
        k = std::make_unique<Kestrion>();
        Kestrion::KeyingLibrarySendChar = [this](int16_t speed, int16_t character, int16_t tone, int16_t speaker,
                                                 int16_t, int16_t) { calls.push_back({speed, character, tone, speaker}); };
    }
    void TearDown() override
    {
        Kestrion::KeyingLibrarySendChar = nullptr;
        k.reset();
        ui::setClock(nullptr);
        qvktest::resetSendingState();
        PaddleTimerBusy = PracticeTonePlaying = PracticeToneRequested = 0;
        PracticeToneDeadline = 0;
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<Kestrion> k;
    std::vector<Call> calls;
};

TEST_F(KestrionKeyerPanelTest, RouteChangesCascadeThroughTheControls)
{
    k->DigiMode->setText(QStringLiteral(" RTTY "));
    k->CWKEY->setValue(1);
    EXPECT_EQ(QsoCols[3], "CW");
    EXPECT_TRUE(k->Option5[0]->isChecked());
    EXPECT_EQ(k->UseP[2]->Value(), 1);
    EXPECT_EQ(k->UseP[4]->Value(), 1);
    k->Paddle->setValue(1);
    EXPECT_TRUE(k->Timer1->Enabled());

    k->RttyKeyer->setValue(1);
    EXPECT_EQ(k->CWKEY->Value(), 0);
    EXPECT_EQ(k->Paddle->Value(), 0);
    EXPECT_FALSE(k->Timer1->Enabled());
    EXPECT_EQ(k->UseP[2]->Value(), 0);
    EXPECT_EQ(k->UseP[3]->Value(), 1);
    EXPECT_EQ(k->UseP[5]->Value(), 1);
    EXPECT_TRUE(k->Option5[2]->isChecked());
    EXPECT_FALSE(k->Option5[0]->isChecked());
    EXPECT_EQ(QsoCols[3], "RTTY");

    // A mirror on another panel brings the CW keyer back.
    k->UseP[4]->setValue(1);
    EXPECT_EQ(k->CWKEY->Value(), 1);
    EXPECT_EQ(k->RttyKeyer->Value(), 0);
    EXPECT_EQ(QsoCols[3], "CW");
}

TEST_F(KestrionKeyerPanelTest, SpeakerTwinsAndOutputMode)
{
    k->QRN->setValue(1);
    k->PCSPKR->setValue(1);
    EXPECT_EQ(k->SpeakerYN->Value(), 1);
    EXPECT_EQ(KeyerOutputMode, 1);
    EXPECT_EQ(k->QRN->Value(), 0);
    k->SpeakerYN->setValue(0);
    EXPECT_EQ(k->PCSPKR->Value(), 0);
    EXPECT_EQ(KeyerOutputMode, 0);
}

TEST_F(KestrionKeyerPanelTest, TickPollsWithAClampedSpeed)
{
    k->CWKEY->setValue(1);
    k->Paddle->setValue(1);
    k->SendTone->setText(QStringLiteral("700"));
    KeyerOutputMode = 1;
    PaddleComPort = 3;
    for (const char* speed : {"0", "", "30"}) {
        calls.clear();
        k->CWspeed->setText(QString::fromLatin1(speed));
        k->Timer1_Timer();
        ASSERT_EQ(calls.size(), 1u) << speed;
        EXPECT_EQ(calls[0].character, 251);
        EXPECT_EQ(calls[0].speed, speed == std::string("30") ? 30 : 5);
        EXPECT_EQ(calls[0].tone, 700);
        EXPECT_EQ(calls[0].speaker, 1);
        EXPECT_EQ(PaddleTimerBusy, 0);
    }

    // A tick that arrives during the previous keying call is skipped.
    calls.clear();
    PaddleTimerBusy = 1;
    k->Timer1_Timer();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(PaddleTimerBusy, 0);
}

TEST_F(KestrionKeyerPanelTest, TickEndsAnOverduePracticeTone)
{
    ui::FakeClock clock(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0);
    ui::setClock(&clock);
    PracticeTonePlaying = PracticeToneRequested = 1;
    PracticeToneDeadline = 12 * 3600 + 5;
    k->Timer1_Timer();
    EXPECT_EQ(PracticeTonePlaying, 1);
    PracticeToneDeadline = 12 * 3600 - 1;
    k->Timer1_Timer();
    EXPECT_EQ(PracticeTonePlaying, 0);
    EXPECT_EQ(PracticeToneRequested, 0);
    EXPECT_TRUE(calls.empty());
    ui::setClock(nullptr);
}

TEST_F(KestrionKeyerPanelTest, SpeedSlidersCarryTheValueToEveryTwin)
{
    for (ui::ScrollBar* bar : {k->HScroll1, k->VScroll1, k->VScroll2}) {
        bar->setMin(5);
        bar->setMax(50);
    }
    k->VScroll1->setValue(40);
    for (ui::ScrollBar* bar : {k->HScroll1, k->VScroll1, k->VScroll2})
        EXPECT_EQ(bar->Value(), 40);
    for (QLineEdit* box : {k->CWspeed, k->CWspeed1, k->CWspeed2})
        EXPECT_EQ(box->text(), "40");

    // Typing into one box changes only that box.
    k->CWspeed1->setText(QStringLiteral("30"));
    EXPECT_EQ(k->HScroll1->Value(), 40);
    EXPECT_EQ(k->CWspeed->text(), "40");
}

} // namespace
