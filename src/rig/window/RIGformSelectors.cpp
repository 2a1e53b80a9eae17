// The rig window's function button array, its meter, AGC and user
// selectors, the antenna and rig number buttons, and the wiring of the
// panel controls these files handle.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/Socket.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RigPanel.h"
#include "rig/window/RigPanelRules.h"
#include "rig/cat/RigState.h"
#include "ui/Pause.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>

namespace {

// The template whose "/" makes a button's lamp the sender's business.
const QString* splitTemplate(int index)
{
    switch (index) {
    case 0: return &RigDef.User5;
    case 1: return &RigDef.User6;
    case 4: return &RigDef.User7;
    case 6: return &RigDef.Band;
    case 11: return &RigDef.BDesc;
    case 12: return &RigDef.ADesc;
    default: return nullptr;
    }
}

// Puts a lamp out unless it shows the off colour, which lights it.
void toggleLamp(CandyButton* b) { rigpanel::light(b, rigpanel::isUnlit(b)); }

void toggleUnlessSplit(CandyButton* b, int index)
{
    const QString* templ = splitTemplate(index);
    if (!templ || !templ->contains(u'/'))
        toggleLamp(b);
}

// The tool tip of a switch: the rig's text, or the caption with a suffix.
QString tipOr(const QString& rigTip, const CandyButton* b, const char* suffix)
{
    return rigTip.isEmpty() ? b->Caption() + QLatin1String(suffix) : rigTip;
}

} // namespace

