// The rig window's life: its load with the position file RigF.pos, its first
// activation, its keys, DDE requests and close.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/comms/Dde.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/sound/Mixer.h"
#include "platform/comms/Socket.h"
#include "rig/window/LDisplay.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "rig/window/RigWindowRules.h"
#include "speech/SpeechState.h"
#include "station/Chatfrm.h"
#include "ui/Pause.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <functional>

namespace {

const QString PosFileName = QStringLiteral("RigF.pos");
// The frequency-request template of rigs that cannot be asked for their VFOs.
const QString NoVfoRequestTemplate = QStringLiteral("0000000003[1-8]10");

// The first activation's waits: long enough for a rig at 4800 baud to
// answer a VFO or mode request before the next one goes out.
constexpr double VfoRequestPause = 0.1;
constexpr double AfterFrequencyRequestPause = 0.05;

ColorMath::OleColor ole(double value) { return static_cast<ColorMath::OleColor>(static_cast<int64_t>(value)); }

// Runs one step of a handler that goes on when a step fails.
void step(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

// The window's key preview, and the pointer over the panel's background.
class RigWindowEvents : public QObject
{
public:
    explicit RigWindowEvents(RIGform& rig) : QObject(&rig), rig_(rig) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && watched == rig_.Panel) {
            rig_.Form_MouseMove();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (widget != &rig_ && !rig_.isAncestorOf(widget)))
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab move the focus and are no keys of the window
        // (Shift+Tab may come with the text of Ctrl+K, the keyer hot key).
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            return false;
        int shift = 0;
        if (e->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (e->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (e->modifiers() & Qt::AltModifier)
            shift |= 4;
        rig_.Form_KeyDown(e->key() == Qt::Key_F2 ? 113 : e->key(), shift);
        int ascii = 0;
        if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            ascii = e->key() - Qt::Key_A + 1;
        else if (e->text().size() == 1)
            ascii = e->text().front().unicode();
        if (ascii == 0)
            return false;
        rig_.Form_KeyPress(ascii);
        return ascii == 0;
    }

private:
    RIGform& rig_;
};

} // namespace

RIGform::~RIGform()
{
    // Handlers must not run on a window that is half gone.
    if (auto* app = QCoreApplication::instance())
        app->removeEventFilter(keyPreview_);
    delete keyPreview_;
    keyPreview_ = nullptr;
    for (QObject* filter : findChildren<QObject*>(QString(rigpanel::EventsName)))
        delete filter;
}

void RIGform::installKeyPreview()
{
    keyPreview_ = new RigWindowEvents(*this);
    qApp->installEventFilter(keyPreview_);
    Panel->setMouseTracking(true);
}

void RIGform::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !isUnloading())
        Form_LostFocus();
    ui::Form::changeEvent(event);
}

// ---- Load ----

void RIGform::Form_Load()
{
    ClientLinkStarted = 0;
    AutoPowerDone = 0;
    if (ShuttingDown)
        return;
    SliderBodyColor = 8421504;
    SliderThumbColor = 4210752;
    step([this] {
        // The sixteen covers line up with the slider switch buttons.
        for (int i = 20; i <= 35; ++i) {
            ui::PictureBox* cover = Picture10[static_cast<size_t>(i - 20)];
            CandyButton* key = CandyButton1[static_cast<size_t>(i)];
            if (!cover || !key)
                continue;
            cover->setGeometry(key->x(), ui::toPixels(2160), ui::toPixels(160), cover->height());
            cover->raise();
        }
    });
    // The panel's colours: grey buttons with white captions on a dark body,
    // lit buttons green.
    ButtonUpColor = 8421504;
    ButtonTextColor = 16777215;
    ButtonOffColor = ButtonUpColor;
    ButtonBrightColor = ButtonUpColor;
    PanelBackColor = 4210752;
    ButtonOnColor = 65280;
    ButtonStyle = 7;
    HScroll2->setValue(700);
    Label21->setText(QStringLiteral("700"));
    Timer1->setInterval(100);
    Timer1->setEnabled(true);
    EmulatedPortOn = kTrue;
    step([this] { SetBColor(); });
    step([this] { applyPosFile(); });
    // Reading the settings paints the display dark; polling saved as on
    // stays on.
    const bool polling = !PollOn->isHidden();
    step([this] {
        for (int n : {11, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17}) {
            ui::PictureBox* picture = Picture6[static_cast<size_t>(n)];
            if (picture && SLD60MDL::InitSlider(n, *picture))
                SLD60MDL::DrawSlider(SLD60MDL::Sliders[static_cast<size_t>(n)], *picture);
        }
    });
    for (size_t i = 1; i <= 46; ++i)
        if (gh[i])
            gh[i]->hide();
    if (!StreamingOn)
        step([this] { bandDefaults(); });
    step([this] { markSlot(1); });
    TimingCalibration = conv::Val(CwCalibrationText);
    MemorySlot = 1;
    RFGain->setValue(0);
    KNotch->setValue(0);
    ChartLines();
    setWidth(8415);
    Text6->hide();
    for (int n = 4; n <= 10; ++n)
        SLD60MDL::UpdateSlider(n);
    // The window always opens with the picture sliders.
    ScrollSlidersShown = kTrue;
    ShowSliders();
    if (polling) {
        PollOn->show();
        Polling->setColorButtonUp(ole(ButtonOnColor));
    }
    step([] { ui::form<Chatfrm>(); });
    // DDE execute requests addressed to the window.
    if (!ddeService_)
        ddeService_ = new platform::DdeServer(this);
    ddeService_->onExecute = [this](const QString& command) {
        int cancel = 0;
        Form_LinkExecute(command, cancel);
    };
    ddeService_->start(QStringLiteral("QVK32"), QStringLiteral("RIGform"));
}

