// The rig panel's switches of look and sound: the display colour, the large
// display, the panel spectrum, the voice button, audio streaming; the FM
// and CW buttons, the digital-mode window and the Skimmer port switch; the
// menu's window openers, Auto Mode, Show/Hide All and the stay-on-top box.
#include "station/MemForm.h"
#include "rig/window/StreamForm.h"
#include "rig/window/TunerF.h"
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "controls/SelButF.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "modes/ModeWindows.h"
#include "modes/SpecDisplay.h"
#include "platform/Convert.h"
#include "platform/comms/Socket.h"
#include "rig/setup/CmdSetupF.h"
#include "rig/scan/FNForm.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "rig/scan/StreamPlayer.h"
#include "speech/SpeechState.h"
#include "ui/Accessibility.h"
#include "ui/Pause.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <array>

namespace {

// The S button's cycle of display colours (Windows colour values).
constexpr std::array<double, 8> ScreenColours = {16777152, 8421631, 8454016, 12632256, 16777215, 65535, 33023, 1};

// The spectrum window's set-up panel is open from this width on (twips).
constexpr int SpectrumSetupWidth = 6000;
// The window's width without and with the stream player (twips).
constexpr int PlainWidth = 8448;
constexpr int PlayerWidth = 11760;

void hideMirror(RIGform& rig)
{
    if (!rig.Text6->isHidden())
        rig.Text6->hide();
}

} // namespace

void RIGform::connectToggles()
{
    auto item = [this](QAction* a, std::function<void()> f) { connect(a, &QAction::triggered, this, f); };

    rigpanel::onClick(this, Command43, [this] { Command43_Click(); });
    rigpanel::onDown(this, Command43, [this](int b) { Command43_MouseDown(b); });
    rigpanel::onMove(this, Command43, [this] { Command43_MouseMove(); });
    rigpanel::onClick(this, Command44, [this] { Command44_Click(); });
    rigpanel::onDown(this, Command44, [this](int b) { Command44_MouseDown(b); });
    rigpanel::onMove(this, Command44, [this] { Command44_MouseMove(); });
    rigpanel::onUp(this, Command44, [this] { Command44_MouseUp(); });
    rigpanel::onDown(this, Command57, [this](int b) { Command57_MouseDown(b); });
    rigpanel::onMove(this, Command57, [this] { Command57_MouseMove(); });
    rigpanel::onClick(this, Command58, [this] { Command58_Click(); });
    rigpanel::onMove(this, Command58, [this] { Command58_MouseMove(); });
    rigpanel::onClick(this, Command40, [this] { Command40_Click(); });
    rigpanel::onDown(this, Command40, [this](int b) { Command40_MouseDown(b); });
    rigpanel::onMove(this, Command40, [this] { Command40_MouseMove(); });
    rigpanel::onClick(this, Command32, [this] { Command32_Click(); });
    rigpanel::onDown(this, Command32, [this](int b) { Command32_MouseDown(b); });
    rigpanel::onMove(this, Command32, [this] { Command32_MouseMove(); });
    rigpanel::onClick(this, CW, [this] { CW_Click(); });
    rigpanel::onDown(this, CW, [this](int b) { CW_MouseDown(b); });
    rigpanel::onMove(this, CW, [this] { CW_MouseMove(); });
    rigpanel::onClick(this, Command30, [this] { Command30_Click(); });
    rigpanel::onMove(this, Command30, [this] { Command30_MouseMove(); });

    item(DGT, [this] { DGT_Click(); });
    // The item's own check toggle is undone: the click handler toggles.
    item(AMScb, [this] {
        AMScb->setChecked(!AMScb->isChecked());
        AMScb_Click();
    });
    item(antt, [this] { antt_Click(); });
    item(BTS, [this] { BTS_Click(); });
    item(CmdSetup, [this] { CmdSetup_Click(); });
    item(DebugWindow, [this] { DebugWindow_Click(); });
    item(MA, [this] { MA_Click(); });
    item(MME, [this] { MME_Click(); });
    item(Memories, [this] { Memories_Click(); });
    item(StreamA, [this] { StreamA_Click(); });
    item(XT, [this] { XT_Click(); });

    connect(Front, &ui::CheckBox::Click, this, [this] { Front_Click(); });
    new rigpanel::MouseEvents(
        Front, [this](int b, double, double) { Front_MouseDown(b); }, [this](int, double, double) { Front_MouseMove(); },
        nullptr);
    new rigpanel::MouseEvents(Image1, nullptr, [this](int, double, double) { Image1_MouseMove(); }, nullptr);
    new rigpanel::MouseEvents(Label9, nullptr, [this](int, double, double) { Label9_MouseMove(); }, nullptr);
}

// ---- display colour and large display ----

