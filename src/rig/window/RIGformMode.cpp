// The rig window's modes: the six setters, the automatic mode, what every
// change of the mode caption sets off, the client's resync, and the
// coloured band and mode labels that stand in for the panel's buttons while
// the large display is open.
#include "rig/window/RIGform.h"
#include "rig/cat/RigReplies.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/cat/BandPlan.h"
#include "rig/cat/RigState.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RigPanel.h"
#include "station/NetworkState.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QPlainTextEdit>
#include <functional>

namespace {

using bandplan::RigMode;

void showError(const std::exception& e)
{
    if (!ShowErrorDetails)
        return;
    const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
    ui::msgBox(r ? r->description() : QString::fromLocal8Bit(e.what()));
}

CandyButton* modeButton(const RIGform& r, RigMode m)
{
    switch (m) {
    case RigMode::CW: return r.CW;
    case RigMode::FM: return r.Command32;
    case RigMode::LSB: return r.LSB;
    case RigMode::USB: return r.USB;
    case RigMode::AM: return r.CandyButton1[3];
    // The RTTY button is the panel's digital mode: its rig's FSK, or its
    // data mode where that is what it sets.
    case RigMode::RTTY:
    case RigMode::Data: return r.CandyButton1[2];
    }
    return nullptr;
}

// Lights the mode's button and puts the other five out.
void lightModeButtons(const RIGform& r, RigMode lit)
{
    const RigMode shown = lit == RigMode::Data ? RigMode::RTTY : lit;
    for (RigMode m : {RigMode::CW, RigMode::FM, RigMode::LSB, RigMode::USB, RigMode::AM, RigMode::RTTY})
        rigpanel::light(modeButton(r, m), m == shown);
}

// Who puts the rig into a mode: a setter, a label of the large display or
// the automatic mode. They differ in the narrow filter, the caption, the
// buttons and the check of the VFO box.
enum class ModeSource { Setter, LargeLabel, Automatic };

QString captionOf(RigMode m, ModeSource source)
{
    switch (m) {
    case RigMode::CW: return QStringLiteral("  CW");
    case RigMode::LSB: return QStringLiteral("LSB");
    case RigMode::USB: return QStringLiteral("USB");
    case RigMode::AM: return QStringLiteral("  AM");
    case RigMode::RTTY: return QStringLiteral("RTTY");
    case RigMode::Data: return QStringLiteral("DATA");
    case RigMode::FM: return source == ModeSource::Automatic ? QStringLiteral("FM") : QStringLiteral("  FM");
    }
    return QString();
}

QString commandOf(RigMode m)
{
    switch (m) {
    case RigMode::CW: return NarrowOn ? QStringLiteral("XCWN") : QStringLiteral("XCWW");
    case RigMode::LSB: return QStringLiteral("XLSB");
    case RigMode::USB: return QStringLiteral("XUSB");
    case RigMode::AM: return QStringLiteral("XAM");
    case RigMode::RTTY: return QStringLiteral("XRTTY");
    // The rig's data mode on USB where its RTTY button sets one, else USB.
    case RigMode::Data:
        return RigReplies::rttyButtonIsData(RigDef.RigType, RigDef.RTTY) ? QStringLiteral("XRTTY") : QStringLiteral("XUSB");
    case RigMode::FM: return QStringLiteral("XFMW");
    }
    return QString();
}

// Puts the rig into a mode: narrow filter, caption (whose change handler
// follows at once), buttons, VFO box check, mode command. A setter in CW
// passes over a failing step; the others stop at it and tell the operator.
void runMode(RIGform& r, RigMode m, ModeSource source)
{
    // CW keeps the narrow filter; so does the LSB label of the large display.
    const bool clearsNarrow = m != RigMode::CW && !(source == ModeSource::LargeLabel && m == RigMode::LSB);
    const bool recalculates =
        source == ModeSource::Automatic || m == RigMode::CW || m == RigMode::LSB || m == RigMode::USB;
    const bool skipsFailures = source == ModeSource::Setter && m == RigMode::CW;
    const auto step = [skipsFailures](const std::function<void()>& run) {
        if (!skipsFailures) {
            run();
            return;
        }
        try {
            run();
        } catch (const std::exception&) {
        }
    };
    try {
        if (clearsNarrow)
            step([&r] {
                NarrowOn = false;
                r.Nar1->hide();
            });
        step([&r, m, source] { r.Mode->setCaption(captionOf(m, source)); });
        if (source == ModeSource::Setter)
            step([&r, m] { lightModeButtons(r, m); });
        if (recalculates)
            step([&r] { r.Calculate(QString()); });
        step([&r, m] { r.SendData(commandOf(m)); });
    } catch (const std::exception& e) {
        if (source != ModeSource::LargeLabel)
            showError(e);
    }
}

} // namespace

