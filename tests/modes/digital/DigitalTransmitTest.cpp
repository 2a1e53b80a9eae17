// The digital-mode window's transmit side on a scripted modem: typed text
// taken one character per request, the transmit states on the TX button,
// the stop, and the waits that must end also across midnight.
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/digital/ScriptedModemTest.h"
#include "rig/window/RIGform.h"
#include "TestSupport.h"
#include "ui/Pause.h"

#include <QTextCursor>

namespace {

class DigitalTransmitTest : public ScriptedModemTest
{
protected:
    void SetUp() override
    {
        ScriptedModemTest::SetUp();
        w = ui::form<QVKVARIF>();
        w->Form_Activate();
    }
    void type(const QString& keys)
    {
        for (const QChar c : keys) {
            int code = c.unicode();
            w->TxWindow_KeyPress(code);
            if (code == 8)
                w->TxWindow->textCursor().deletePreviousChar();
            else if (code != 0)
                w->TxWindow->insertPlainText(QString(c));
        }
    }
    QVKVARIF* w = nullptr;
};

TEST_F(DigitalTransmitTest, TypedTextGoesOutOneCharacterPerRequest)
{
    type(QStringLiteral("ABC"));
    EXPECT_TRUE(modem->transmitting); // typing starts the transmission
    for (int i = 0; i < 4; ++i)
        emit w->MMVARI.txTextRequest();
    EXPECT_EQ(modem->queuedTexts(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(w->TxSentCount, 3);

    // A backspace over sent text is sent too, and the count steps back.
    w->BtnTX->setChecked(true);
    type(QStringLiteral("\b"));
    EXPECT_EQ(modem->queuedTexts().last(), QStringLiteral("\b"));
    EXPECT_EQ(w->TxSentCount, 2);
    // One in the unsent part only edits the text.
    type(QStringLiteral("DE\b"));
    EXPECT_EQ(modem->queuedTexts().size(), 4);
    EXPECT_EQ(w->TxWindow->toPlainText(), QStringLiteral("ABD"));
}

TEST_F(DigitalTransmitTest, AClickIntoTheTransmitWindowStartsTheCountAfresh)
{
    type(QStringLiteral("CQ"));
    emit w->MMVARI.txTextRequest();
    emit w->MMVARI.txTextRequest();
    w->TxWindow_GotFocus();
    EXPECT_TRUE(w->TxWindow->toPlainText().isEmpty());
    type(QStringLiteral("K"));
    emit w->MMVARI.txTextRequest();
    EXPECT_EQ(modem->queuedTexts(), (QStringList{QStringLiteral("C"), QStringLiteral("Q"), QStringLiteral("K")}));
}

TEST_F(DigitalTransmitTest, TransmitStatesShowOnTheTxButton)
{
    const struct
    {
        int16_t state;
        const char* caption;
        bool down;
    } cases[] = {{1, "RX", true}, {2, "ReqRX", true}, {3, "Wait", true}, {4, "Tone", true}, {9, "Tone", true}, {0, "TX", false}};
    w->TxWindow->setPlainText(QStringLiteral("sent"));
    w->TxSentCount = 4;
    for (const auto& c : cases) {
        emit w->MMVARI.txState(c.state);
        EXPECT_EQ(w->BtnTX->text(), QString::fromLatin1(c.caption)) << c.state;
        EXPECT_EQ(w->BtnTX->isChecked(), c.down) << c.state;
    }
    EXPECT_TRUE(w->TxWindow->toPlainText().isEmpty());
    EXPECT_EQ(w->TxSentCount, 0);
}

TEST_F(DigitalTransmitTest, StopEndsTransmissionAndItsKeyOffDelayEndsAlsoAcrossMidnight)
{
    const struct
    {
        QTime time;
    } cases[] = {{QTime(12, 0, 0)}, {QTime(23, 59, 58)}};
    for (const auto& c : cases) {
        ui::FakeClock clock(QDateTime(QDate(2026, 12, 19), c.time));
        ui::setClock(&clock);
        PttOnOff = 1;
        DelayKeyOff = 1;
        DelayKeySeconds = 5;
        modem->transmitting = true;
        w->StopXMT();
        EXPECT_FALSE(modem->transmitting);
        EXPECT_GE(clock.monotonicSeconds(), 5.0);
        ui::setClock(nullptr);
    }
}

} // namespace