void RIGform::applyPosFile()
{
    posfile::Reader pos(PosFileName);
    if (!pos.exists())
        return;
    // Lines 1 and 2 are read without an end test: a missing line is skipped.
    step([&] { setTop(static_cast<int>(pos.number())); });
    step([&] { setLeft(static_cast<int>(pos.number())); });
    using rigwindow::posField;
    bool voice = false;
    const std::function<void(const QString&)> lines[] = {
        // 3: the streaming lamp
        [this](const QString& l) {
            if (posField(l).trimmed().toUpper() == QLatin1String("TRUE"))
                Rem1->show();
        },
        // 4: the dial frequency
        [this](const QString& l) {
            if (!posField(l).isEmpty()) {
                FreqDisp->setText(posField(l).trimmed());
                // The last run's dial, until the rig reports its own.
                dialFromFile_ = true;
            }
        },
        // 5: the mode
        [this](const QString& l) {
            if (!posField(l).isEmpty())
                Mode->setCaption(posField(l).trimmed());
        },
        // 6: streaming
        [](const QString& l) {
            if (!posField(l).isEmpty())
                StreamingOn = conv::Val(posField(l)) == 1 ? kTrue : kFalse;
        },
        // 7: the width (the load sets its own later)
        [this](const QString& l) {
            if (!posField(l).isEmpty())
                setWidth(static_cast<int>(conv::Val(posField(l))));
        },
        // 8: the polling lamp
        [this](const QString& l) {
            if (posField(l) == QLatin1String("YES"))
                PollOn->show();
        },
        // 9: stay on top
        [this](const QString& l) { Front->setValue(static_cast<int>(conv::Val(l))); },
        // 10: the voice button lit
        [&voice](const QString& l) { voice = posField(l) == QLatin1String("YES"); },
        // 11: "Auto Mode"
        [this](const QString& l) { AMScb->setChecked(conv::Val(posField(l)) == 1); },
        // 12: the large display (its own setting decides)
        [](const QString&) {},
        // 13 to 17: the panel colours
        [](const QString& l) { ButtonUpColor = conv::Val(l); },
        [](const QString& l) { ButtonBrightColor = conv::Val(l); },
        [](const QString& l) { PanelBackColor = conv::Val(l); },
        [](const QString& l) { ButtonTextColor = conv::Val(l); },
        [](const QString& l) { ButtonOnColor = conv::Val(l); },
        // 18: the beat frequency
        [this](const QString& l) {
            HScroll2->setValue(static_cast<int>(conv::Val(l)));
            Label21->setText(QString::number(HScroll2->value()));
        },
        // 19: the slider kind (set below)
        [](const QString&) {},
        // 20, 21: the slider colours
        [](const QString& l) { SliderThumbColor = ole(conv::Val(l)); },
        [](const QString& l) { SliderBodyColor = ole(conv::Val(l)); },
        // 22, 23: the remote rig server
        [](const QString& l) { LinkHost = l; },
        [](const QString& l) { LinkPort = l; },
        // 24: empty
        [](const QString&) {},
        // 25: "I Am A Client"
        [this](const QString& l) {
            if (l != QLatin1String("Checked"))
                return;
            IAAC->setChecked(true);
            ClientMode = kTrue;
            IAAC->setText(QStringLiteral("I Am A Client ") + LinkHost + u':' + LinkPort);
        },
    };
    for (const auto& apply : lines) {
        if (pos.atEnd())
            break;
        const QString line = pos.text();
        step([&] { apply(line); });
    }
    // The colours read are applied; the polling and voice buttons then
    // light as the file says. An unlit button shows the face colour.
    ButtonOffColor = ButtonUpColor;
    step([this] { SetBColor(); });
    if (!PollOn->isHidden())
        Polling->setColorButtonUp(ole(ButtonOnColor));
    if (voice)
        Command58->setColorButtonUp(ole(ButtonOnColor));
    ScrollSlidersShown = 1;
    RigNumber = QStringLiteral("1");
    MemorySlot = 1;
    const bool polling = !PollOn->isHidden();
    step([this] { InitRig(QStringLiteral(" ")); });
    if (polling) {
        PollOn->show();
        Polling->setColorButtonUp(ole(ButtonOnColor));
    }
    step([this] {
        const std::optional<int> volume = platform::masterVolumeLeft();
        AFGain->setValue(rigwindow::afGainFromVolume(volume.value_or(0), AFGain->Max()));
    });
    FChange();
    StreamSavedSlot = static_cast<int>(conv::Val(Rport->text()));
    Command45->setCaption(QStringLiteral("Spot"));
    FocusOnActivate = true;
    setHeight(4700);
}

