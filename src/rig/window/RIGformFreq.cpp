// The rig window's dial: the frequency box and the chain every change of it
// runs (band, edges, band plan, tuning bar, VFO box, the send to the rig, the
// link echo, speech, practice pitch, the entry screen), the band edges, the
// band plan pass and the chart marker's call.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "entry/OutOfBandF.h"
#include "lookup/AddressF.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "platform/sound/Audio.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/Socket.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/sound/Audio.h"
#include "rig/cat/BandPlan.h"
#include "rig/cat/DialSpots.h"
#include "rig/cat/DialState.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SMeter.h"
#include "rig/scan/StreamPlayer.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RigPanel.h"
#include "sending/SendingState.h"
#include "station/NetworkState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <cmath>

namespace {

// Focus loss and double click of the frequency box.
class DialBoxEvents : public QObject
{
public:
    explicit DialBoxEvents(RIGform& rig) : QObject(rig.FreqDisp), rig_(rig)
    {
        setObjectName(QString(rigpanel::EventsName));
        rig.FreqDisp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            rig_.FreqDisp_LostFocus();
        else if (event->type() == QEvent::MouseButtonDblClick)
            rig_.FreqDisp_DblClick();
        return false;
    }

private:
    RIGform& rig_;
};

void showError(const std::exception& e)
{
    if (!ShowErrorDetails)
        return;
    if (const auto* r = dynamic_cast<const platform::RuntimeError*>(&e))
        ui::msgBox(r->description());
    else
        ui::msgBox(QString::fromLocal8Bit(e.what()));
}

// The number written as the dial's speech and link texts write it.
QString plain(double value) { return conv::Str(value).trimmed(); }

// Makes a band current with its edges and band plan (160 m takes its edges
// first).
void takeBand(RIGform& rig, int16_t code)
{
    rig.BandCode = code;
    CurBand = bandplan::nameOf(code);
    if (code == 160) {
        rig.SetLimits(QString());
        rig.SetPriv(QString());
    } else {
        rig.SetPriv(QString());
        rig.SetLimits(QString());
    }
}

} // namespace

void RIGform::connectDial()
{
    // A text written by code runs the chain at once; typed text waits for
    // Enter or for the box to be left, so the rig is never tuned to the
    // partial numbers of the keystrokes.
    connect(FreqDisp, &QLineEdit::textChanged, this, [this] {
        if (freqDispTyped())
            return;
        // Whoever writes the dial, it shows the frequency in one form.
        if (const auto shown = bandplan::dialTextOf(FreqDisp->text()); shown && *shown != FreqDisp->text()) {
            const QSignalBlocker quiet(FreqDisp);
            FreqDisp->setText(*shown);
        }
        FreqDisp_Change();
    });
    connect(FreqDisp, &QLineEdit::returnPressed, this, [this] {
        if (freqDispTyped())
            runTypedFrequency();
    });
    new DialBoxEvents(*this);
    new rigpanel::MouseEvents(FreqDisp, [this](int b, double, double) { FreqDisp_MouseDown(b); }, nullptr, nullptr);
    new rigpanel::MouseEvents(Gauge1, [this](int b, double, double) { Gauge1_MouseDown(b); }, nullptr, nullptr);
    connect(VFO, &QLineEdit::textChanged, this, [this] { VFO_Change(); });
    connect(HScroll1, &ui::ScrollBar::Change, this, [this] { HScroll1_Change(); });
    connect(HScroll1, &QScrollBar::sliderMoved, this, [this] { HScroll1_Scroll(); });
}

bool RIGform::freqDispTyped() const { return FreqDisp->isModified(); }

// ---- the frequency box ----

