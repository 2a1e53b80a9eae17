// The rig window's 100 ms upkeep timer. It does not poll the rig (the poll
// tick does): it counts the hold-offs down, sends the rig's start-up string
// once per connection, keeps the FT rigs talking, watches the audio level for
// the scan windows, steps the frequency scan, blinks the entry screen's
// indicators after a frequency change and tells CW Skimmer the new dial.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "entry/InpScreen.h"
#include "maps/MapWindows.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/Desktop.h"
#include "platform/comms/Socket.h"
#include "rig/scan/AuditSMeter.h"
#include "rig/scan/FNForm.h"
#include "rig/setup/PortWindows.h"
#include "rig/cat/RigReplies.h"
#include "rig/scan/SoundMeter.h"
#include "rig/cat/RigClient.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QPointer>
#include <QProgressBar>
#include <QSlider>
#include <algorithm>

namespace {

QString upperName() { return RigDef.RigName.toUpper(); }

RIGform::Desktop& realDesktop()
{
    static RIGform::Desktop desktop;
    return desktop;
}

} // namespace

bool RIGform::Desktop::hasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY"); }
bool RIGform::Desktop::activateWindow(const QString& title) { return platform::Desktop::activateWindow(title); }
bool RIGform::Desktop::typeKeys(const QString& keys) { return platform::Desktop::typeKeys(keys); }

void RIGform::writeToRig(const QByteArray& bytes)
{
    if (MSComm1->isOpen() && !ClientMode)
        MSComm1->output(bytes);
    if (debugShown())
        ui::form<DebugFormF>()->DisplayTX(QString::fromLatin1(bytes));
}

void RIGform::Timer1_Timer()
{
    // The pauses below let events run, this timer's own ticks among them: a
    // tick that comes meanwhile is passed over.
    if (upkeepRunning_)
        return;
    upkeepRunning_ = true;
    QPointer<RIGform> self(this);
    struct Done
    {
        QPointer<RIGform>& w;
        ~Done()
        {
            if (w)
                w->upkeepRunning_ = false;
        }
    } done{self};

    // 1. The knob's direction is chosen anew 400 ms after its last move.
    if (++KnobIdleTicks >= 4) {
        KnobIdleTicks = 0;
        KnobDirection = 0;
    }
    // 2. The power-off guard.
    if (PowerOffHoldOff > 0 && --PowerOffHoldOff <= 2)
        ManualPowerOff = 0;
    // 3. The bar marker shows for one tick.
    Shape5->hide();
    // 4. The "SERVER" profile connects its link about 5 s after activation.
    if (Kestrion::CommandLine == QLatin1String("SERVER") && ServerStartCountdown >= 1) {
        --ServerStartCountdown;
        if (isMinimized() && ServerStartCountdown == 25)
            showNormal();
        if (ServerStartCountdown <= 1) {
            ServerStartCountdown = 0;
            CandyButton2_Click();
        }
    }
    // 5. The reply quiet time.
    if (QuietTicks > 0)
        --QuietTicks;
    // 6. The start-up string.
    upkeepStartup();
    if (!self)
        return;
    // 7. FT-950, FT-DX and FT-991 rigs.
    upkeepKeepAlive();
    // 8. The level watch of the scan window.
    upkeepLevel();
    // 9. The level watch of the function memory list.
    upkeepFunctionLevel();
    // The S-meter audit's interval lines.
    if (AuditSMeter* audit = ui::ifLoaded<AuditSMeter>())
        audit->AuditTick(AuditSeconds);
    // 10. The frequency scan.
    upkeepScan();
    // 11. The entry screen's indicators; 12. CW Skimmer.
    if (upkeepBlink())
        return;
    upkeepSkimmer();
}