void RIGform::bandDefaults()
{
    RigNumber = QStringLiteral("1");
    ToFreq = 14350;
    FromFreq = 14000;
    CarrierModeFlag = true;
    UsbModeFlag = false;
    LsbModeFlag = false;
    Channel->setText(QStringLiteral("0.05"));
    StreamingOn = kFalse;
    Rem1->hide();
    BandBase = 14000;
    VFO->setText(conv::Str(5500 + conv::Val(RigRttyOffset)).trimmed());
    // The window's own band until the rig reports one; the band of the
    // contacts stays the operator's.
    BandCode = 20;
    ChartLines();
    Extra->show();
    step([this] { InitRig(QStringLiteral(" ")); });
    FromF->setText(conv::Str(FromFreq));
    ToF->setText(conv::Str(ToFreq));
    AFGain->setValue(0);
}

// ---- Activation ----

void RIGform::Form_Activate()
{
    if (RigWindowActivated)
        return;
    if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
        CWspeed->setText(k->CWspeed1->text());
        VScroll4->setValue(k->HScroll1->Value());
    }
    if (!(RemoteServerMode && ClientMode))
        VfoASelected = kTrue;
    // The FT2000RC log-in keeps the station settings; an empty password
    // takes the installation's default.
    if (RemoteLoginPassword.isEmpty())
        RemoteLoginPassword = DefaultRemoteLoginPassword;
    if (ChatPort.isEmpty())
        ChatPort = QStringLiteral("7302");
    RigWindowActivated = kTrue;
    Channel->setText(QStringLiteral(".05"));
    // The window may be closed while the requests pause: the activation ends then.
    QPointer<RIGform> self(this);

    step([this] {
        const QString slot = Rport->text();
        if (slot == QLatin1String("0"))
            xRig0_Click();
        for (int n = 1; n <= 8; ++n)
            if (slot == QString::number(n))
                xRig_Click(n);
    });
    if (!self)
        return;
    step([&self, this] {
        if (RigDef.GetFreq.isEmpty() || RigDef.GetFreq == NoVfoRequestTemplate || VfoRequested)
            return;
        RigNumber = QStringLiteral("1");
        SendData(QStringLiteral("XVFOA"));
        SendData(Shape29->isHidden() ? QStringLiteral("XVFOB") : QStringLiteral("XVFOA"));
        ui::PauseWithEvents(VfoRequestPause);
        if (!self)
            return;
        SendData(QStringLiteral("XREADMODE"));
        ui::PauseWithEvents(VfoRequestPause);
        if (!self)
            return;
        PendingRequestTag = QStringLiteral("F");
        SendData(Shape29->isHidden() ? QStringLiteral("XGETFREQB") : QStringLiteral("XGETFREQ"));
        VfoRequested = true;
        ui::PauseWithEvents(AfterFrequencyRequestPause);
        if (!self)
            return;
        // An activation by a click into the frequency box keeps the cursor
        // there, with whatever has been typed meanwhile.
        if (freqDispInUse())
            return;
        Command1->setFocus();
        focusEntryCall();
    });
    if (!self)
        return;
    step([this] {
        if (!FocusOnActivate)
            return;
        FocusOnActivate = false;
        if (freqDispInUse())
            return;
        FreqDisp->setFocus();
        Command27->setFocus();
        focusEntryCall();
    });
    step([this] {
        if (Front->Value() == 1)
            Module1::SetTopMost(this, kTrue);
    });
    step([this] {
        for (CandyButton* b : {VFOA, Command16})
            b->setColorButtonUp(ole(ButtonOnColor));
        for (CandyButton* b : {VFOB, Command17, Command18, Command14})
            b->setColorButtonUp(ole(ButtonOffColor));
    });
    step([this] {
        // The client listens for the server to connect in.
        if (ReverseConnect)
            listenForServer();
    });
    step([this] {
        if (Kestrion::CommandLine == QLatin1String("SERVER")) {
            ServerStartCountdown = 50;
            setWindowStateValue(0);
        }
    });
    step([this] {
        if (SpeechOn)
            Command58->setColorButtonUp(ole(ButtonOnColor));
    });
    // For speech support the large display opens with the window, shown
    // without taking the focus the operator works in.
    step([this] {
        if (SpeechOn)
            ShowLargeKeepingFocus();
    });
}

