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

namespace {

TEST_F(DigitalControlsTest, ReadOutsFollowWhatTheModemReports)
{
    struct SnCase
    {
        double sn;
        const char* shown;
    };
    for (const SnCase& c : {SnCase{12.5, "S/N=12dB"}, SnCase{13.5, "S/N=14dB"}, SnCase{-3.2, "S/N=-3dB"}, SnCase{0, "S/N=0dB"}}) {
        modem->reads[{ModemControl::kSignalToNoise, 0}] = c.sn;
        emit w->MMVARI.statusTick();
        EXPECT_EQ(w->LSN[0]->Caption(), QString::fromLatin1(c.shown)) << c.sn;
    }
    // The sub channel's label is kept current while hidden.
    EXPECT_EQ(w->LSN[1]->Caption(), QStringLiteral("S/N=0dB"));

    emit w->MMVARI.rxCarrierChanged(1, 1520);
    EXPECT_EQ(w->LFQ->Caption(), QStringLiteral("1520Hz"));
    EXPECT_EQ(w->CbRX->Text(), QString());
    emit w->MMVARI.rxCarrierChanged(0, 1500);
    EXPECT_EQ(w->CbRX->Text(), QStringLiteral("1500"));
    emit w->MMVARI.txCarrierChanged(1800);
    EXPECT_EQ(w->CbTX->Text(), QStringLiteral("1800"));

    emit w->MMVARI.speedChanged(0, 75);
    EXPECT_EQ(w->CBSpeed[0]->Text(), QStringLiteral("75"));
    emit w->MMVARI.speedChanged(1, 15.625);
    EXPECT_EQ(w->CBSpeed[1]->Text(), QStringLiteral("15.625"));
    emit w->MMVARI.speedChanged(2, 45.45); // no such channel
    EXPECT_EQ(w->CBSpeed[0]->Text(), QStringLiteral("75"));
    EXPECT_TRUE(modem->written(ModemControl::kChannelSpeed, 0).isEmpty()); // the modem is not told again

    emit w->MMVARI.timingReport(0, 250, 1);
    EXPECT_EQ(w->LTiming[0]->Caption(), QStringLiteral("2.5ms"));
    emit w->MMVARI.timingReport(1, -5, 0);
    EXPECT_EQ(w->LTiming[1]->Caption(), QStringLiteral("-5ppm"));

    emit w->MMVARI.netState(1);
    EXPECT_TRUE(w->BtnNET->isChecked());
}

TEST_F(DigitalControlsTest, AModeReportSelectsTheListAndNamesTheLanguage)
{
    ui::ScriptedDialogs dialogs;
    modem->reads[{ModemControl::kLanguage, 0}] = QStringLiteral("English");
    emit w->MMVARI.modeChanged(0, 2);
    EXPECT_EQ(w->CBMode[0]->Text(), QStringLiteral("MFSK16"));
    EXPECT_EQ(modem->value(ModemControl::kChannelMode, 0).toString(), QStringLiteral("MFSK16"));
    EXPECT_EQ(w->LLang->Caption(), QStringLiteral("English"));

    // A position the list does not have: its message, and the language stays.
    dialogs.answer(ui::vbOK);
    modem->reads[{ModemControl::kLanguage, 0}] = QStringLiteral("Japanese");
    emit w->MMVARI.modeChanged(0, 7);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(w->LLang->Caption(), QStringLiteral("English"));
    emit w->MMVARI.modeChanged(3, 0); // no such channel: nothing
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

} // namespace

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"

namespace {

TEST_F(DigitalControlsTest, ACallPickedFromTheListGoesToTheMainWindowOnItsFirstPage)
{
    auto* main = new Kestrion;
    ui::detail::add(typeid(Kestrion), main);
    OwnCall = QStringLiteral("N0CALL");
    for (const char* call : {"k1abc ", "N0CALL", "W1AW"})
        w->List1->AddItem(QString::fromLatin1(call));

    struct Case
    {
        const char* what;
        int tab;
        int row;
        const char* callSign; // the main window's call afterwards
        int left;             // entries left in the list
    };
    const Case cases[] = {
        {"the own call is never taken", 0, 1, "", 3},
        {"on another page nothing is taken", 2, 0, "", 3},
        {"the pick, upper-cased and trimmed", 0, 0, "K1ABC", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main->SSTab1->setCurrentIndex(c.tab);
        w->List1->setListIndex(c.row);
        w->List1_Click();
        EXPECT_EQ(main->CallSign->text(), QString::fromLatin1(c.callSign));
        EXPECT_EQ(w->List1->ListCount(), c.left);
    }
    EXPECT_EQ(QVKVARIF::LastListCall, QStringLiteral("k1abc ")); // as listed
    EXPECT_EQ(w->List1->List(0), QStringLiteral("N0CALL"));

    // An empty list: nothing.
    w->List1->Clear();
    w->List1_Click();
    EXPECT_EQ(main->CallSign->text(), QStringLiteral("K1ABC"));
}

} // namespace

#include "modes/ModesState.h"
#include "speech/TTSSetup.h"
#include "ui/Pause.h"

namespace {

// A modem that hears a signal at one carrier (S/N `strength` there, 0 elsewhere).
class SignalAt : public ScriptedModem
{
public:
    int at = -1;
    double strength = 16;
    QVariant read(int dispId, int index) override
    {
        if (dispId == ModemControl::kSignalToNoise && index == 0)
            return value(ModemControl::kRxCarrier, 0).toInt() == at ? strength : 0.0;
        return ScriptedModem::read(dispId, index);
    }
};

class DigitalSearch : public qvktest::ProgramFolderTest
{
};

TEST_F(DigitalSearch, StepsToTheNextSignalOrTheLimit)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 12, 19), QTime(12, 0)), 0.01);
    ui::setClock(&clock);
    SignalAt* modem = nullptr;
    ModemControl::setBackendFactory([&modem] {
        auto m = std::make_unique<SignalAt>();
        modem = m.get();
        return m;
    });
    struct Case
    {
        const char* what;
        const char* from;
        bool up;
        int signalAt;
        double strength;
        const char* ends;
        const char* said;
    };
    const Case cases[] = {
        {"down to the bottom limit", "260", false, -1, 16, "250", "Cursor at bottom Limit"},
        {"a jump from above 270", "271", false, -1, 16, "250", "Cursor at bottom Limit"},
        {"the jump end is not read", "1520", false, 1500, 16, "250", "Cursor at bottom Limit"},
        {"a signal one step below the jump", "1520", false, 1499, 16, "1499", "Signal found at 1499"},
        {"S/N 15 is no signal", "1520", false, 1499, 15, "250", "Cursor at bottom Limit"},
        {"up: the jump may end beyond the top", "2740", true, -1, 16, "2760", "Cursor at Top Limit"},
        {"up to a signal", "1400", true, 1450, 16.4, "1450", "Signal found at 1450"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVKVARIF* w = ui::form<QVKVARIF>();
        modem->at = c.signalAt;
        modem->strength = c.strength;
        w->TalkBTN->setChecked(true);
        w->CbRX->setText(QString::fromLatin1(c.from));
        SearchStop = true; // a search clears an old request
        c.up ? w->MoveRgt() : w->MoveLft();
        EXPECT_EQ(w->CbRX->Text(), QString::fromLatin1(c.ends));
        EXPECT_EQ(modem->value(ModemControl::kRxCarrier, 0).toString(), QString::fromLatin1(c.ends));
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QString::fromLatin1(c.said));
        EXPECT_FALSE(SearchStop);
        ui::resetForms();
    }
    ui::setClock(nullptr);
    ModemControl::setBackendFactory(nullptr);
}

} // namespace