void RIGform::connectPanelControls()
{
    using Press = void (RIGform::*)(int);
    using Plain = void (RIGform::*)();
    const auto onClick = [this](CandyButton* b, Plain handler) {
        connect(b, &CandyButton::Click, this, [this, handler] { (this->*handler)(); });
    };
    const auto onDown = [this](CandyButton* b, Press handler) {
        connect(b, &CandyButton::MouseDown, this, [this, handler](qint16 button, qint16, float, float) { (this->*handler)(button); });
    };
    const auto onMove = [this](CandyButton* b, Plain handler) {
        connect(b, &CandyButton::MouseMove, this, [this, handler](qint16, qint16, float, float) { (this->*handler)(); });
    };
    const auto onUp = [this](CandyButton* b, Plain handler) {
        connect(b, &CandyButton::MouseUp, this, [this, handler](qint16, qint16, float, float) { (this->*handler)(); });
    };
    connect(Command1, &CandyButton::MouseDown, this,
            [this](qint16 button, qint16 shift, float x, float y) { Command1_MouseDown(button, shift, x, y); });
    onMove(Command1, &RIGform::Command1_MouseMove);
    onUp(Command1, &RIGform::Command1_MouseUp);
    onClick(CandyButton2, &RIGform::CandyButton2_Click);
    onMove(CandyButton2, &RIGform::CandyButton2_MouseMove);
    connect(Polling, &CandyButton::MouseDown, this,
            [this](qint16 button, qint16 shift, float x, float y) { Polling_MouseDown(button, shift, x, y); });
    onClick(Polling, &RIGform::Polling_Click);
    onMove(Polling, &RIGform::Polling_MouseMove);
    onClick(CandyButton3, &RIGform::CandyButton3_Click);
    onMove(CandyButton3, &RIGform::CandyButton3_MouseMove);
    onClick(CandyButton4, &RIGform::CandyButton4_Click);
    onMove(CandyButton4, &RIGform::CandyButton4_MouseMove);
    onClick(Command23, &RIGform::Command23_Click);
    onDown(Command23, &RIGform::Command23_MouseDown);
    onMove(Command23, &RIGform::Command23_MouseMove);
    onDown(Command31, &RIGform::Command31_MouseDown);
    onMove(Command31, &RIGform::Command31_MouseMove);
    onDown(Command25, &RIGform::Command25_MouseDown);
    onMove(Command25, &RIGform::Command25_MouseMove);
    onClick(Command15, &RIGform::Command15_Click);
    onMove(Command15, &RIGform::Command15_MouseMove);
    onUp(Command15, &RIGform::Command15_MouseUp);
    onClick(Command42, &RIGform::Command42_Click);
    onMove(Command42, &RIGform::Command42_MouseMove);
    onUp(Command42, &RIGform::Command42_MouseUp);
    onClick(Command24, &RIGform::Command24_Click);
    onDown(Command24, &RIGform::Command24_MouseDown);
    onMove(Command24, &RIGform::Command24_MouseMove);
    for (int i = 0; i < static_cast<int>(CandyButton1.size()); ++i) {
        CandyButton* b = CandyButton1[static_cast<size_t>(i)];
        if (!b)
            continue;
        connect(b, &CandyButton::MouseDown, this,
                [this, i](qint16 button, qint16 shift, float x, float y) { CandyButton1_MouseDown(i, button, shift, x, y); });
        connect(b, &CandyButton::MouseMove, this, [this, i](qint16, qint16, float, float) { CandyButton1_MouseMove(i); });
        connect(b, &CandyButton::MouseUp, this, [this, i](qint16, qint16, float, float) { CandyButton1_MouseUp(i); });
    }
    for (int i : {0, 6, 7}) {
        ui::Label* label = Label7[static_cast<size_t>(i)];
        connect(label, &ui::Label::Change, this, [this, i] { Label7_Change(i); });
        new rigpanel::MouseEvents(
            label, [this, i](int button, double, double) { Label7_MouseDown(i, button); }, nullptr, nullptr);
    }
    for (int n = 1; n <= 9; ++n) {
        CandyButton* key = functionKey(n);
        connect(key, &CandyButton::Click, this, [this, n] { functionKey_Click(n); });
        connect(key, &CandyButton::MouseDown, this, [this, n](qint16 button, qint16, float, float) { functionKey_MouseDown(n, button); });
        connect(key, &CandyButton::MouseMove, this, [this, n](qint16, qint16, float, float) { functionKey_MouseMove(n); });
        connect(key, &CandyButton::MouseUp, this, [this, n](qint16, qint16, float, float) { functionKey_MouseUp(n); });
    }
    for (int n = 1; n <= 5; ++n) {
        connect(FF[static_cast<size_t>(n)], &CandyButton::Click, this, [this, n] { FF_Click(n); });
        connect(FF[static_cast<size_t>(n)], &CandyButton::MouseMove, this, [this, n](qint16, qint16, float, float) { FF_MouseMove(n); });
    }
    // "I Am A Client" is a ticked item whose click decides the tick itself.
    connect(IAAC, &QAction::triggered, this, [this] {
        IAAC->setChecked(!IAAC->isChecked());
        IAAC_Click();
    });
    connect(Chat, &QAction::triggered, this, [this] { Chat_Click(); });
    connect(ADS, &QAction::triggered, this, [this] { ADS_Click(); });
    connect(ASR, &QAction::triggered, this, [this] { ASR_Click(); });
    connect(HP, &QAction::triggered, this, [this] { HP_Click(); });
    connect(SV, &QAction::triggered, this, [this] { SV_Click(); });
    connect(FTCL, &QAction::triggered, this, [this] { FTCL_Click(); });
    connect(Hints, &QAction::triggered, this, [this] { Hints_Click(); });
}

// ---- the function button array ----

void RIGform::speakElementState(int index)
{
    CandyButton* b = CandyButton1[static_cast<size_t>(index)];
    if (!rigpanel::speechOpen(*this))
        return;
    if (rigpanel::isLit(b))
        rigpanel::speak(b->Caption() + QStringLiteral(" ON"));
    else if (rigpanel::isUnlit(b))
        rigpanel::speak(b->Caption() + QStringLiteral(" Off"));
}