// ---- setters and the automatic mode ----

void RIGform::SetCW() { runMode(*this, RigMode::CW, ModeSource::Setter); }
void RIGform::SetLower() { runMode(*this, RigMode::LSB, ModeSource::Setter); }
void RIGform::SetUpper() { runMode(*this, RigMode::USB, ModeSource::Setter); }
void RIGform::SetAM() { runMode(*this, RigMode::AM, ModeSource::Setter); }
void RIGform::SetFM() { runMode(*this, RigMode::FM, ModeSource::Setter); }
void RIGform::SetRTTY() { runMode(*this, RigMode::RTTY, ModeSource::Setter); }

void RIGform::SetMode()
{
    if (!AMScb->isChecked())
        return;
    try {
        // The keyer's route and the digital mode are the main window's.
        Kestrion* k = ui::ifLoaded<Kestrion>();
        const bool keyer = k && k->RttyKeyer->Value() == 1;
        const QString digital = k ? k->DigiMode->text() : QString();
        const auto mode = bandplan::autoMode(BandCode, conv::Val(FreqDisp->text()), keyer, digital);
        if (mode)
            runMode(*this, *mode, ModeSource::Automatic);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void RIGform::SpotMode(const QString& comment)
{
    try {
        const double f = conv::Val(FreqDisp->text());
        auto mode = bandplan::modeOfSpot(comment, f);
        if (!mode) {
            Kestrion* k = ui::ifLoaded<Kestrion>();
            const bool keyer = k && k->RttyKeyer->Value() == 1;
            mode = bandplan::autoMode(bandplan::codeOf(f), f, keyer, k ? k->DigiMode->text() : QString());
        }
        if (mode && bandplan::modeOfCaption(Mode->Caption()) != mode)
            runMode(*this, *mode, ModeSource::Setter);
    } catch (const std::exception& e) {
        showError(e);
    }
}

// ---- the mode caption ----

void RIGform::Mode_Change()
{
    // Programs following the rig through the DDE rig service hear of the
    // change, unless one of them made it.
    if (AdviseActive && !SetByDde)
        if (Kestrion* k = ui::ifLoaded<Kestrion>())
            k->SendModeAdvise();
    if (Module::IsFormVisible<LDisplay>())
        ui::form<LDisplay>()->Text1->setText(Mode->text());
    // A panel switched off follows nothing.
    if (DisplaySchemeActive == 0) {
        Text6->hide();
        return;
    }
    const QString caption = Mode->text();
    ModeCH();
    if (rigpanel::voiceLit(*this))
        rigpanel::speak(QStringLiteral("Mode is set to ") + caption.trimmed());
    if (RigDef.RigName != QLatin1String("TS-520"))
        Text2->setText(QStringLiteral("0"));
    else if (const auto offset = bandplan::ts520Offset(caption))
        Text2->setText(*offset);
    // (The large display mirrors the caption once its window arrives.)
    if (const auto mode = bandplan::modeOfCaption(caption))
        lightModeButtons(*this, *mode);
}

void RIGform::ModeCH()
{
    try {
        if (const int slot = bandplan::memorySlot(BandCode))
            BandModeMemory[static_cast<size_t>(slot)] = Mode->text();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void RIGform::MoreJunk()
{
    if (const auto mode = bandplan::modeOfCaption(Mode->text()))
        lightModeButtons(*this, *mode);
    SliderHold = false;
    SetLimits(QString());
    SetPriv(QString());
}

// ---- the labels of the large display ----

namespace {
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Yellow = 0x00FFFF;
constexpr uint32_t Cyan = 0xFFFF00;
constexpr uint32_t Violet = 0xFF80FF;
constexpr uint32_t White = 0xFFFFFF;

// Whitens a hovered label and shows its hint over the meter, after every
// label has its resting colour again; nothing while the large display is
// closed.
void hover(RIGform& r, ui::Label* label, const QString& hint)
{
    r.SwitchColor(QString());
    if (!Module::IsFormVisible<LDisplay>())
        return;
    rigpanel::setBackColor(label, White);
    rigpanel::mirror(r, hint);
}
} // namespace

void RIGform::SwitchColor(const QString& text)
{
    (void)text;
    if (!Module::IsFormVisible<LDisplay>())
        return;
    try {
        // In this order; the mode labels rest at the lamp colour.
        const uint32_t lit = static_cast<uint32_t>(static_cast<int64_t>(ButtonOnColor));
        const std::pair<ui::Label*, uint32_t> resting[] = {
            {Label18, Cyan},      {Label19, Cyan},        {Label20, Cyan},       {LabelTwo, Cyan},
            {LabelSix, Cyan},     {LabelTwelve, Yellow},  {LabelSeventeen, Yellow}, {LabelThirty, Yellow},
            {LabelSixty, Yellow}, {VioletUp, Violet},     {VioletRight, Violet}, {BlueLeft, Cyan},
            {BlueRight, Cyan},    {Red10, Yellow},        {Red15, Red},          {Red20, Red},
            {Red40, Red},         {Red80, Red},           {Red160, Red},         {GreenUSB, lit},
            {GreenCW, lit},       {GreenAM, lit},         {GreenRtty, lit},      {GreenFM, lit},
            {GreenLSB, lit},      {YellowGen, Yellow},
        };
        for (const auto& [label, colour] : resting)
            if (rigpanel::backColor(label) != colour)
                rigpanel::setBackColor(label, colour);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void RIGform::Red160_Click() { setband160(); }
void RIGform::Red80_Click() { setband80(); }
void RIGform::Red40_Click() { SetBand40(); }
void RIGform::Red20_Click() { SetBand20(); }
void RIGform::Red15_Click() { SetBand15(); }
void RIGform::Red10_Click() { setband10(); }
void RIGform::Red160_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Band = 160")); }
void RIGform::Red80_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Band = 80")); }
void RIGform::Red40_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Band = 40")); }
void RIGform::Red20_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Band = 20")); }
void RIGform::Red15_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Band = 15")); }
void RIGform::Red10_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Band = 10")); }
void RIGform::Red160_MouseMove() { hover(*this, Red160, QStringLiteral("160 Meters")); }
void RIGform::Red80_MouseMove() { hover(*this, Red80, QStringLiteral("80 Meters")); }
void RIGform::Red40_MouseMove() { hover(*this, Red40, QStringLiteral("40 Meters")); }
void RIGform::Red20_MouseMove() { hover(*this, Red20, QStringLiteral("20 Meters")); }
void RIGform::Red15_MouseMove() { hover(*this, Red15, QStringLiteral("15 Meters")); }
void RIGform::Red10_MouseMove() { hover(*this, Red10, QStringLiteral("10 Meters")); }

void RIGform::seventeen_Click() { setband17(); }
void RIGform::Thirty_Click() { setband30(); }
void RIGform::Sixty_Click() { setband60(); }
void RIGform::twelve_Click() { setband12(); }
void RIGform::six_Click() { setband6(); }
void RIGform::two_Click() { setband2(); }

void RIGform::LabelSixty_Click() { setband60(); }
void RIGform::LabelThirty_Click() { setband30(); }
void RIGform::LabelSeventeen_Click() { setband17(); }
void RIGform::LabelTwelve_Click()
{
    // The 12 m switch leaves the dial marker where it is; this label moves
    // it home first, as the other HF switches do.
    Label5->move(ui::toPixels(7800), Label5->y());
    setband12();
}
void RIGform::LabelSix_Click() { setband6(); }
void RIGform::LabelTwo_Click() { setband2(); }
void RIGform::Label18_Click() { setband220(); }
void RIGform::Label19_Click() { setband440(); }
void RIGform::Label20_Click() { setband35(); }
void RIGform::LabelSixty_MouseMove() { hover(*this, LabelSixty, QStringLiteral("60 Meters")); }
void RIGform::LabelThirty_MouseMove() { hover(*this, LabelThirty, QStringLiteral("30 Meters")); }
void RIGform::LabelSeventeen_MouseMove() { hover(*this, LabelSeventeen, QStringLiteral("17 Meters")); }
void RIGform::LabelTwelve_MouseMove() { hover(*this, LabelTwelve, QStringLiteral("12 Meters")); }
void RIGform::LabelSix_MouseMove() { hover(*this, LabelSix, QStringLiteral("6 Meters")); }
void RIGform::LabelTwo_MouseMove() { hover(*this, LabelTwo, QStringLiteral("2 Meters")); }
void RIGform::Label18_MouseMove() { hover(*this, Label18, QStringLiteral("220 Meters")); }
void RIGform::Label19_MouseMove() { hover(*this, Label19, QStringLiteral("440 Meters")); }
void RIGform::Label20_MouseMove() { hover(*this, Label20, QStringLiteral("35 Cmeters")); }
void RIGform::Label8_MouseMove() { rigpanel::tip(Label8, QStringLiteral("Set com port by clicking on the number")); }

void RIGform::GreenUSB_Click() { runMode(*this, RigMode::USB, ModeSource::LargeLabel); }
void RIGform::GreenLSB_Click() { runMode(*this, RigMode::LSB, ModeSource::LargeLabel); }
void RIGform::GreenCW_Click() { runMode(*this, RigMode::CW, ModeSource::LargeLabel); }
void RIGform::GreenFM_Click() { runMode(*this, RigMode::FM, ModeSource::LargeLabel); }
void RIGform::GreenAM_Click() { runMode(*this, RigMode::AM, ModeSource::LargeLabel); }
void RIGform::GreenRtty_Click() { runMode(*this, RigMode::RTTY, ModeSource::LargeLabel); }
void RIGform::GreenUSB_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral(" U S B ")); }
void RIGform::GreenLSB_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral(" L S B ")); }
void RIGform::GreenCW_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral(" C W ")); }
void RIGform::GreenFM_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral(" F M ")); }
void RIGform::GreenAM_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral(" A M ")); }
void RIGform::GreenRtty_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral(" R T T Y ")); }
void RIGform::GreenUSB_MouseMove() { hover(*this, GreenUSB, QStringLiteral("USB")); }
void RIGform::GreenLSB_MouseMove() { hover(*this, GreenLSB, QStringLiteral("LSB")); }
void RIGform::GreenCW_MouseMove() { hover(*this, GreenCW, QStringLiteral("CW")); }
void RIGform::GreenFM_MouseMove() { hover(*this, GreenFM, QStringLiteral("FM")); }
void RIGform::GreenAM_MouseMove() { hover(*this, GreenAM, QStringLiteral("AM")); }
void RIGform::GreenRtty_MouseMove() { hover(*this, GreenRtty, QStringLiteral("RTTY")); }