void RIGform::FreqDisp_Change()
{
    const QString text = FreqDisp->text();
    const double f = conv::Val(text);
    // Spots, other programs and the entry screen write this box too: a text
    // that is no frequency tunes nothing and changes nothing.
    if (!(f > 0))
        return;
    // A frequency set here or reported by the rig is no longer the last run's.
    dialFromFile_ = false;
    if (!Shape30->isHidden())
        VFOBText->setText(text);
    if (FreqFromRig || RecalcRunning)
        return;
    // Only a rig window on the desk gives the contact its frequency: one
    // loaded behind the scenes for its port settings shows its defaults.
    if (isVisible())
        QsoCols[2] = text;
    if (AutoFillFromSpot && !MultiUserLog)
        FindSpot();
    const bool rit = !Shape23->isHidden();
    if (!rit)
        FChange();
    try {
        // Programs following the rig through the DDE rig service hear of the
        // change, unless one of them made it.
        if (AdviseActive && !InDdeCallback && !SetByDde)
            if (Kestrion* k = ui::ifLoaded<Kestrion>())
                k->SendDDE(0);
        if (rigpanel::voiceLit(*this))
            rigpanel::speak(QStringLiteral("Frequency is ") + plain(f));
        Kestrion* k = ui::ifLoaded<Kestrion>();
        if (k && k->QRN->Value() != 0 && f != PrevDialFreq) {
            // Turning the dial up lowers the practice pile-up's pitch.
            const int shift = f > PrevDialFreq ? -1000 : 1000;
            for (int slot : {2, 3, 5, 6})
                if (platform::SoundBuffer* b = Module1::SoundBufferSlot(slot))
                    b->setFrequency(b->frequency() + shift);
            PracticeState.DialOffset += shift;
        }
        if (ClientMode && !FreqFromLink && !RemoteServerMode && !Shape9->isHidden()) {
            if (Winsock2->State() == platform::Socket::Connected)
                Winsock2->SendData(QStringLiteral("//Freq") + text.trimmed() + QStringLiteral("@@"));
            if (MSComm3->isOpen())
                SendFreqx(QStringLiteral("FA"));
        }
        PrevDialFreq = f;
        InpScreen* entry = ui::ifLoaded<InpScreen>();
        if (entry && entry->isVisible() && !entry->EntryDot->isHidden() && !So2rMode && AutoSwitchSandP && !rit) {
            DialMovedSwitch = kTrue;
            entry->SearchandP();
            // The indicators blink and settle on search-and-pounce. Only
            // after this switch: a blink in run mode would leave the run
            // marker hidden, which is how the run mode is told.
            ModeBlinkOn = true;
            if (k)
                k->WorkDupes->setValue(0);
        }
        // A new frequency: the calls heard on the old one are gone.
        if (VariWindowShown) {
            if (QVKVARIF* digital = ui::ifLoaded<QVKVARIF>(); digital && digital->List1->ListCount() > 0) {
                digital->List1->Clear();
                digital->SizeList1();
            }
        }
        if (OutOfBandF* notice = ui::ifLoaded<OutOfBandF>(); notice && notice->isVisible())
            notice->hide();
        if (!SkimmerHeader.isEmpty() && UpdateSkimmerOnClick && EmulatedPortOn && text != SkimmerLastFreq)
            SkimmerUpdatePending = true;
        SkimmerDelayTicks = 0;
        if (entry)
            entry->SetBand(QString());
    } catch (const std::exception&) {
        // A failing step ends the chain quietly.
    }
}

void RIGform::FreqDisp_LostFocus()
{
    if (RecalcRunning)
        return;
    // Only a frequency typed and not yet sent goes to the rig: the box's
    // text may be older than the rig's dial (a focus change, or the window
    // closing, must not tune the rig back).
    if (freqDispTyped())
        runTypedFrequency(true);
}

void RIGform::runTypedFrequency(bool leaving)
{
    FreqDisp->setModified(false);
    const auto shown = bandplan::typedDialText(FreqDisp->text());
    if (!shown && leaving && FreqDisp->text() == refusedDial_) {
        // Said at its Enter already: the box keeps it.
        FreqDisp->setModified(true);
        return;
    }
    refusedDial_.clear();
    if (!shown) {
        // No frequency: the rig is not tuned and the contact keeps the
        // rig's; the box keeps the text, the cursor in it, until mended
        // (the poll leaves a typed dial alone).
        const QString message =
            FreqDisp->accessibleName()
            + QStringLiteral(" takes the dial frequency in kHz, or in MHz with a decimal point (14025.5 or 14.0255), "
                             "above 0 and at most %1 kHz; ")
                  .arg(plain(bandplan::HighestTypedKHz))
            + ui::quotedTyped(FreqDisp->text()) + QStringLiteral(" is not one. The rig was not tuned.");
        if (rigpanel::speechOpen(*this))
            rigpanel::speak(message);
        ui::msgBox(message);
        refusedDial_ = FreqDisp->text();
        FreqDisp->setModified(true);
        FreqDisp->setFocus();
        return;
    }
    if (*shown != FreqDisp->text()) {
        const QSignalBlocker quiet(FreqDisp);
        FreqDisp->setText(*shown);
    }
    FreqDisp_Change();
}