void RIGform::CandyButton1_MouseDown(int index, int button, int shift, double x, double y)
{
    (void)button, (void)shift, (void)x, (void)y;
    if (index < 0 || index >= static_cast<int>(CandyButton1.size()) || !CandyButton1[static_cast<size_t>(index)])
        return;
    QPointer<RIGform> self(this);
    CandyButton* b = CandyButton1[static_cast<size_t>(index)];
    // Leaving CW for RTTY or AM switches function key 6 off first when it
    // carries the Yaesu option-byte command.
    auto releaseFunction6 = [this] {
        if (Mode->Caption().trimmed() == QLatin1String("CW") && RigDef.Function[6].left(4) == QLatin1String("00A8") &&
            rigpanel::isLit(Command7))
            SendData(QStringLiteral("XFN6"));
    };
    auto modeSpeech = [this, b](const QString& on, const QString& off) {
        if (!rigpanel::speechOpen(*this))
            return;
        if (rigpanel::isLit(b))
            rigpanel::speak(on);
        else if (rigpanel::isUnlit(b))
            rigpanel::speak(off);
    };
    switch (index) {
    case 1:
        toggleUnlessSplit(b, 1);
        if (b->Caption() == QLatin1String("DW") && PollOn->isHidden()) {
            PollingOF();
            Polling_Click();
        }
        SendData(QStringLiteral("xUSER6"));
        XmitDot1->hide();
        Switch();
        speakElementState(1);
        break;
    case 0:
        toggleUnlessSplit(b, 0);
        speakElementState(0);
        SendData(QStringLiteral("xUSER5"));
        break;
    case 2:
        releaseFunction6();
        SetRTTY();
        modeSpeech(QStringLiteral("R T T Y ON"), QStringLiteral("R T T Y Off"));
        break;
    case 3:
        releaseFunction6();
        speakElementState(3);
        SetAM();
        modeSpeech(QStringLiteral("Alpha Mike ON"), QStringLiteral("Alpha Mike Off"));
        break;
    case 4:
        toggleUnlessSplit(b, 4);
        SendData(QStringLiteral("xUSER7"));
        speakElementState(4);
        break;
    case 5:
    case 7:
        selectorPress(index);
        break;
    case 6:
        toggleUnlessSplit(b, 6);
        SendData(QStringLiteral("xBand"));
        break;
    case 8: {
        const bool on = Shape8->isHidden();
        Shape8->setVisible(on);
        ui::DoEvents();
        if (!self)
            return;
        rigpanel::light(b, on);
        SendData(QStringLiteral("XXIT"));
        break;
    }
    default:
        break;
    }
    if (!self)
        return;
    ui::DoEvents();
    if (!self)
        return;
    switch (index) {
    case 6:
        if (rigpanel::speechOpen(*this))
            rigpanel::speak(rigpanel::isLit(b) ? QStringLiteral("CW Break In is ON") : QStringLiteral("CW Break in is off"));
        break;
    case 9:
        selectorPress(9);
        break;
    case 11:
        toggleUnlessSplit(b, 11);
        SendData(QStringLiteral("XPROC"));
        speakElementState(11);
        break;
    case 12:
        toggleUnlessSplit(b, 12);
        SendData(QStringLiteral("XRCV"));
        break;
    case 13:
        toggleLamp(b);
        // A client of its own server tells it; otherwise the rig gets it.
        if (ClientMode && !RemoteServerMode)
            EchoBack1(rigpanel::isLit(b) ? QStringLiteral("NARON") : QStringLiteral("NAROFF"), QStringLiteral("0"));
        else
            SendData(QStringLiteral("xMemo6"));
        break;
    default:
        if (index >= 21 && index <= 35)
            SendData(QStringLiteral("XSLONOFF%1").arg(index - 20));
        break;
    }
}

void RIGform::CandyButton1_MouseUp(int index)
{
    QPointer<RIGform> self(this);
    ui::DoEvents();
    if (!self || index != 0 || !rigpanel::speechOpen(*this))
        return;
    rigpanel::speak(rigpanel::isLit(CandyButton1[0]) ? QStringLiteral("Noise Blanker is On")
                                                     : QStringLiteral("Noise Blanker Is Off"));
}

