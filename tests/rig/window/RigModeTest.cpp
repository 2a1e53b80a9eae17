// The rig window's modes: the setters, the automatic mode, the change of the
// mode caption, the client's resync, and the band and mode labels of the
// large display.
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Twips.h"

#include <QPlainTextEdit>
#include "rig/scan/SMeter.h"
#include <QProgressBar>

namespace {

class RigModeTest : public rigtest::LoadedRigTest
{
protected:
    // The dial and the band, without the mode the band switch would choose.
    void dial(const char* text, int16_t band)
    {
        rig->FreqDisp->setText(QLatin1String(text));
        rig->BandCode = band;
        rig->SentCommands.clear();
    }
    // The mode buttons that are lit, by caption.
    QStringList litModes()
    {
        QStringList out;
        const std::pair<const char*, CandyButton*> buttons[] = {
            {"CW", rig->CW},   {"FM", rig->Command32},         {"LSB", rig->LSB},
            {"USB", rig->USB}, {"AM", rig->CandyButton1[3]}, {"RTTY", rig->CandyButton1[2]}};
        for (const auto& [name, b] : buttons)
            if (lit(b))
                out << QLatin1String(name);
        return out;
    }
    void allModesUnlit()
    {
        for (CandyButton* b : {rig->CW, rig->Command32, rig->LSB, rig->USB, rig->CandyButton1[3], rig->CandyButton1[2]})
            b->setColorButtonUp(ole(ButtonOffColor));
    }
    void narrowOn()
    {
        NarrowOn = true;
        rig->Nar1->show();
    }
};

TEST_F(RigModeTest, AutomaticModeFollowsTheBandPlanAndTheKeyer)
{
    // The main window's keyer boxes, without its start-up.
    auto* k = new Kestrion;
    ui::detail::add(typeid(Kestrion), k);
    rig->AMScb->setChecked(true);
    struct Case
    {
        int16_t band;
        const char* dial;
        bool keyer;
        const char* digital;
        const char* caption; // nullptr: nothing changes
        const char* command;
    };
    const Case cases[] = {
        {20, "14000.00", false, "", "  CW", "XCWW"},
        {20, "14150.00", false, "", "  CW", "XCWW"},
        {20, "14150.01", false, "", "USB", "XUSB"},
        {20, "13999.99", false, "", "USB", "XUSB"},
        {20, "14080.00", true, "RY", "LSB", "XLSB"},
        {20, "14250.00", true, "RY", "LSB", "XLSB"},
        {20, "14070.00", true, "PSK", "USB", "XUSB"},
        {20, "14250.00", true, "PSK", "USB", "XUSB"},
        {20, "14080.00", true, "ry", "  CW", "XCWW"},
        {40, "7030.00", true, "", "LSB", "XLSB"},
        {40, "7030.00", false, "", "  CW", "XCWW"},
        {40, "7125.00", false, "", "  CW", "XCWW"},
        {40, "7125.01", false, "", "LSB", "XLSB"},
        {40, "7200.00", false, "", "LSB", "XLSB"},
        {30, "10120.00", true, "RY", "  CW", "XCWW"},
        {60, "5332.00", false, "", "USB", "XUSB"},
        {2, "144200.00", false, "", "FM", "XFMW"},
        {220, "222100.00", false, "", nullptr, nullptr},
        {440, "432100.00", false, "", nullptr, nullptr},
        {35, "903100.00", false, "", nullptr, nullptr},
        {23, "1296100.00", false, "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dial);
        rig->Mode->setCaption(QStringLiteral("RTTY"));
        k->RttyKeyer->setValue(c.keyer ? 1 : 0);
        k->DigiMode->setText(QLatin1String(c.digital));
        dial(c.dial, c.band);
        rig->SetMode();
        EXPECT_EQ(rig->Mode->text(), c.caption ? QLatin1String(c.caption) : QLatin1String("RTTY"));
        EXPECT_EQ(rig->SentCommands, c.command ? QStringList{QLatin1String(c.command)} : QStringList());
    }

    // A dial box that is no number reads as 0: outside every CW segment.
    k->RttyKeyer->setValue(0);
    for (const auto& [band, caption] : {std::pair<int16_t, const char*>{20, "USB"}, {40, "LSB"}}) {
        rig->FreqDisp->setText(QStringLiteral("abc"));
        rig->BandCode = band;
        rig->SentCommands.clear();
        rig->SetMode();
        EXPECT_EQ(rig->Mode->text(), QLatin1String(caption));
    }

    // "Auto Mode" unticked: nothing at all.
    rig->AMScb->setChecked(false);
    dial("14010.00", 20);
    rig->SetMode();
    EXPECT_EQ(rig->Mode->text(), QStringLiteral("LSB"));
    EXPECT_TRUE(rig->SentCommands.isEmpty());
}

TEST_F(RigModeTest, AutomaticModeKeepsTheNarrowFilterOnlyForCw)
{
    rig->AMScb->setChecked(true);
    narrowOn();
    dial("14010.00", 20);
    rig->SetMode();
    EXPECT_EQ(rig->SentCommands, QStringList{"XCWN"});
    EXPECT_TRUE(NarrowOn);
    EXPECT_FALSE(rig->Nar1->isHidden());
    dial("14200.00", 20);
    rig->SetMode();
    EXPECT_EQ(rig->SentCommands, QStringList{"XUSB"});
    EXPECT_FALSE(NarrowOn);
    EXPECT_TRUE(rig->Nar1->isHidden());
}

TEST_F(RigModeTest, SettersSendTheirCommandLightTheirButtonAndRuleTheNarrowFilter)
{
    struct Case
    {
        void (*setter)(RIGform&);
        const char* caption;
        const char* button;
        const char* command; // with the narrow filter on before
        bool keepsNarrow;
        bool checksVfo;
    };
    const Case cases[] = {
        {[](RIGform& r) { r.SetCW(); }, "  CW", "CW", "XCWN", true, true},
        {[](RIGform& r) { r.SetLower(); }, "LSB", "LSB", "XLSB", false, true},
        {[](RIGform& r) { r.SetUpper(); }, "USB", "USB", "XUSB", false, true},
        {[](RIGform& r) { r.SetAM(); }, "  AM", "AM", "XAM", false, false},
        {[](RIGform& r) { r.SetFM(); }, "  FM", "FM", "XFMW", false, false},
        {[](RIGform& r) { r.SetRTTY(); }, "RTTY", "RTTY", "XRTTY", false, false},
    };
    dial("14010.00", 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The caption shown already: the buttons are still coloured and the
        // command still goes out.
        rig->Mode->setCaption(QLatin1String(c.caption));
        allModesUnlit();
        narrowOn();
        // A VFO box the dial cannot be worked out of: the check tells.
        rig->VFO->setText(QStringLiteral("1e300"));
        rig->SentCommands.clear();
        ui::ScriptedDialogs dialogs;
        if (c.checksVfo)
            dialogs.answer(ui::vbOK);
        c.setter(*rig);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(dialogs.prompts(), c.checksVfo ? QStringList{"Overflow"} : QStringList());
        EXPECT_EQ(rig->Mode->text(), QLatin1String(c.caption));
        EXPECT_EQ(litModes(), QStringList{QLatin1String(c.button)});
        EXPECT_EQ(rig->SentCommands, QStringList{QLatin1String(c.command)});
        EXPECT_EQ(NarrowOn, c.keepsNarrow);
        EXPECT_EQ(rig->Nar1->isHidden(), !c.keepsNarrow);
    }
    // With the filter off again CW goes wide.
    rig->VFO->setText(QStringLiteral("5490"));
    rig->SentCommands.clear();
    rig->SetCW();
    EXPECT_EQ(rig->SentCommands, QStringList{"XCWW"});
}

TEST_F(RigModeTest, ModeChangeRemembersSpeaksOffsetsAndLights)
{
    rig->Command58->setColorButtonUp(ole(ButtonOnColor)); // the voice button
    rig->BandCode = 20;
    allModesUnlit();
    // The reply parser's caption, blank included.
    rig->Mode->setCaption(QStringLiteral(" USB"));
    EXPECT_EQ(BandModeMemory[4], QStringLiteral(" USB"));
    EXPECT_EQ(spoken(), QStringLiteral("Mode is set to USB"));
    EXPECT_EQ(litModes(), QStringList{"USB"});
    EXPECT_EQ(rig->Text2->text(), QStringLiteral("0"));

    // An empty caption: stored and spoken, no button changes.
    rig->Mode->setCaption(QString());
    EXPECT_EQ(BandModeMemory[4], QString());
    EXPECT_EQ(spoken(), QStringLiteral("Mode is set to "));
    EXPECT_EQ(litModes(), QStringList{"USB"});

    // 23 cm has no memory slot; everything else still follows.
    const auto before = BandModeMemory;
    rig->BandCode = 23;
    rig->Mode->setCaption(QStringLiteral("  CW"));
    EXPECT_EQ(BandModeMemory, before);
    EXPECT_EQ(litModes(), QStringList{"CW"});

    // The voice button unlit: nothing is spoken, whatever SpeechOn says.
    rig->Command58->setColorButtonUp(ole(ButtonOffColor));
    SpeechOn = kTrue;
    ui::form<TTSSetup>()->SPKBX->setText(QString());
    rig->Mode->setCaption(QStringLiteral("LSB"));
    EXPECT_EQ(spoken(), QString());
}

TEST_F(RigModeTest, ModeChangeSetsTheTs520OffsetByTheCaption)
{
    struct Case
    {
        const char* rigName;
        const char* caption;
        const char* offset;
    };
    const Case cases[] = {{"TS-520", "LSB", "1.5"},  {"TS-520", "USB", "-1.5"}, {"TS-520", "  CW", "0"},
                          {"TS-520", "  AM", "9"},   {"FT-1000", "LSB", "0"},   {"FT-1000", "  AM", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rigName) + c.caption);
        RigDef.RigName = QLatin1String(c.rigName);
        rig->Mode->setCaption(QStringLiteral("RTTY"));
        rig->Text2->setText(QStringLiteral("9"));
        rig->Mode->setCaption(QLatin1String(c.caption));
        EXPECT_EQ(rig->Text2->text(), QLatin1String(c.offset));
    }
}

TEST_F(RigModeTest, ASwitchedOffPanelOnlyHidesTheHint)
{
    rig->BandCode = 20;
    BandModeMemory[4] = QStringLiteral("LSB");
    allModesUnlit();
    rig->Text6->show();
    rig->Text2->setText(QStringLiteral("9"));
    DisplaySchemeActive = 0;
    rig->Mode->setCaption(QStringLiteral("USB"));
    EXPECT_TRUE(rig->Text6->isHidden());
    EXPECT_EQ(BandModeMemory[4], QStringLiteral("LSB"));
    EXPECT_TRUE(litModes().isEmpty());
    EXPECT_EQ(rig->Text2->text(), QStringLiteral("9"));
}

TEST_F(RigModeTest, ClientResyncLightsTheModeAndRerunsTheBandState)
{
    struct Case
    {
        const char* caption;
        QStringList lit;
    };
    const Case cases[] = {{"  CW", {"CW"}}, {"RTTY", {"RTTY"}}, {"", {"USB"}}};
    DisplaySchemeActive = 0; // the caption alone, without its change handler
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        allModesUnlit();
        rig->USB->setColorButtonUp(ole(ButtonOnColor));
        rig->Mode->setCaption(QLatin1String(c.caption));
        rig->BandCode = 40;
        SliderHold = true;
        rig->FromF->setText(QString());
        rig->SentCommands.clear();
        rig->MoreJunk();
        EXPECT_EQ(litModes(), c.lit);
        EXPECT_FALSE(SliderHold);
        EXPECT_EQ(rig->FromF->text(), QStringLiteral(" 7000"));
        EXPECT_TRUE(rig->SentCommands.isEmpty());
    }
}