void RIGform::Command43_Click()
{
    if (ScreenColourStep < 0 || ScreenColourStep >= static_cast<int16_t>(ScreenColours.size()))
        return;
    // The chosen colour is shown and kept with the rig keys.
    DisplaySchemeSetting = ScreenColours[static_cast<size_t>(ScreenColourStep)];
    DisplaySchemeActive = DisplaySchemeSetting;
    ScreenColourStep = static_cast<int16_t>((ScreenColourStep + 1) % ScreenColours.size());
    ScreenC(MessageText);
}

void RIGform::Command43_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Change display color")); }

void RIGform::Command43_MouseMove()
{
    rigpanel::tip(Command43, QStringLiteral("Change color of screen"));
    SwitchColor(QString());
    rigpanel::mirror(*this, QStringLiteral("Screen Color"));
}

void RIGform::Command44_Click() { DispLarge(MessageText); }

void RIGform::Command44_MouseDown(int button)
{
    rigpanel::speakName(*this, button, QStringLiteral("Display Large Frequency Display"));
}

void RIGform::Command44_MouseUp()
{
    if (!ClientMode || RemoteServerMode)
        return;
    try {
        if (Winsock2->State() == platform::Socket::Connected)
            Winsock2->SendData(QStringLiteral("//Freq") + FreqDisp->text().trimmed() + QStringLiteral("@@"));
    } catch (const std::exception&) {
        // A link that drops under the report sends nothing.
    }
}

void RIGform::Command44_MouseMove()
{
    SwitchColor(QString());
    rigpanel::tip(Command44, QStringLiteral("Display large freq display"));
}

// ---- panel spectrum ----

void RIGform::Command57_MouseDown(int button)
{
    if (button == 2) {
        SpecDisplay* spectrum = ui::form<SpecDisplay>();
        if (spectrum->isVisible())
            spectrum->setWindowStateValue(0);
        else
            spectrum->Show();
        if (spectrum->Width() < SpectrumSetupWidth)
            spectrum->SS_Click();
        return;
    }
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (PanelSpectrumOn) {
        Picture9->hide();
        PanelSpectrumOn = 0;
        ui::unload<SpecDisplay>();
        if (k && k->SP)
            k->SP->setChecked(false);
        VScroll3->hide();
        rigpanel::light(Command57, false);
        return;
    }
    if (k && k->SP)
        k->SP->setChecked(true);
    PanelSpectrumOn = kTrue;
    SpecDisplay* spectrum = ui::form<SpecDisplay>();
    spectrum->Show();
    spectrum->setWindowStateValue(1);
    Picture9->show();
    VScroll3->show();
    rigpanel::light(Command57, true);
    // The spectrum window needs a moment before it takes its scale.
    QPointer<RIGform> self(this);
    if (ui::secondsSinceMidnight() > 20)
        ui::PauseWithEvents(3);
    if (!self)
        return;
    spectrum = ui::form<SpecDisplay>();
    spectrum->scrdBdiv->setValue(3);
    spectrum->txtFMax->setText(QStringLiteral("1400"));
}

void RIGform::Command57_MouseMove()
{
    rigpanel::tip(Command57, QStringLiteral("Display Spectrum display On/Off.Right click to set the audio device in the "
                                            "Spectrum Setup Screen."));
    rigpanel::mirror(*this, QStringLiteral("Spectrum Display"));
}

// ---- voice ----

void RIGform::Command58_Click()
{
    rigpanel::light(Command58, !rigpanel::isLit(Command58));
    const bool lit = rigpanel::isLit(Command58);
    // Putting the voice out is announced only to a speech user.
    if (!lit && !SpeechOn)
        return;
    if (lit)
        rigpanel::speak(QStringLiteral("Voice ON"));
    else if (rigpanel::isUnlit(Command58))
        rigpanel::speak(QStringLiteral("Voice Off"));
}

void RIGform::Command58_MouseMove()
{
    rigpanel::tip(Command58, QStringLiteral("Announce frequency changes"));
    rigpanel::mirror(*this, QStringLiteral("Announce"));
}

// ---- streaming ----

void RIGform::Command40_Click()
{
    // A client of the own rig server streams nothing itself.
    if (ClientMode && !RemoteServerMode)
        return;
    if (StreamingOn) {
        if (rigpanel::voiceLit(*this))
            rigpanel::speak(QStringLiteral("Streaming set to off"));
        setWidth(PlainWidth);
        StreamingOn = 0;
        Rem1->hide();
        Command45->setCaption(QStringLiteral("Spot"));
        rigstream::player().setUrl(QString());
        if (StreamSavedSlot >= 1 && StreamSavedSlot <= 8)
            xRig_Click(StreamSavedSlot);
        return;
    }
    StreamingOn = kTrue;
    Rem1->show();
    FChange();
    StreamSavedSlot = static_cast<int>(conv::Val(Rport->text()));
    xRig0_Click();
    Command45->setCaption(QStringLiteral("URL"));
    setWidth(PlayerWidth);
    if (rigpanel::voiceLit(*this))
        rigpanel::speak(QStringLiteral("Streaming set to on"));
}