void RIGform::CandyButton1_MouseMove(int index)
{
    if (index < 0 || index >= static_cast<int>(CandyButton1.size()) || !CandyButton1[static_cast<size_t>(index)])
        return;
    CandyButton* b = CandyButton1[static_cast<size_t>(index)];
    const bool large = Module::IsFormVisible<LDisplay>();
    if (!large && Text6->isVisible())
        Text6->hide();
    if (DisplayPrompts) {
        const auto& tt = RigDef.tooltip;
        // The selectors mirror their current setting and end there.
        auto selector = [&](const QString& tip, const QString& prefix, const ui::Label* label) {
            b->setToolTip(tip);
            if (!large)
                return false;
            rigpanel::mirror(*this, prefix + label->Caption());
            return true;
        };
        switch (index) {
        case 0: b->setToolTip(tipOr(tt[8], b, " on/off")); break;
        case 1: b->setToolTip(tipOr(tt[1], b, " on/off")); break;
        case 2: b->setToolTip(QStringLiteral("RTTY Mode")); break;
        case 3: b->setToolTip(QStringLiteral("AM Mode")); break;
        case 4: b->setToolTip(tipOr(tt[2], b, " on/off")); break;
        case 5:
            if (selector(QStringLiteral("Select Meter mode "), QStringLiteral("Meter = "), Label7[6]))
                return;
            break;
        case 6: b->setToolTip(tt[6].isEmpty() ? QStringLiteral("Select Breakin on/off") : tt[6]); break;
        case 7:
            if (selector(QStringLiteral("Select AGC mode"), QStringLiteral("AGC = "), Label7[7]))
                return;
            break;
        case 9:
            if (selector(tt[11].isEmpty() ? QStringLiteral("User Defined Field and Button. On the FT857 it selects the "
                                                           "type of DIGI mode. On the ICOM it selects the filter")
                                          : tt[11],
                         QStringLiteral("USER = "), Label7[0]))
                return;
            break;
        case 11: b->setToolTip(tipOr(tt[5], b, " on and off ")); break;
        case 12: b->setToolTip(tipOr(tt[7], b, " on and off ")); break;
        case 13: b->setToolTip(tt[10]); break;
        case 36: b->setToolTip(QStringLiteral("CW Speed")); return;
        default:
            if (index >= 21 && index <= 35) {
                // A slider the rig describes no caption for is named by its number.
                const qsizetype entry = index - 21;
                const QString caption =
                    entry < SliderDesc.size() ? SliderDesc[entry].left(50) : QStringLiteral("Slider %1").arg(index - 20);
                b->setToolTip(caption + QStringLiteral(" On/Off"));
            }
            break;
        }
    }
    const QString tip = b->toolTip();
    rigpanel::mirror(*this, tip.isEmpty() ? b->Caption() : tip);
}

// ---- the selectors ----

void RIGform::selectorPress(int index)
{
    if (index == 5) {
        const RigPanelRules::SelectorStep s = RigPanelRules::meterStep(Label7[6]->Caption(), RigDef.Meter);
        if (!s.matched)
            return;
        if (s.fromFirstRow)
            MeterNumber = QStringLiteral("0");
        QPointer<RIGform> self(this);
        Label7[6]->setCaption(s.caption);
        if (!self)
            return;
        if (!s.command.isEmpty()) {
            SendData(s.command);
            EchoBack1(QStringLiteral("MTR"), s.command);
        }
        if (s.fromLastRow)
            speakElementState(5);
        return;
    }
    if (index == 7) {
        const RigPanelRules::SelectorStep s = RigPanelRules::agcStep(Label7[7]->Caption(), RigDef.AGC);
        QPointer<RIGform> self(this);
        if (s.matched) {
            Label7[7]->setCaption(s.caption);
            if (!self)
                return;
            if (!s.command.isEmpty())
                SendData(s.command);
        }
        if (rigpanel::speechOpen(*this))
            rigpanel::speak(QStringLiteral("Ay Gee see = ") + Label7[7]->Caption());
        return;
    }
    const RigPanelRules::SelectorStep s = RigPanelRules::userStep(Label7[0]->Caption(), RigDef.USRD);
    if (s.matched) {
        Label7[0]->setCaption(s.caption);
        SendData(s.command);
    }
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(Label7[0]->Caption());
}