TEST_F(RigModeTest, LargeDisplayLabelsHighlightAndShowTheirHint)
{
    // Closed large display: no colour changes, no hint.
    rig->Red20_MouseMove();
    EXPECT_EQ(rigpanel::backColor(rig->Red20), 0x0000FFu);
    EXPECT_TRUE(rig->Text6->isHidden());

    rig->DispLarge(QStringLiteral(" "));
    ASSERT_TRUE(ui::form<LDisplay>()->isVisible());
    // Each step hovers over a label; the label hovered before gets its
    // resting colour back.
    struct Step
    {
        void (*hover)(RIGform&);
        ui::Label* (*label)(RIGform&);
        const char* hint;
        uint32_t previousColour;
    };
    const uint32_t green = static_cast<uint32_t>(ButtonOnColor);
    const Step steps[] = {
        {[](RIGform& r) { r.Red20_MouseMove(); }, [](RIGform& r) { return r.Red20; }, "20 Meters", 0},
        {[](RIGform& r) { r.Red10_MouseMove(); }, [](RIGform& r) { return r.Red10; }, "10 Meters", 0x0000FF},
        {[](RIGform& r) { r.Red15_MouseMove(); }, [](RIGform& r) { return r.Red15; }, "15 Meters", 0x00FFFF},
        {[](RIGform& r) { r.LabelSix_MouseMove(); }, [](RIGform& r) { return r.LabelSix; }, "6 Meters", 0x0000FF},
        {[](RIGform& r) { r.LabelTwo_MouseMove(); }, [](RIGform& r) { return r.LabelTwo; }, "2 Meters", 0xFFFF00},
        {[](RIGform& r) { r.Label20_MouseMove(); }, [](RIGform& r) { return r.Label20; }, "35 Cmeters", 0xFFFF00},
        {[](RIGform& r) { r.GreenUSB_MouseMove(); }, [](RIGform& r) { return r.GreenUSB; }, "USB", 0xFFFF00},
        {[](RIGform& r) { r.GreenLSB_MouseMove(); }, [](RIGform& r) { return r.GreenLSB; }, "LSB", green},
    };
    ui::Label* previous = nullptr;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hint);
        s.hover(*rig);
        EXPECT_EQ(rigpanel::backColor(s.label(*rig)), 0xFFFFFFu);
        if (previous) {
            EXPECT_EQ(rigpanel::backColor(previous), s.previousColour);
        }
        EXPECT_EQ(rig->Text6->toPlainText(), QLatin1String(s.hint));
        EXPECT_FALSE(rig->Text6->isHidden());
        EXPECT_EQ(rig->Text6->pos(), rig->Gauge1->pos());
        previous = s.label(*rig);
    }
}