void RIGform::upkeepStartup()
{
    const QString us7 = RigDef.US7;
    if (Shape2->isHidden() || us7.isEmpty() || InitSent || !(MSComm1->isOpen() || ft2000rcClient()))
        return;
    QPointer<RIGform> self(this);
    AcceptFreqReply = true;
    InitSent = 1;
    const QString family = RigDef.RigType.toUpper();
    auto lampLitPortOpen = [this] { return !Shape2->isHidden() && MSComm1->isOpen(); };
    if (RigDef.SendAsHex) {
        const bool reversed = RigDef.RevData;
        const auto blocks = RigReplies::startupBlocks(us7, reversed, [this, reversed](const QString& chunk) {
            if (reversed)
                return chunk;
            const QString c = SetBits(chunk, QStringLiteral("INIT"));
            if (c == QLatin1String("00680000BB"))
                VfoStatusPending = true;
            return c;
        });
        for (const QByteArray& block : blocks) {
            if (!reversed && debugShown())
                ui::form<DebugFormF>()->DisplayTX(QString::fromLatin1(block));
            if (lampLitPortOpen() && !ClientMode)
                MSComm1->output(block);
            ui::PauseWithEvents(0.1);
            if (!self)
                return;
            if (reversed && debugShown())
                ui::form<DebugFormF>()->DisplayTX(QString::fromLatin1(block));
        }
    } else if (family == QLatin1String("KENWOOD")) {
        for (const QString& command : RigReplies::startupCommands(us7)) {
            if (lampLitPortOpen() && !ft2000rcClient())
                MSComm1->output(command.toLatin1());
            if (Winsock2->State() == platform::Socket::Connected && RemoteServerMode)
                Winsock2->SendData(QStringLiteral("A0:") + command + QStringLiteral("\r\n"));
            // Near midnight the pause is skipped: the rest is not sent.
            if (!ui::pauseAllowedAt(ui::secondsSinceMidnight()))
                break;
            ui::PauseWithEvents(0.1);
            if (!self)
                return;
        }
    } else if (lampLitPortOpen() && !ClientMode) {
        MSComm1->output(us7.toLatin1());
    }
    if (ft2000rcClient())
        AcceptFreqReply = false;

    // The on/off keys that the start-up string switches on.
    struct Key
    {
        const QString* templ;
        CandyButton* button;
        bool* state;
    };
    const Key keys[] = {{&RigDef.User8, Command42, &UserKeyOn[8]},     {&RigDef.Band, CandyButton1[6], &BandKeyOn},
                        {&RigDef.User7, CandyButton1[4], &UserKeyOn[7]}, {&RigDef.User6, CandyButton1[1], &UserKeyOn[6]},
                        {&RigDef.User5, CandyButton1[0], &UserKeyOn[5]}};
    auto apply = [&](const QString& templ, CandyButton* button, bool& state) {
        const qsizetype slash = templ.indexOf(u'/');
        if (slash < 0)
            return;
        state = false;
        const QString on = templ.left(slash);
        if (us7.contains(on)) {
            state = true;
            if (button)
                button->setColorButtonUp(static_cast<ColorMath::OleColor>(static_cast<int64_t>(ButtonOnColor)));
        }
    };
    for (const Key& k : keys)
        apply(*k.templ, k.button, *k.state);
    for (int n = 1; n <= 9; ++n)
        apply(RigDef.Function[static_cast<size_t>(n)], functionKey(n), FnKeyOn[static_cast<size_t>(n)]);
}

void RIGform::upkeepKeepAlive()
{
    const QString name = upperName();
    const bool lit = !Shape2->isHidden();
    if (name.contains(QLatin1String("FT-950")) || name.contains(QLatin1String("FT-DX")) || name.contains(QLatin1String("FT-991"))) {
        ++KeepAliveTicks;
        if (lit && PowerOnTicks < 201)
            ++PowerOnTicks;
        if (KeepAliveTicks > 9) {
            KeepAliveTicks = 0;
            writeToRig(lit && PowerOnTicks < 200 ? QByteArrayLiteral("PS;FR0;BI1;SD0300;AN0;RM1;") : QByteArrayLiteral("PS;RM1;"));
        }
    }
    if (name.contains(QLatin1String("FT-DX")) && lit) {
        if (++MeterReadTicks >= 10) {
            MeterReadTicks = 0;
            const QString read = !XmitDot1->isHidden() ? QStringLiteral("PS;RM") + MeterNumber + u';' : QStringLiteral("PS;SM0;");
            writeToRig(read.toLatin1());
        }
    }
}

