// Fitting the rig panel to the loaded rig: the controls its commands
// enable, the slider slots, the "IC" level ranges, the read-back of the
// sliders from the rig and the switch of the slider column's view.
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "ui/Twips.h"
#include "ui/Pause.h"

#include <QTimer>

namespace {

class RigSlideSetupTest : public rigtest::LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        RigDef = RigDefinition{};
        SliderDesc.clear();
        PendingRequestTag.clear();
    }
    // Runs the set-up and read-back; the seconds it waited on the clock.
    double initSlides()
    {
        rig->SentCommands.clear();
        const double start = ui::monotonicSeconds();
        rig->InitSlides();
        return ui::monotonicSeconds() - start;
    }
    // A panel button keeps its own enabled state; other controls Qt's.
    static bool enabled(const QWidget* w)
    {
        const auto* b = qobject_cast<const CandyButton*>(w);
        return b ? b->Enabled() : w->isEnabled();
    }
    static void getAll()
    {
        for (int n = 2; n <= 15; ++n)
            RigDef.GSLIDER[static_cast<size_t>(n)] = QStringLiteral("G%1;").arg(n);
    }
};

TEST_F(RigSlideSetupTest, ReadBackAsksInOrderPerFamilyAndWaitsForEachReply)
{
    // A rig that answers every request at once: the reply parser takes it
    // in on the next turn of events.
    struct Case
    {
        const char* family;
        QStringList requests;
    };
    const QStringList common = {"XGETALPHA", "XGETBRAVO", "XGETCHAR", "XGETNOTCH", "XGSLIDER12",
                                "XGSLIDER13", "XGSLIDER14", "XGSLIDER15", "XGSLIDER16"};
    const QStringList levels = {"XGETMISC", "XGETFILTER", "XGETPOWER", "XGETRF", "XGETAF"};
    const Case cases[] = {{"Kenwood", levels + common}, {"yaesu", levels + common}, {"Icom", levels + common},
                          {"MYICX", levels + common},   {"Ten-Tec", common},        {"YAESU FT", common}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        RigDef = RigDefinition{};
        RigDef.RigType = QLatin1String(c.family);
        getAll();
        // The fake reply parser: on the next turn of events after a request
        // it notes the awaited tag and takes the reply in.
        QStringList tags;
        qsizetype sent = 0;
        QTimer parser;
        parser.setInterval(0);
        QObject::connect(&parser, &QTimer::timeout, [&] {
            if (rig->SentCommands.size() > sent) {
                sent = rig->SentCommands.size();
                tags << PendingRequestTag;
                PendingRequestTag.clear();
            }
        });
        parser.start();
        const double waited = initSlides();
        EXPECT_EQ(rig->SentCommands, c.requests);
        // Each reply ends its wait at once; only the fixed 0.1 s pause stays.
        EXPECT_LT(waited, 0.1 + 0.06 * static_cast<double>(c.requests.size()) + 0.1);
        EXPECT_GE(waited, 0.1);
        EXPECT_FALSE(SliderHold || SlidersFromRig || SlidersInitialising);
        if (c.requests.size() == 14) {
            EXPECT_EQ(tags.mid(0, 5), QStringList({"SL6", "SL4", "SL3", "SL2", "SL1"}));
        }
        EXPECT_EQ(tags.mid(tags.size() - 9), QStringList({"SL11a", "SL3a", "SL1a", "SL5", "XGSLIDER12", "XGSLIDER13",
                                                          "XSLIDER14", "XSLIDER15", "XSLIDER16"}));
    }
}

TEST_F(RigSlideSetupTest, AnUnansweredTagMakesTheFixedWaitsLastAndMidnightSkipsThem)
{
    struct Case
    {
        const char* family;
        QTime at;
        const char* leftover;
        double seconds;
    };
    const Case cases[] = {
        {"Ten-Tec", QTime(12, 0), "", 0.1},      // nothing asked: only the 0.1 s pause
        {"Ten-Tec", QTime(12, 0), "S", 1.9},     // three waits of 0.6 s and the pause
        {"Yaesu", QTime(12, 0), "S", 2.5},       // and the audio gain's wait
        {"Yaesu", QTime(23, 40), "S", 0},        // near midnight nothing waits
        {"Yaesu", QTime(0, 0, 15), "S", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.at.toString().toStdString());
        RigDef.RigType = QLatin1String(c.family);
        clock.set(QDateTime(QDate(2024, 3, 1), c.at));
        PendingRequestTag = QLatin1String(c.leftover);
        EXPECT_NEAR(initSlides(), c.seconds, 0.051);
        EXPECT_TRUE(rig->SentCommands.isEmpty());
        EXPECT_EQ(PendingRequestTag, QLatin1String(c.leftover));
    }
    // Requests still go out near midnight, without waits.
    getAll();
    RigDef.RigType = QStringLiteral("Kenwood");
    EXPECT_EQ(initSlides(), 0);
    EXPECT_EQ(rig->SentCommands.size(), 14);
    EXPECT_EQ(PendingRequestTag, QStringLiteral("XSLIDER16"));
}