void RIGform::Label7_Change(int index)
{
    QPointer<RIGform> self(this);
    ui::DoEvents();
    if (!self)
        return;
    if (index == 6 && rigpanel::speechOpen(*this))
        rigpanel::speak(QStringLiteral("Meter = ") + Label7[6]->Caption());
    if (index == 7) {
        ui::DoEvents();
        if (self && rigpanel::speechOpen(*this))
            rigpanel::speak(QStringLiteral("A G C = ") + Label7[7]->Caption());
    }
}

void RIGform::Label7_MouseDown(int index, int button)
{
    if (index != 0)
        return;
    // The gain bar runs inverted (Max below Min); the value stays strictly
    // inside the two.
    const int value = AFGain->Value() + (button == 2 ? -1 : 1);
    if (AFGain->Max() < value && value < AFGain->Min())
        AFGain->setValue(value);
}

// ---- antenna and rig number ----

void RIGform::CandyButton3_Click()
{
    QPointer<RIGform> self(this);
    Text7->setText(RigPanelRules::nextAntenna(Text7->text(), RigDef.ANT));
    auto speakAntenna = [this] {
        if (rigpanel::speechOpen(*this))
            rigpanel::speak(QStringLiteral("Antenna Number = ") + Text7->text());
    };
    speakAntenna();
    static const QStringList numbers{"1", "2", "3", "4"};
    if (ClientMode && Winsock2->State() == platform::Socket::Connected) {
        if (RemoteServerMode) {
            // The FT2000RC server is told twice, a second apart.
            auto tell = [this] {
                if (numbers.contains(Text7->text()))
                    Winsock2->SendData(QStringLiteral("A0:AN0") + Text7->text() + QStringLiteral(";\r\n"));
            };
            tell();
            ui::PauseWithEvents(1);
            if (!self)
                return;
            tell();
        } else if (numbers.contains(Text7->text())) {
            Winsock2->SendData(QStringLiteral("//Ant") + Text7->text());
        }
    }
    if (const qsizetype n = numbers.indexOf(Text7->text()); n >= 0) {
        const QByteArray command = RigPanelRules::antennaCommand(RigDef.ANT[static_cast<size_t>(n + 1)], RigNumber, RigDef.Add,
                                                                 RigDef.SendAsHex, RigDef.RigType);
        if (MSComm1->isOpen() && !ClientMode)
            MSComm1->output(command);
    }
    speakAntenna();
}

void RIGform::CandyButton3_MouseMove()
{
    rigpanel::tip(CandyButton3, QStringLiteral("Select The Antenna Number"));
    rigpanel::mirror(*this, QStringLiteral("Antenna = ") + Text7->text());
}

void RIGform::CandyButton4_Click()
{
    Text8->setText(RigPanelRules::nextRigNumber(Text8->text()));
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(QStringLiteral("Rig Number = ") + Text8->text());
    RigNumber = Text8->text();
    if (!RigDef.Add[1].contains(u';')) {
        // Bus addresses: the newly chosen rig is asked for its frequency.
        PendingRequestTag = QStringLiteral("F");
        SendData(Shape29->isHidden() ? QStringLiteral("XGETFREQB") : QStringLiteral("XGETFREQ"));
        return;
    }
    static const QStringList numbers{"1", "2", "3", "4", "5", "6", "7"};
    const qsizetype n = numbers.indexOf(Text8->text());
    if (n >= 0 && MSComm1->isOpen() && !ClientMode)
        MSComm1->output(RigDef.Add[static_cast<size_t>(n + 1)].toLatin1());
}

void RIGform::CandyButton4_MouseMove()
{
    rigpanel::tip(CandyButton4, QStringLiteral("Select the ICOM Rig Number"));
    rigpanel::mirror(*this, QStringLiteral("Rig = ") + Text8->text());
}