void RIGform::upkeepLevel()
{
    SetScanF* scan = ui::ifLoaded<SetScanF>();
    if (!scan || !Module::IsFormVisible(scan) || !(VuOn || BeaconWatch))
        return;
    const int peak = levelPeak ? levelPeak() : SoundMeter::GetPeak();
    const int sensitivity = std::max(scan->Slider2->value(), 1);
    const int level = std::min(peak * sensitivity, 99);
    scan->ProgressBar1->setValue(level);
    const bool signal = scan->ProgressBar1->value() > 99 - scan->Slider1->value();
    if (!signal) {
        // The signal has gone: the next one is reported again.
        ScanAlertSent = false;
        return;
    }
    WorldMap* map = ui::ifLoaded<WorldMap>();
    if (map && !map->Shape1->isHidden() && BeaconWatch) {
        if (scan->StopScan->Value()) {
            map->CLRALL();
            BeaconWatch = false;
            map->Shape1->hide();
        }
        if (scan->SendAlert->Value() && !ScanAlertSent)
            scan->SendBeaconMessage();
    }
    if (VuOn) {
        // One alert for each signal, not one for every tick it lasts.
        if (scan->SendAlert->Value() && !ScanAlertSent)
            scan->SendMessage();
        if (scan->StopScan->Value()) {
            ScanStepping = false;
            VuOn = 0;
            scan->Command4->setText(QStringLiteral("Scan"));
            scan->Command2->setText(QStringLiteral("Start VU"));
        }
    }
    ScanAlertSent = true;
}

void RIGform::upkeepFunctionLevel()
{
    FNForm* list = ui::ifLoaded<FNForm>();
    if (!list || !Module::IsFormVisible(list) || !VuOn)
        return;
    if (list->Slider2->value() == 0)
        list->Slider2->setValue(1);
    const int peak = levelPeak ? levelPeak() : SoundMeter::GetPeak();
    list->ProgressBar1->setValue(std::min(peak * list->Slider2->value(), 99));
    // A signal stops the memory scan.
    if (list->ProgressBar1->value() > 99 - list->Slider1->value())
        ScanOn = 0;
}

void RIGform::upkeepScan()
{
    SetScanF* scan = ui::ifLoaded<SetScanF>();
    if (!scan || !Module::IsFormVisible(scan) || scan->Command4->text() != QLatin1String("Stop"))
        return;
    ++ScanTicks;
    if (BandScan.ScanSeconds * 10 > ScanTicks)
        return;
    ScanTicks = 0;
    double next = conv::Val(ScanFreqText) + BandScan.ScanStep;
    if (next > BandScan.ScanEnd)
        next = BandScan.ScanStart;
    const QString text = conv::Str(next).trimmed();
    if (next > 0)
        FreqDisp->setText(text);
    ScanFreqText = text;
}

bool RIGform::upkeepBlink()
{
    if (!ModeBlinkOn)
        return false;
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    if (++ModeBlinkTicks == 10) {
        ModeBlinkTicks = 0;
        if (entry) {
            entry->EntryDot1->show();
            entry->EntryDot->hide();
        }
        ModeBlinkOn = false;
        return true;
    }
    ModeBlinkPhase = !ModeBlinkPhase;
    if (entry) {
        entry->EntryDot1->setVisible(ModeBlinkPhase);
        entry->EntryDot->show();
    }
    return false;
}

void RIGform::upkeepSkimmer()
{
    // CW Skimmer follows the dial.
    const QString dial = FreqDisp->text();
    if (!SkimmerUpdatePending || conv::Val(dial) == conv::Val(SkimmerLastFreq))
        return;
    if (++SkimmerDelayTicks < 10)
        return;
    SkimmerUpdatePending = false;
    SkimmerLastFreq = dial;
    if (SkimmerHeader.isEmpty())
        return;
    Desktop& d = desktop ? *desktop : realDesktop();
    if (!d.hasDisplay()) {
        if (!skimmerNoDisplayTold_) {
            skimmerNoDisplayTold_ = true;
            ui::msgBox(QStringLiteral("CW Skimmer cannot be told the frequency: there is no X display."));
        }
        return;
    }
    QPointer<RIGform> self(this);
    if (!d.activateWindow(SkimmerHeader))
        return;
    ui::PauseWithEvents(0.05);
    for (const QString& keys : {QStringLiteral("%C"), QStringLiteral("T"), dial, QStringLiteral("~")}) {
        if (!self || !d.typeKeys(keys))
            return;
        ui::PauseWithEvents(0.05);
    }
    if (InpScreen* entry = ui::ifLoaded<InpScreen>(); self && entry && Module::IsFormVisible(entry) && entry->windowState() == Qt::WindowNoState)
        entry->activateWindow();
}