TEST_F(RigSlideSetupTest, SlotKeysTakeTheDescriptionsInitialsAndTheirOnOffCommands)
{
    // Entry 0 is the CW tone's: slot i shows entry i - 1.
    SliderDesc = {"Cw tone", "alpha", "N/A", "N/a", "", " lead", "beta"};
    for (int i = 0; i <= 15; ++i)
        RigDef.SONOFF[static_cast<size_t>(i)] = QStringLiteral("ON%1;/OFF%1;").arg(i);
    RigDef.SONOFF[3] = QStringLiteral("X"); // one character: no on/off
    RigDef.SONOFF[9] = QVariant();
    rig->CandyButton1[22]->setColorButtonUp(rigpanel::ole(ButtonOffColor));
    rig->CandyButton1[23]->setColorButtonUp(rigpanel::ole(ButtonOffColor));
    rig->CandyButton1[24]->setColorButtonUp(rigpanel::ole(ButtonOnColor));
    rig->CandyButton1[21]->setCaption(QStringLiteral("Z"));
    initSlides();
    struct Slot
    {
        int i;
        const char* caption;
        bool enabled;
        bool cover;
    };
    const Slot keys[] = {
        {1, "", true, true},   // slot 1 never gets a caption
        {2, "A", true, true},  // "alpha", switched off: covered
        {3, "", false, false}, // "N/A"; a one-character on/off text
        {4, "N", true, false}, // "N/a"; switched on: not covered
        {5, "", true, true},   // an empty entry
        {6, " ", true, true},  // a leading blank is its initial
        {7, "B", true, true},
        {8, "", true, true},   // beyond the list
        {9, "", false, false}, // no on/off text
    };
    for (const Slot& s : keys) {
        SCOPED_TRACE(s.i);
        CandyButton* key = rig->CandyButton1[static_cast<size_t>(20 + s.i)];
        EXPECT_EQ(key->Caption(), QLatin1String(s.caption));
        EXPECT_EQ(key->Enabled(), s.enabled);
        EXPECT_EQ(rig->Picture10[static_cast<size_t>(s.i)]->isHidden(), !s.cover);
        EXPECT_EQ(rig->Picture10[static_cast<size_t>(s.i)]->geometry().top(), ui::toPixels(2160));
    }
    // Slot 0 has no key: its cover shows whenever its on/off text does.
    EXPECT_FALSE(rig->Picture10[0]->isHidden());
}

TEST_F(RigSlideSetupTest, IcRigsGetFullRangesWithoutSendingTheReset)
{
    struct Case
    {
        const char* family;
        bool ranges;
        bool narrowOff;
    };
    const Case cases[] = {{"icom", true, true}, {"IC-7300", true, false}, {"Kenwood", false, false}};
    rig->VScroll4->setMin(60);
    rig->VScroll4->setMax(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        RigDef.RigType = QLatin1String(c.family);
        RigDef.SLIDER[6] = QStringLiteral("AG<VAL>;");
        rig->Command39->setEnabled(true);
        rig->Nar1->show();
        SLD60MDL::Sliders[6].Max = 100;
        SLD60MDL::Sliders[6].Value = 40;
        rig->AFGain->setMin(100);
        rig->AFGain->setMax(0);
        rig->AFGain->setValue(40);
        initSlides();
        EXPECT_EQ(SLD60MDL::Sliders[6].Max, c.ranges ? 255 : 100);
        EXPECT_EQ(SLD60MDL::Sliders[6].Value, c.ranges ? 0 : 40);
        EXPECT_EQ(rig->AFGain->Min(), c.ranges ? 255 : 100);
        EXPECT_EQ(rig->AFGain->Value(), c.ranges ? 0 : 40);
        EXPECT_EQ(rig->VScroll2->Min(), c.ranges ? 255 : rig->VScroll2->Min());
        // The reset reached no rig: only read-back requests went out.
        for (const QString& sent : rig->SentCommands)
            EXPECT_TRUE(sent.startsWith(QLatin1String("XG"))) << sent.toStdString();
        EXPECT_EQ(rig->Command39->Enabled(), !c.narrowOff);
        EXPECT_EQ(rig->Nar1->isHidden(), c.narrowOff);
        // The picture slider of the CW speed follows its bar, upside down.
        EXPECT_EQ(SLD60MDL::Sliders[17].Max, 60);
        EXPECT_EQ(SLD60MDL::Sliders[17].Min, 5);
    }
}

