// The RIT and XIT buttons and the narrow filter on a pseudo-terminal standing
// for the rig: the on and off forms of the RIT command, the repeat of the
// step buttons on the program's clock, the filter's own port writes and the
// practice noise that follows the filter.
#include "PtyPair.h"
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/comms/CommPort.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"

#include <QTimer>
#include <functional>

namespace {

class RigRitFilterTest : public rigtest::LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        ASSERT_TRUE(pty.ok());
        platform::CommPort::mapDevice(2, pty.path());
        RigWindowActivated = 1;
    }
    void TearDown() override
    {
        platform::CommPort::clearMappings();
        LoadedRigTest::TearDown();
    }
    void useRig(const QString& name, QVariantMap first)
    {
        addRig(name, std::move(first), QVariantMap());
        RigDef.RigName = name;
        ASSERT_TRUE(rig->SetRig());
        rig->Rport->setText(QStringLiteral("2"));
        rig->MSComm1->close();
        rig->MSComm1->setCommPort(2);
        rig->MSComm1->setSettings(QStringLiteral("9600,N,8,1"));
        ASSERT_TRUE(rig->MSComm1->open());
        pty.readAvailable();
    }
    // Holds a step button until the program's clock has moved `seconds`.
    void hold(const std::function<void(RIGform*)>& down, const std::function<void(RIGform*)>& up, double seconds)
    {
        const double start = ui::monotonicSeconds();
        QTimer release;
        release.setInterval(0);
        QObject::connect(&release, &QTimer::timeout, [&] {
            if (ui::monotonicSeconds() - start >= seconds)
                up(rig);
        });
        release.start();
        down(rig);
    }
    qvktest::PtyPair pty;
};

TEST_F(RigRitFilterTest, RitSwitchesItsLampBeforeItSends)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"RITON", "RT1;/RT0;"}});
    rig->Command54_Click();
    EXPECT_FALSE(rig->Shape23->isHidden());
    EXPECT_TRUE(lit(rig->Command54));
    EXPECT_EQ(rigtest::receivedOn(pty, 4), QByteArray("RT1;"));
    rig->Command54_Click();
    EXPECT_TRUE(rig->Shape23->isHidden());
    EXPECT_EQ(static_cast<double>(rig->Command54->ColorButtonUp()), ButtonOffColor);
    EXPECT_EQ(rigtest::receivedOn(pty, 4), QByteArray("RT0;"));

    // Only the voice button speaks here.
    SpeechOn = kTrue;
    rig->Command54_Click();
    EXPECT_EQ(spoken(), QString());
    rig->Command58->setColorButtonUp(ole(ButtonOnColor));
    rig->Command54_Click();
    EXPECT_EQ(spoken(), QStringLiteral("R I T set to OFF"));
}

TEST_F(RigRitFilterTest, StepButtonsRepeatEveryFifthOfASecondWhileHeld)
{
    struct Case
    {
        std::function<void(RIGform*)> down, up;
        double held;
        const char* command;
        int least, most;
    };
    const Case cases[] = {
        {[](RIGform* r) { r->Command60_MouseDown(1); }, [](RIGform* r) { r->Command60_MouseUp(); }, 0, "XRITUP", 1, 1},
        {[](RIGform* r) { r->Command61_MouseDown(1); }, [](RIGform* r) { r->Command61_MouseUp(); }, 1, "XXITDOWN", 4, 6},
        // The release of another step button ends the repeat too.
        {[](RIGform* r) { r->Command59_MouseDown(1); }, [](RIGform* r) { r->Command62_MouseUp(); }, 0.4, "XRITDOWN", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        rig->SentCommands.clear();
        hold(c.down, c.up, c.held);
        EXPECT_GE(rig->SentCommands.size(), c.least);
        EXPECT_LE(rig->SentCommands.size(), c.most);
        EXPECT_EQ(rig->SentCommands.count(QLatin1String(c.command)), rig->SentCommands.size());
        EXPECT_FALSE(RitXitRepeat);
    }
    // Hovering names one step button only, and only while prompts are wanted.
    const QString before = rig->Command59->toolTip();
    const QString before62 = rig->Command62->toolTip();
    rig->Command62_MouseMove();
    EXPECT_EQ(rig->Command62->toolTip(), before62);
    DisplayPrompts = kTrue;
    rig->Command62_MouseMove();
    EXPECT_EQ(rig->Command62->toolTip(), QStringLiteral("XIT Up"));
    EXPECT_EQ(rig->Command59->toolTip(), before);
    // Another button sends nothing.
    rig->SentCommands.clear();
    rig->Command62_MouseDown(2);
    EXPECT_TRUE(rig->SentCommands.isEmpty());
    // Near midnight, where pauses are skipped, a release still ends the repeat.
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 50)));
    hold([](RIGform* r) { r->Command62_MouseDown(1); }, [](RIGform* r) { r->Command62_MouseUp(); }, 0.3);
    EXPECT_FALSE(RitXitRepeat);
    EXPECT_FALSE(rig->SentCommands.isEmpty());
}