void RIGform::Command40_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Stream")); }

void RIGform::Command40_MouseMove()
{
    rigpanel::tip(Command40, QStringLiteral("Toggle Streaming Audio/Video"));
    SwitchColor(QString());
    rigpanel::mirror(*this, QStringLiteral("Stream"));
}

// ---- FM, CW, Digital, Skim ----

void RIGform::Command32_Click()
{
    // A CW-only function on key 6 goes off before the mode leaves CW.
    if (Mode->text().trimmed() == QLatin1String("CW") && RigDef.Function[6].startsWith(QLatin1String("00A8")) &&
        rigpanel::isLit(Command7))
        SendData(QStringLiteral("XFN6"));
    SetFM();
}

void RIGform::Command32_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("F M")); }
void RIGform::Command32_MouseMove() { hideMirror(*this); }
void RIGform::CW_Click() { SetCW(); }
void RIGform::CW_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("C W")); }

void RIGform::CW_MouseMove()
{
    hideMirror(*this);
    SwitchColor(QString());
}

void RIGform::Command30_Click()
{
    // Lit "ON": the emulated port is silent; unlit "OFF": it works.
    if (EmulatedPortOn) {
        EmulatedPortOn = 0;
        Command30->setCaption(QStringLiteral("ON"));
        rigpanel::light(Command30, true);
    } else {
        Command30->setCaption(QStringLiteral("OFF"));
        rigpanel::light(Command30, false);
        EmulatedPortOn = kTrue;
    }
}

void RIGform::Command30_MouseMove()
{
    rigpanel::tip(Command30, QStringLiteral("Turn output & input to CW Skimmer on/off"));
    rigpanel::mirror(*this, QStringLiteral("Skimmer On/Off"));
}

void RIGform::DGT_Click()
{
    QVKVARIF* digital = ui::form<QVKVARIF>();
    if (ClientMode && Winsock2->State() == platform::Socket::Connected)
        EchoBack1(QStringLiteral("DIGITAL"), QStringLiteral("1"));
    digital->Show();
    digital->setWindowStateValue(0);
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->RTTYP->setChecked(true);
}

// ---- menu items ----

void RIGform::AMScb_Click() { AMScb->setChecked(!AMScb->isChecked()); }

void RIGform::antt_Click()
{
    if (RigCallRecording)
        PanelCalls << QStringLiteral("antt_Click");
    // Each opening is filled afresh for the dial of that moment.
    ui::unload<TunerF>();
    ui::form<TunerF>()->Show();
}

void RIGform::Memories_Click() { ui::form<MemForm>()->Show(); }

void RIGform::StreamA_Click() { ui::form<StreamForm>()->Show(); }

void RIGform::BTS_Click() { ui::form<SelButF>()->Show(); }

void RIGform::CmdSetup_Click()
{
    ui::form<CmdSetupF>()->Show();
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(QStringLiteral("Command Setup"));
}

void RIGform::DebugWindow_Click()
{
    ui::form<DebugFormF>()->Show();
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(QStringLiteral("Debug Window"));
}

void RIGform::MA_Click()
{
    Kestrion* k = ui::form<Kestrion>();
    if (ui::withoutAccessKey(MA->text()) != QLatin1String("Show All")) {
        MA->setText(QStringLiteral("Show All"));
        k->MinAllForms();
    } else {
        MA->setText(QStringLiteral("Hide All"));
        k->MaxAllForms();
    }
}

void RIGform::MME_Click() { ui::form<FNForm>()->Show(); }

void RIGform::XT_Click() { ui::unload<RIGform>(); }

// ---- stay on top, mirror hiding ----

void RIGform::Front_Click()
{
    // Unticking changes nothing until the window is loaded again.
    if (RigWindowActivated && Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void RIGform::Front_MouseDown(int button)
{
    if (button >= 7 || !rigpanel::speechOpen(*this))
        return;
    if (Front->Value() == 1)
        rigpanel::speak(QStringLiteral("Set screen to always on top is on"));
    else if (Front->Value() == 0)
        rigpanel::speak(QStringLiteral("Set screen to always on top is off"));
}

void RIGform::Front_MouseMove() { Front->setToolTip(QStringLiteral("Selet to keep rig in front all of the time")); }

void RIGform::Image1_MouseMove() { Text6->hide(); }
void RIGform::Label9_MouseMove() { hideMirror(*this); }