TEST_F(RigSlideSetupTest, EnableEMAndInitSlidesEnableByPresentAndUsableCommands)
{
    // A blank start parks a command: usable no more, still present.
    RigDef.VFOB = QStringLiteral(" ");
    RigDef.GENOFF = QStringLiteral(" AI1;");
    RigDef.User8 = QStringLiteral("NR1;");
    RigDef.Memo6 = QStringLiteral(" x");
    RigDef.Meter[6] = QStringLiteral("RM6;");
    RigDef.AGC[5] = QString();
    RigDef.Function[1] = QStringLiteral("FN1;");
    RigDef.Function[9] = QStringLiteral(" FN9;");
    RigDef.SLIDER[2] = QStringLiteral("S2;");
    RigDef.SLIDER[4] = QStringLiteral(" S4;");
    RigDef.SLIDER[13] = QStringLiteral("S13;");
    RigDef.US7 = QStringLiteral("PS1;AI1;");
    // Plain functions, not member pointers: the sanitizer build miscompiles
    // calls through member-function pointers here.
    using Run = void (*)(RIGform*);
    const Run enableEM = [](RIGform* r) { r->EnableEM(); };
    const Run initSlides = [](RIGform* r) { r->InitSlides(); };
    for (Run run : {enableEM, initSlides}) {
        for (QWidget* w : rig->findChildren<QWidget*>())
            w->setEnabled(true);
        for (CandyButton* b : rig->findChildren<CandyButton*>())
            b->setEnabled(true);
        run(rig);
        EXPECT_TRUE(enabled(rig->VFOB));
        EXPECT_FALSE(enabled(rig->Command15));
        EXPECT_TRUE(enabled(rig->Command42));
        EXPECT_TRUE(enabled(rig->CandyButton1[13]));
        EXPECT_TRUE(enabled(rig->CandyButton1[5])); // only Meter6
        EXPECT_FALSE(enabled(rig->CandyButton1[7]));
        EXPECT_FALSE(enabled(rig->CandyButton1[0]));
        EXPECT_FALSE(enabled(rig->Command35));
        EXPECT_TRUE(enabled(rig->Command2));
        EXPECT_FALSE(enabled(rig->Command3));
        EXPECT_FALSE(enabled(rig->Command21));
        // The crossed pairs: SLIDER2 is picture 11 with bar 2, SLIDER4 picture 1 with bar 3.
        EXPECT_TRUE(enabled(rig->Picture6[11]) && enabled(rig->VScroll1[2]));
        EXPECT_FALSE(enabled(rig->Picture6[1]) || enabled(rig->VScroll1[3]));
        EXPECT_FALSE(enabled(rig->Picture6[6]) || enabled(rig->AFGain));
        // Only the set-up handles sliders 11 to 15: SLIDER14 is empty.
        EXPECT_TRUE(enabled(rig->Picture6[14]));
        EXPECT_EQ(enabled(rig->Picture6[15]), run == enableEM);
    }
    EXPECT_TRUE(lit(rig->Command15)); // started with automatic information
}

TEST_F(RigSlideSetupTest, ShowSlidersSwitchesTheColumnBackAndForth)
{
    // After the load the picture sliders show.
    ASSERT_EQ(ScrollSlidersShown, 0);
    for (int round = 0; round < 2; ++round) {
        rig->ShowSliders();
        const bool bars = round == 0;
        EXPECT_EQ(ScrollSlidersShown != 0, bars);
        for (size_t n : {1u, 3u, 11u, 17u})
            EXPECT_EQ(rig->Picture6[n]->isHidden(), bars) << n;
        for (size_t n : {1u, 2u, 3u, 12u, 16u})
            EXPECT_EQ(rig->VScroll1[n]->isHidden(), !bars) << n;
        for (ui::ScrollBar* b : {rig->VScroll2, rig->VOX, rig->AFGain, rig->KNotch})
            EXPECT_EQ(b->isHidden(), !bars);
    }
}

} // namespace