void RIGform::focusEntryCall()
{
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    if (entry && entry->isVisible() && entry->WindowState() == 0)
        entry->ECall->setFocus();
}

// ---- Keys, pointer, focus, DDE ----

void RIGform::Form_KeyDown(int keyCode, int shift)
{
    (void)shift;
    SpotSearchOn = false;
    if (keyCode != 113)
        return;
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    if (!entry || !entry->isVisible() || entry->WindowState() != 0) {
        if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
            k->activateWindow();
            k->setFocus();
        }
        return;
    }
    entry->ReturnToTheEntry();
}

void RIGform::Form_KeyPress(int& keyAscii)
{
    if (keyAscii != 11)
        return;
    keyAscii = 0;
    KeyerHotKey = kTrue;
    KeyScreen* keys = ui::form<KeyScreen>();
    keys->setWindowStateValue(0);
    keys->Show();
}

void RIGform::Form_LinkExecute(const QString& command, int& cancel)
{
    (void)cancel;
    ui::msgBox(command);
}

void RIGform::Form_LostFocus()
{
    if (!Text6->isHidden())
        Text6->hide();
}

void RIGform::Form_MouseMove()
{
    if (!Text1->isHidden())
        Text1->hide();
    HoveredSpotLabel = 0;
    Text6->hide();
}

// ---- Close ----

void RIGform::Form_QueryUnload(int& cancel)
{
    if (Kestrion::CommandLine != QLatin1String("SERVER") || ShuttingDown)
        return;
    // The serving instance closes as a whole.
    step([this] { SaveRigx(); });
    cancel = 1;
    if (ui::isLoaded<Kestrion>())
        ui::unload<Kestrion>();
}

void RIGform::Form_Unload(int& cancel)
{
    Form_QueryUnload(cancel);
    if (cancel)
        return;
    ManualPowerOff = 0;
    PowerOnReplySeen = 0;
    Timer1->setEnabled(false);
    GetDataBusy = 0;
    InitSent = 0;
    step([this] {
        if (posfile::passesWriteTest(*this))
            SaveRigx();
    });
    // The rig keys go into the settings file there is; none is made for them.
    if (platform::existsNoCase(Kestrion::IniPath))
        step([this] { SaveRig(RigDef.RigName); });
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->RIG1->setChecked(false);
    RigWindowActivated = 0;
    VfoRequested = false;
    if (ddeService_)
        ddeService_->stop();
    step([] { ui::unload<DebugFormF>(); });
    step([] { ui::unload<LDisplay>(); });
}

void RIGform::UnloadMe() { ui::unload(this); }

void RIGform::SaveRigx()
{
    auto yesNo = [](bool on) { return on ? QStringLiteral("YES") : QStringLiteral("NO"); };
    auto flag = [](bool on) { return conv::Str(on ? 1 : 0); };
    const QStringList lines = {
        posfile::singleText(Top()),
        posfile::singleText(Left()),
        Rem1->isHidden() ? QStringLiteral("False") : QStringLiteral("True"),
        FreqDisp->text(),
        Mode->text(),
        flag(StreamingOn != 0),
        posfile::singleText(Width()),
        yesNo(!PollOn->isHidden()),
        conv::Str(Front->Value()),
        yesNo(voiceLit()),
        flag(AMScb->isChecked()),
        flag(LargeDisplayOn != 0),
        conv::Str(ButtonUpColor),
        conv::Str(ButtonBrightColor),
        conv::Str(PanelBackColor),
        conv::Str(ButtonTextColor),
        conv::Str(ButtonOnColor),
        conv::Str(HScroll2->value()),
        conv::Str(ScrollSlidersShown),
        conv::Str(SliderThumbColor),
        conv::Str(SliderBodyColor),
        LinkHost,
        LinkPort,
        QString(),
        IAAC->isChecked() ? QStringLiteral("Checked") : QStringLiteral("UnChecked"),
    };
    if (!posfile::write(PosFileName, lines))
        throw platform::RuntimeError(platform::err::PermissionDenied, QStringLiteral("Permission denied"));
}

bool RIGform::voiceLit() const { return static_cast<double>(Command58->ColorButtonUp()) == ButtonOnColor; }