void RIGform::connectModes()
{
    connect(Mode, &ui::Label::Change, this, [this] { Mode_Change(); });
    using Action = std::function<void()>;
    using Press = std::function<void(int)>;
    // A label's click is a left press and release on it.
    const auto wire = [](ui::Label* label, Action click, Press press, Action move) {
        new rigpanel::MouseEvents(
            label,
            [press](int b, double, double) {
                if (press)
                    press(b);
            },
            [move](int, double, double) {
                if (move)
                    move();
            },
            [click](int b, double, double) {
                if (click && b == 1)
                    click();
            });
    };
    // clang-format off
    wire(Red160, [this] { Red160_Click(); }, [this](int b) { Red160_MouseDown(b); }, [this] { Red160_MouseMove(); });
    wire(Red80, [this] { Red80_Click(); }, [this](int b) { Red80_MouseDown(b); }, [this] { Red80_MouseMove(); });
    wire(Red40, [this] { Red40_Click(); }, [this](int b) { Red40_MouseDown(b); }, [this] { Red40_MouseMove(); });
    wire(Red20, [this] { Red20_Click(); }, [this](int b) { Red20_MouseDown(b); }, [this] { Red20_MouseMove(); });
    wire(Red15, [this] { Red15_Click(); }, [this](int b) { Red15_MouseDown(b); }, [this] { Red15_MouseMove(); });
    wire(Red10, [this] { Red10_Click(); }, [this](int b) { Red10_MouseDown(b); }, [this] { Red10_MouseMove(); });
    wire(LabelSixty, [this] { LabelSixty_Click(); }, nullptr, [this] { LabelSixty_MouseMove(); });
    wire(LabelThirty, [this] { LabelThirty_Click(); }, nullptr, [this] { LabelThirty_MouseMove(); });
    wire(LabelSeventeen, [this] { LabelSeventeen_Click(); }, nullptr, [this] { LabelSeventeen_MouseMove(); });
    wire(LabelTwelve, [this] { LabelTwelve_Click(); }, nullptr, [this] { LabelTwelve_MouseMove(); });
    wire(LabelSix, [this] { LabelSix_Click(); }, nullptr, [this] { LabelSix_MouseMove(); });
    wire(LabelTwo, [this] { LabelTwo_Click(); }, nullptr, [this] { LabelTwo_MouseMove(); });
    wire(Label18, [this] { Label18_Click(); }, nullptr, [this] { Label18_MouseMove(); });
    wire(Label19, [this] { Label19_Click(); }, nullptr, [this] { Label19_MouseMove(); });
    wire(Label20, [this] { Label20_Click(); }, nullptr, [this] { Label20_MouseMove(); });
    wire(Label8, nullptr, nullptr, [this] { Label8_MouseMove(); });
    wire(GreenUSB, [this] { GreenUSB_Click(); }, [this](int b) { GreenUSB_MouseDown(b); }, [this] { GreenUSB_MouseMove(); });
    wire(GreenLSB, [this] { GreenLSB_Click(); }, [this](int b) { GreenLSB_MouseDown(b); }, [this] { GreenLSB_MouseMove(); });
    wire(GreenCW, [this] { GreenCW_Click(); }, [this](int b) { GreenCW_MouseDown(b); }, [this] { GreenCW_MouseMove(); });
    wire(GreenFM, [this] { GreenFM_Click(); }, [this](int b) { GreenFM_MouseDown(b); }, [this] { GreenFM_MouseMove(); });
    wire(GreenAM, [this] { GreenAM_Click(); }, [this](int b) { GreenAM_MouseDown(b); }, [this] { GreenAM_MouseMove(); });
    wire(GreenRtty, [this] { GreenRtty_Click(); }, [this](int b) { GreenRtty_MouseDown(b); }, [this] { GreenRtty_MouseMove(); });
    connect(seventeen, &CandyButton::Click, this, [this] { seventeen_Click(); });
    connect(Thirty, &CandyButton::Click, this, [this] { Thirty_Click(); });
    connect(Sixty, &CandyButton::Click, this, [this] { Sixty_Click(); });
    connect(twelve, &CandyButton::Click, this, [this] { twelve_Click(); });
    connect(six, &CandyButton::Click, this, [this] { six_Click(); });
    connect(two, &CandyButton::Click, this, [this] { two_Click(); });
    // clang-format on
}