void RIGform::FreqDisp_DblClick()
{
    const QString slotText = RigNumber.trimmed();
    const QString portText = Rport->text().trimmed();
    bool slotOk = false;
    bool portOk = false;
    const int slot = slotText.toInt(&slotOk);
    const int port = portText.toInt(&portOk);
    // A slot or port that is no number from 0 to 9 has no base frequency.
    if (!slotOk || !portOk || slot < 0 || slot > 9 || port < 0 || port > 9)
        return;
    BaseFreqTable[static_cast<size_t>(slot)][static_cast<size_t>(port)] = FreqDisp->text();
    const QString message = QStringLiteral("Base frequency set to ") + FreqDisp->text();
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(message);
    ui::msgBox(message);
}

void RIGform::FreqDisp_MouseDown(int button)
{
    if (button != 2 || !rigpanel::speechOpen(*this))
        return;
    FreqDisp->setEnabled(false);
    rigpanel::speak(FreqDisp->text());
    ui::PauseWithEvents(1);
    FreqDisp->setEnabled(true);
    FreqDisp->setFocus();
}

void RIGform::Gauge1_MouseDown(int button)
{
    if (button >= 7 || !rigpanel::speechOpen(*this))
        return;
    // The gauge reads 21 steps an S unit.
    double s = Gauge1->value() / 21.0;
    QString suffix;
    if (s > 9) {
        s = 20;
        suffix = QStringLiteral(" Over 9");
    }
    rigpanel::speak(QStringLiteral("S Meter = ") + conv::Str(std::floor(s)) + suffix);
}

// ---- applying a new dial frequency ----

void RIGform::FChange()
{
    BandCode = 0;
    try {
        const QString dial = FreqDisp->text();
        const double f = conv::Val(dial);
        // The stream of the dial plays; without one the caption, meter
        // label and TS-520 offset return to the rig's and the player stops.
        if (StreamingOn) {
            if (const auto stream = dialspots::streamAt(platform::resolveCase(QStringLiteral("STREAM.MDB")), f)) {
                rigstream::player().setUrl(stream->url);
                setCaption(QStringLiteral("Connected to ") + stream->desc.left(50));
            } else {
                applyRigName();
                rigstream::player().setUrl(QString());
            }
        }
        if (Module::IsFormVisible<LDisplay>())
            ui::form<LDisplay>()->Screen->setText(dial);
        KnobTick = static_cast<int16_t>((KnobTick + 1) % 3);
        if (KnobTick >= 2) {
            if (f > conv::Val(LastKnobFreq))
                CircleRight(QString());
            else
                CircleLeft(QString());
        }
        LastKnobFreq = dial;
        LastBandText = dial;
        if (const int16_t code = bandplan::codeOf(f)) {
            takeBand(*this, code);
        }
        // The bar counts from the base of the band the dial is on now; a
        // range that does not fit 16 bits leaves the bar alone and never
        // keeps the frequency from the rig.
        if (!GenCoverageOn) {
            const int16_t scale = BandCode ? BandCode : bandplan::codeOfName(CurBand);
            if (const auto r = bandplan::scrollRange(scale, FromFreq, ToFreq, f)) {
                HScroll1->setMax(r->max);
                HScroll1->setMin(r->min);
                if (r->value)
                    HScroll1->setValue(*r->value);
            }
        }
        CIt();
        SetPriv(QString());
    } catch (const std::exception&) {
        // A failing step ends the change quietly.
    }
}

// ---- sending the dial and the VFO box ----

void RIGform::CIt()
{
    try {
        CurFreq = std::round(conv::Val(FreqDisp->text()) * 10000) / 10000;
    } catch (const std::exception&) {
    }
    try {
        if (const auto reading = bandplan::vfoReading(BandCode, CurFreq))
            VFO->setText(*reading);
    } catch (const std::exception&) {
    }
    try {
        Calculate(MessageText);
    } catch (const std::exception&) {
    }
    // A frequency the rig reported is where the rig is already.
    if (DialFromRig)
        return;
    try {
        SendFreq(MessageText);
    } catch (const std::exception&) {
    }
}

namespace {
// The largest amount the dial's fixed-point number holds.
constexpr double FixedPointLimit = 922337203685477.0;

// The dial a VFO reading stands for on the bands that have one.
std::optional<double> dialOfVfo(int16_t code, const QString& vfo)
{
    double base = 14000;
    switch (code) {
    case 160: base = 1800; break;
    case 80: base = 3500; break;
    case 40: base = 7000; break;
    case 15: base = 21000; break;
    case 10: base = 28000; break;
    case 23: base = 1240000; break;
    case 20:
    case 0: break;
    default: return std::nullopt;
    }
    const double value = base + 5500 - conv::Val(vfo);
    if (!(std::abs(value) <= FixedPointLimit))
        throw platform::RuntimeError(platform::err::Overflow, QStringLiteral("Overflow"));
    return std::round(value * 10000) / 10000;
}
} // namespace

