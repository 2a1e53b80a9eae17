// The sound device window in both modes: its headings by opener, the lists
// the sound meter fills, the positions it keeps (the playback list's only
// while it has the focus) and the device pair it hands the modem.
#include "core/Kestrion.h"
#include "dialogs/DialogsState.h"
#include "dialogs/SoundDevices.h"
#include "modes/digital/ScriptedModemTest.h"
#include "platform/sound/Audio.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class SoundDevicesTest : public ScriptedModemTest
{
protected:
    void SetUp() override
    {
        ScriptedModemTest::SetUp();
        ui::setClock(&clock_);
        auto made = std::make_unique<platform::NullAudioDevice>();
        made->setDeviceLists({{QStringLiteral("Speakers"), "out-1"}, {QStringLiteral("Headset"), "out-2"}},
                             {{QStringLiteral("Line In"), "in-1"}, {QStringLiteral("USB Codec"), "in-2"}});
        platform::AudioDevice::setInstance(std::move(made));
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
    }
    void TearDown() override
    {
        ui::resetForms();
        ui::ScriptedDialogs::onUnexpected() = nullptr;
        ui::setClock(nullptr);
        ScriptedModemTest::TearDown();
    }
    // The digital-mode window's "Sound Setup", its modem's record emptied first.
    SoundDevices* openForModem()
    {
        QVKVARIF* digital = ui::form<QVKVARIF>();
        modem->writes.clear();
        digital->SSetup_Click();
        return ui::form<SoundDevices>();
    }
    QVariantList pairs() const { return modem->written(ModemControl::kSoundDevices); }
    ui::FakeClock clock_{QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0.05};
    ui::ScriptedDialogs dialogs;
};

TEST_F(SoundDevicesTest, ModemModeSendsThePairAtLoadApplyAndClose)
{
    SoundDevices* w = openForModem();
    EXPECT_EQ(SoundDevicesMode, 1);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Receive Devices"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Transmit Devices"));
    EXPECT_EQ(w->Width(), 7770);
    ASSERT_EQ(w->cmbDevices->ListCount(), 3);
    EXPECT_EQ(pairs(), QVariantList{QStringLiteral("-1,-1")});
    // The third capture entry; the second playback entry chosen with the focus on its list.
    w->cmbDevices->setListIndex(2);
    w->Cmb1Devices_GotFocus();
    w->Cmb1Devices->setListIndex(1);
    w->Cmb1Devices_LostFocus();
    EXPECT_EQ(VariRxIndex, 2);
    EXPECT_EQ(VariTxIndex, 1);
    w->Command2_Click();
    EXPECT_EQ(pairs().last(), QVariant(QStringLiteral("1,0")));
    w->Command1_Click();
    EXPECT_EQ(pairs(), (QVariantList{"-1,-1", "1,0", "1,0"}));
    EXPECT_EQ(SoundDevicesMode, 0);
    EXPECT_EQ(PgmInIndex, 0);
    EXPECT_EQ(PgmOutIndex, 0);
}

TEST_F(SoundDevicesTest, APlaybackChoiceCountsOnlyWithTheFocus)
{
    Kestrion k;
    k.SoundD_Click();
    SoundDevices* w = ui::form<SoundDevices>();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Not Used"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Receive Devices"));
    // Chosen from code, without the focus: not kept.
    w->Cmb1Devices->setListIndex(2);
    EXPECT_EQ(PgmOutIndex, 0);
    // Moved with the keyboard while the list has the focus: each position kept.
    QApplication::setActiveWindow(w);
    w->Cmb1Devices->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cmb1Focused != 0; }, 2000));
    w->Cmb1Devices->setListIndex(0);
    QTest::keyClick(w->Cmb1Devices, Qt::Key_Down);
    EXPECT_EQ(PgmOutIndex, 1);
    QTest::keyClick(w->Cmb1Devices, Qt::Key_Down);
    EXPECT_EQ(PgmOutIndex, 2);
    // Program mode never touches the modem.
    w->Command2_Click();
    ui::unload(w);
    EXPECT_FALSE(ui::isLoaded<QVKVARIF>());
    EXPECT_EQ(Cmb1Focused, 0);
}

TEST_F(SoundDevicesTest, AfterTheModemsWindowTheMainWindowsOpensInProgramMode)
{
    openForModem()->Command1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modem->writes.clear();
    Kestrion k;
    k.SoundD_Click();
    SoundDevices* w = ui::form<SoundDevices>();
    EXPECT_EQ(SoundDevicesMode, 0);
    w->cmbDevices->setListIndex(1);
    EXPECT_EQ(PgmInIndex, 1);
    EXPECT_EQ(VariRxIndex, 0);
    ui::unload(w);
    EXPECT_TRUE(pairs().isEmpty());
}

} // namespace