TEST_F(RigModeTest, LabelPressesSpeakOnlyWithSpeechAndClicksSwitch)
{
    rig->Red80_MouseDown(1);
    rig->GreenAM_MouseDown(1);
    EXPECT_EQ(spoken(), QString());
    SpeechOn = kTrue;
    rig->Red160_MouseDown(2);
    EXPECT_EQ(spoken(), QStringLiteral("Band = 160"));
    rig->GreenAM_MouseDown(4);
    EXPECT_EQ(spoken(), QStringLiteral(" A M "));
    rig->GreenRtty_MouseDown(7); // all three buttons: nothing
    EXPECT_EQ(spoken(), QStringLiteral(" A M "));

    rig->Red15_Click();
    EXPECT_EQ(rig->BandCode, 15);
    EXPECT_EQ(CurBand, QStringLiteral("15"));
    rig->Label20_Click();
    EXPECT_EQ(rig->BandCode, 35);

    // Only the 12 m label moves the dial marker home first.
    rig->Label5->move(ui::toPixels(3000), rig->Label5->y());
    rig->twelve_Click();
    EXPECT_EQ(rig->BandCode, 12);
    EXPECT_EQ(ui::toTwips(rig->Label5->x()), 3000);
    rig->LabelTwelve_Click();
    EXPECT_EQ(ui::toTwips(rig->Label5->x()), 7800);

    DisplayPrompts = 1;
    rig->Label8_MouseMove();
    DisplayPrompts = 0;
    rig->Label8_MouseMove();
    EXPECT_EQ(rig->Label8->toolTip(), QStringLiteral("Set com port by clicking on the number"));
}

TEST_F(RigModeTest, ModeLabelsFollowTheirOwnNarrowFilterRules)
{
    dial("14010.00", 20);
    narrowOn();
    rig->GreenLSB_Click();
    rig->GreenCW_Click();
    EXPECT_EQ(rig->SentCommands, (QStringList{"XLSB", "XCWN"}));
    EXPECT_TRUE(NarrowOn);
    EXPECT_FALSE(rig->Nar1->isHidden());
    rig->GreenUSB_Click();
    rig->GreenCW_Click();
    EXPECT_EQ(rig->SentCommands, (QStringList{"XLSB", "XCWN", "XUSB", "XCWW"}));
    EXPECT_FALSE(NarrowOn);

    narrowOn();
    rig->SentCommands.clear();
    rig->GreenFM_Click();
    EXPECT_EQ(rig->SentCommands, QStringList{"XFMW"});
    EXPECT_TRUE(rig->Nar1->isHidden());
    EXPECT_EQ(rig->Mode->text(), QStringLiteral("  FM"));
    // The buttons follow the caption through its change handler.
    EXPECT_EQ(litModes(), QStringList{"FM"});
}

} // namespace