void RIGform::Calculate(const QString& text)
{
    (void)text;
    try {
        (void)dialOfVfo(BandCode, VFO->text());
    } catch (const platform::RuntimeError& e) {
        if (ShowErrorDetails)
            ui::msgBox(e.description());
    }
}

void RIGform::Calculate1()
{
    try {
        const auto dial = dialOfVfo(BandCode, VFO->text());
        if (!dial)
            return;
        CurFreq = *dial;
        FreqDisp->setText(plain(CurFreq));
    } catch (const platform::RuntimeError& e) {
        if (ShowErrorDetails)
            ui::msgBox(e.description());
    }
}

// ---- band edges ----

void RIGform::SetLimits(const QString& text)
{
    (void)text;
    if (GenCoverageOn)
        return;
    if (const auto e = bandplan::edgesOf(BandCode)) {
        FromFreq = e->low;
        ToFreq = e->high;
    }
    FromF->setText(conv::Str(FromFreq));
    ToF->setText(conv::Str(ToFreq));
}

// ---- band plan, class markers, band memory, band buttons ----

namespace {
CandyButton* bandButton(const RIGform& r, int slot)
{
    const std::array<CandyButton*, 16> buttons = {nullptr,     r.Command8,  r.Command9, r.Command10, r.Command11,
                                                  r.Command12, r.Command13, r.Sixty,    r.Thirty,    r.seventeen,
                                                  r.twelve,    r.six,       r.two,      r.command47, r.Command55,
                                                  r.Command56};
    return slot >= 1 && slot <= 15 ? buttons[static_cast<size_t>(slot)] : nullptr;
}
} // namespace

void RIGform::SetPriv(const QString& text)
{
    (void)text;
    // A panel switched off keeps showing the last band plan.
    if (DisplaySchemeActive == 0)
        return;
    try {
        for (QFrame* marker : {Novice, General, Advanced, Extra})
            marker->hide();
        MsgArea->setText(QString());
        const double f = conv::Val(FreqDisp->text());
        const int slot = bandplan::memorySlot(BandCode);
        int newlyLit = 0;
        if (slot && bandplan::remembers(slot, f)) {
            BandFreqMemory[static_cast<size_t>(slot)] = FreqDisp->text();
            BandModeMemory[static_cast<size_t>(slot)] = Mode->text();
            CandyButton* own = bandButton(*this, slot);
            if (rigpanel::isUnlit(own)) {
                rigpanel::light(own, true);
                newlyLit = slot;
            }
        }
        const bandplan::Privileges p = bandplan::privilegesAt(f);
        Novice->setVisible(p.tech);
        General->setVisible(p.general);
        Advanced->setVisible(p.advanced);
        Extra->setVisible(p.extra);
        MsgArea->setText(p.text);
        if (newlyLit)
            for (int other = 1; other <= 15; ++other)
                if (other != newlyLit && rigpanel::isLit(bandButton(*this, other)))
                    rigpanel::light(bandButton(*this, other), false);
    } catch (const std::exception& e) {
        AdviseActive = 0;
        showError(e);
    }
}

// ---- the band of the dial after a VFO choice ----

void RIGform::FindBand()
{
    const int16_t code = bandplan::codeOf(conv::Val(FreqDisp->text()));
    if (!code)
        return;
    const bool alwaysRuns = code == 220 || code == 440 || code == 35 || code == 23;
    if (!alwaysRuns && BandCode == code)
        return;
    takeBand(*this, code);
}

// ---- chart marker call ----

void RIGform::UpdateFreq(int index)
{
    try {
        if (index < 0 || index >= static_cast<int>(gh.size()) || !gh[static_cast<size_t>(index)])
            throw platform::RuntimeError(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        ui::Label* marker = gh[static_cast<size_t>(index)];
        const int blank = conv::InStr(marker->text(), QStringLiteral(" "));
        InpScreen* entry = ui::form<InpScreen>();
        QString none;
        entry->ClearIt(none);
        QString call = conv::Mid(marker->text(), blank + 4, 255);
        if (call.startsWith(u'#'))
            call.remove(0, 1);
        entry->ECall->setText(call);
        if (entry->isVisible()) {
            entry->activateWindow();
            entry->ECall->setFocus();
        }
        if (Module::IsFormVisible<AddressF>())
            if (Kestrion* k = ui::ifLoaded<Kestrion>())
                k->FindCl(MessageText);
    } catch (const std::exception& e) {
        showError(e);
    }
}
