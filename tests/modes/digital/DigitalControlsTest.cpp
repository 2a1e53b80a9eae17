// The digital-mode window's modem settings on a scripted modem: mode, speed,
// automatic frequency control, band-pass filter and net switch.
#include "modes/ModeWindows.h"
#include "modes/digital/ScriptedModemTest.h"
#include "ui/Dialogs.h"

#include <QComboBox>

namespace {

class DigitalControlsTest : public ScriptedModemTest
{
protected:
    void SetUp() override
    {
        ScriptedModemTest::SetUp();
        ModemControl::setBackendFactory([this] {
            auto m = std::make_unique<ScriptedModem>();
            m->reads[{ModemControl::kModeCount, -1}] = 3;
            m->reads[{ModemControl::kModeName, 0}] = QStringLiteral("BPSK31");
            m->reads[{ModemControl::kModeName, 1}] = QStringLiteral("RTTY");
            m->reads[{ModemControl::kModeName, 2}] = QStringLiteral("MFSK16");
            m->reads[{ModemControl::kChannelMode, 0}] = QStringLiteral("RTTY");
            modem = m.get();
            return m;
        });
        w = ui::form<QVKVARIF>();
    }
    void TearDown() override
    {
        ui::resetForms();
        ScriptedModemTest::TearDown();
    }
    QVKVARIF* w = nullptr;
};

TEST_F(DigitalControlsTest, TheListsShowTheModemsModeAndHandChoicesOn)
{
    // The list reads the mode the modem is in, not a blank.
    EXPECT_EQ(w->CBMode[0]->Text(), QStringLiteral("RTTY"));
    EXPECT_EQ(w->CBMode[0]->ListCount(), 3);
    // Emptying and refilling the list hands nothing to the modem.
    EXPECT_FALSE(modem->written(ModemControl::kChannelMode, 0).contains(QString()));

    w->CBMode[1]->setListIndex(2);
    EXPECT_EQ(modem->value(ModemControl::kChannelMode, 1).toString(), QStringLiteral("MFSK16"));
    w->CBMode[0]->setText(QStringLiteral("BPSK31")); // written from code: selected and handed on
    EXPECT_EQ(modem->value(ModemControl::kChannelMode, 0).toString(), QStringLiteral("BPSK31"));
}

TEST_F(DigitalControlsTest, OnlyASpeedPickedFromTheListReachesTheModem)
{
    w->CBSpeed[0]->setText(QStringLiteral("50"));
    EXPECT_TRUE(modem->written(ModemControl::kChannelSpeed, 0).isEmpty());
    w->CBSpeed[0]->setCurrentIndex(4);
    emit w->CBSpeed[0]->activated(4);
    EXPECT_DOUBLE_EQ(modem->value(ModemControl::kChannelSpeed, 0).toDouble(), 75.0);
    // The sub channel has no 75 baud.
    EXPECT_EQ(w->CBSpeed[0]->findText(QStringLiteral("75.0")), 4);
    EXPECT_EQ(w->CBSpeed[1]->findText(QStringLiteral("75.0")), -1);
    EXPECT_EQ(w->CBSpeed[1]->ListCount(), 6);
}

TEST_F(DigitalControlsTest, ButtonsSwitchTheModemAndTheFilterShownIsTheModems)
{
    w->BtnAFC[1]->click();
    EXPECT_EQ(modem->value(ModemControl::kAfc, 1), QVariant(true));
    w->BtnNET->click();
    EXPECT_EQ(modem->value(ModemControl::kNet), QVariant(true));
    w->BtnNET->click();
    EXPECT_EQ(modem->value(ModemControl::kNet), QVariant(false));

    // A modem that keeps its own filter: its button stays pressed.
    modem->reads[{ModemControl::kFilter, -1}] = 1;
    w->BtnBPF[3]->click();
    EXPECT_EQ(modem->value(ModemControl::kFilter), QVariant(3));
    EXPECT_TRUE(w->BtnBPF[1]->isChecked());
    EXPECT_FALSE(w->BtnBPF[3]->isChecked());
}

} // namespace