TEST_F(RigRitFilterTest, TheNarrowFilterWritesStraightToAnFtdxRig)
{
    useRig(QStringLiteral("Yaesu ft-dx 5000"), {{"RigType", "Kenwood"}});
    rig->Command39_Click();
    EXPECT_TRUE(NarrowOn);
    EXPECT_FALSE(rig->Nar1->isHidden());
    EXPECT_EQ(rigtest::receivedOn(pty, 5), QByteArray("NA01;"));
    rig->Command39_Click();
    EXPECT_FALSE(NarrowOn);
    EXPECT_TRUE(rig->Nar1->isHidden());
    EXPECT_EQ(rigtest::receivedOn(pty, 5), QByteArray("NA00;"));
    EXPECT_TRUE(rig->SentCommands.isEmpty());

    // A client, or a rig of another name, gets nothing written.
    ClientMode = 1;
    rig->Command39_Click();
    EXPECT_TRUE(NarrowOn);
    EXPECT_EQ(rigtest::receivedOn(pty, 0), QByteArray());
    ClientMode = 0;
    rig->Command39_Click();
    EXPECT_EQ(rigtest::receivedOn(pty, 5), QByteArray("NA00;"));
    RigDef.RigName = QStringLiteral("TS-2000");
    rig->Command39_Click();
    EXPECT_TRUE(NarrowOn);
    EXPECT_EQ(rigtest::receivedOn(pty, 0), QByteArray());

    // Switching on speaks under the speech gate, switching off under the
    // voice button only.
    SpeechOn = kTrue;
    rig->Command39_Click();
    EXPECT_EQ(spoken(), QString());
    rig->Command39_Click();
    EXPECT_EQ(spoken(), QStringLiteral("Filter is on"));
}

TEST_F(RigRitFilterTest, ThePracticeNoiseFollowsTheFilter)
{
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true));
    for (const char* name : {"qrn.wav", "qrn1.wav"})
        platform::makeNoiseWav(path(QLatin1String(name)), 50, 39690, 0.25);
    ShuttingDown = kTrue; // the main window without its start-up
    Kestrion* k = ui::form<Kestrion>();
    ShuttingDown = kFalse;
    ASSERT_NE(Module1::LoadSoundBuffer(QStringLiteral("qrn.wav"), 4, 39690), nullptr);
    auto noise = [] { return Module1::SoundBufferSlot(4); };

    // Without practice noise only the flag and the lamp change.
    rig->Command39_Click();
    EXPECT_EQ(noise()->fileName(), QStringLiteral("qrn.wav"));
    EXPECT_FALSE(noise()->isPlaying());
    rig->Command39_Click();

    k->QRN->blockSignals(true); // ticked without starting the practice
    k->QRN->setValue(1);
    k->QRN->blockSignals(false);
    rig->Command39_Click();
    EXPECT_EQ(noise()->fileName(), QStringLiteral("qrn1.wav"));
    EXPECT_EQ(noise()->frequency(), 39690);
    EXPECT_TRUE(noise()->isPlaying());
    // The main window's noise box takes the narrow noise while the lamp
    // shows (the practice it goes on to start finds no message set here).
    const auto failOnDialog = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    k->QRN_Click();
    ui::ScriptedDialogs::onUnexpected() = failOnDialog;
    EXPECT_EQ(noise()->fileName(), QStringLiteral("qrn1.wav"));
    rig->Command39_Click();
    EXPECT_EQ(noise()->fileName(), QStringLiteral("qrn.wav"));
    EXPECT_TRUE(noise()->isPlaying());
    Module1::ClearSoundBuffers();
    platform::AudioDevice::setInstance(nullptr);
}

} // namespace
