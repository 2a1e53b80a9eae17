// The main window's keyer panel: its boxes are copied into the panel's rules,
// one handler runs there, and the result is shown on the controls.
#include "core/Kestrion.h"

#include "contest/definitions/ContestState.h"
#include "core/Module.h"
#include "dialogs/KeyScreen.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "platform/sound/Audio.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/comms/Socket.h"
#include "rig/window/LDisplay.h"
#include "rig/setup/PortConfig.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/KeyerPanel.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/AccessoryWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>

namespace {

using keyerpanel::Box;

// Mouse presses (with the button: 1 left, 2 right, 4 middle), mouse moves and
// the loss of the focus on one control, each handed to its handler.
class ControlEvents : public QObject
{
public:
    ControlEvents(QObject* owner, std::function<void(int)> press, std::function<void()> move,
                  std::function<void()> focusOut = {})
        : QObject(owner), press_(std::move(press)), move_(std::move(move)), focusOut_(std::move(focusOut))
    {
        // The main window takes its filters away before its controls go.
        setObjectName(QStringLiteral("mainEvents"));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (press_) {
                const auto* m = static_cast<QMouseEvent*>(event);
                press_(m->button() == Qt::RightButton ? 2 : m->button() == Qt::MiddleButton ? 4 : 1);
            }
            break;
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (move_)
                move_();
            break;
        case QEvent::FocusOut:
            if (focusOut_)
                focusOut_();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void(int)> press_;
    std::function<void()> move_;
    std::function<void()> focusOut_;
};

bool largeDisplayShown() { return ui::isLoaded<LDisplay>() && ui::form<LDisplay>()->isVisible(); }

// Stops the sounds of the six sound slots, 1 to 6 in turn.
void stopSixSounds()
{
    for (int slot = 1; slot <= 6; ++slot)
        if (platform::SoundBuffer* b = Module1::SoundBufferSlot(slot))
            b->stop();
}


} // namespace

// The check box of each of the panel's boxes (nullptr where the window has none).
static ui::CheckBox* panelBox(Kestrion& k, int b)
{
    switch (b) {
    case keyerpanel::CwKey: return k.CWKEY;
    case keyerpanel::RttyKeyer: return k.RttyKeyer;
    case keyerpanel::VoiceKeyer: return k.VoiceKeyer;
    case keyerpanel::VSynth: return k.VSynth;
    case keyerpanel::PcSpkr: return k.PCSPKR;
    case keyerpanel::SpeakerYN: return k.SpeakerYN;
    case keyerpanel::Paddle: return k.Paddle;
    case keyerpanel::SKey: return k.SKey;
    case keyerpanel::Practice: return k.Practice;
    case keyerpanel::Qrn: return k.QRN;
    case keyerpanel::Pileup: return k.PileCB;
    default: {
        const int i = b - keyerpanel::UseP0;
        return k.UseP.has(i) ? k.UseP[i] : nullptr;
    }
    }
}

void Kestrion::buildKeyerPanelControls()
{
    PCSPKR = new ui::CheckBox(QStringLiteral("PC Speaker"), CWKEY->parentWidget());
    PCSPKR->setObjectName(QStringLiteral("PCSPKR"));
    // Told apart from the keyer route's own PC Speaker box: this one is the
    // side tone the keyer sounds there.
    PCSPKR->setAccessibleName(QStringLiteral("PC Speaker side tone"));
    // Beside the route boxes, under "Transmitting".
    if (auto* grid = qobject_cast<QGridLayout*>(CWKEY->parentWidget()->layout()))
        grid->addWidget(PCSPKR, 1, 4);
    PileCB->setText(QStringLiteral("Pileup "));
    PileCB->setAccessibleName(QStringLiteral("Pileup"));

    connect(CWKEY, &ui::CheckBox::Click, this, &Kestrion::CWKEY_Click);
    connect(RttyKeyer, &ui::CheckBox::Click, this, &Kestrion::RttyKeyer_Click);
    connect(VoiceKeyer, &ui::CheckBox::Click, this, &Kestrion::VoiceKeyer_Click);
    connect(VSynth, &ui::CheckBox::Click, this, &Kestrion::VSynth_Click);
    connect(PCSPKR, &ui::CheckBox::Click, this, &Kestrion::PCSPKR_Click);
    connect(PileCB, &ui::CheckBox::Click, this, &Kestrion::PileCB_Click);
    connect(Timer1, &ui::Timer::Tick, this, &Kestrion::Timer1_Timer);
    // The practice tab's speed, tone and separation boxes.
    QWidget* practice = SSTab1->widget(5);
    auto* twinsRow = new QHBoxLayout;
    auto box = [practice](const QString& name, const QString& caption, const QString& text) {
        auto* b = new QLineEdit(text, practice);
        b->setObjectName(name);
        b->setAccessibleName(caption);
        return b;
    };
    CWspeed2 = box(QStringLiteral("CWspeed2"), QStringLiteral("Speed"), QStringLiteral("13"));
    Sendtone2 = box(QStringLiteral("Sendtone2"), QStringLiteral("Tone"), QStringLiteral("600"));
    Gap = box(QStringLiteral("Gap"), QStringLiteral("Seperation"), QStringLiteral("0"));
    twinsRow->addWidget(new QLabel(QStringLiteral("Tone         Speed   Seperation"), practice));
    twinsRow->addWidget(Sendtone2);
    twinsRow->addWidget(CWspeed2);
    twinsRow->addWidget(Gap);
    if (auto* grid = qobject_cast<QGridLayout*>(practice->layout()))
        grid->addLayout(twinsRow, grid->rowCount(), 0, 1, 3);

    // The sliders' design ranges and values (vertical sliders carry their
    // larger value at the top), and the boxes' design texts; set before the
    // handlers are bound, so nothing cascades yet.
    struct Design
    {
        ui::ScrollBar* bar;
        int min, max, value;
    };
    for (const Design& d : {Design{HScroll1, 5, 50, 24}, Design{HScroll2, 5, 50, 30}, Design{HScroll3, 300, 800, 700},
                            Design{HScroll4, -3000, 0, 0}, Design{VScroll1, 50, 5, 13}, Design{VScroll2, 50, 5, 13},
                            Design{VScroll3, 800, 400, 600}, Design{VScroll4, 9000, 0, 0}}) {
        d.bar->setMin(d.min);
        d.bar->setMax(d.max);
        d.bar->setValue(d.value);
        d.bar->setSmallChange(1);
        d.bar->setLargeChange(1);
    }
    CWspeed1->setText(QStringLiteral("24"));
    CWspeed->setText(QStringLiteral("13"));
    SendTone->setText(QStringLiteral("700"));
    RcvMax->setText(QStringLiteral("30"));
    HScroll4->hide();

    const std::pair<ui::ScrollBar*, keyerpanel::SliderId> sliders[] = {
        {HScroll1, keyerpanel::HScroll1}, {VScroll1, keyerpanel::VScroll1}, {VScroll2, keyerpanel::VScroll2},
        {HScroll3, keyerpanel::HScroll3}, {VScroll3, keyerpanel::VScroll3}};
    for (auto [bar, id] : sliders) {
        const int slider = id;
        connect(bar, &ui::ScrollBar::Change, this, [this, slider] { SpeedSlider_Change(slider); });
    }
    connect(HScroll2, &ui::ScrollBar::Change, this, &Kestrion::HScroll2_Change);
    connect(HScroll4, &ui::ScrollBar::Change, this, &Kestrion::HScroll4_Change);
    connect(VScroll4, &ui::ScrollBar::Change, this, &Kestrion::VScroll4_Change);
    connect(CWspeed1, &QLineEdit::textChanged, this, &Kestrion::CWspeed1_Change);
    connect(CWspeed2, &QLineEdit::textChanged, this, &Kestrion::CWspeed2_Change);
    connect(Gap, &QLineEdit::textChanged, this, &Kestrion::Gap_Change);
    for (ui::ScrollBar* tone : {HScroll3, VScroll3})
        tone->installEventFilter(new ControlEvents(this, {}, {}, [this] { ToneSlider_LostFocus(); }));
    const std::pair<QLineEdit*, int> speedBoxes[] = {{CWspeed, keyerpanel::CwSpeedBox},
                                                     {CWspeed1, keyerpanel::CwSpeed1Box},
                                                     {CWspeed2, keyerpanel::CwSpeed2Box},
                                                     {SendTone, keyerpanel::SendToneBox},
                                                     {Sendtone2, keyerpanel::SendTone2Box}};
    for (auto [edit, id] : speedBoxes) {
        const int b = id;
        edit->setMouseTracking(true);
        edit->installEventFilter(new ControlEvents(
            this, [this, b](int button) { SpeedBox_MouseDown(b, button); }, [this, b] { SpeedBox_MouseMove(b); }));
    }

    for (const auto& [i, r] : Option5.items()) {
        const int index = i;
        connect(r, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                Option5_Click(index);
        });
        connect(r, &QRadioButton::released, this, [this, index] { Option5_MouseUp(index); });
        r->setMouseTracking(true);
        r->installEventFilter(new ControlEvents(
            this, [this, index](int button) { Option5_MouseDown(index, button); },
            [this, index] { Option5_MouseMove(index); }));
    }
    for (int b = 0; b < keyerpanel::BoxCount; ++b) {
        if (ui::CheckBox* c = panelBox(*this, b)) {
            c->setMouseTracking(true);
            c->installEventFilter(new ControlEvents(
                this, [this, b](int button) { KeyerBox_MouseDown(b, button); }, [this, b] { KeyerBox_MouseMove(b); }));
        }
    }
    buildKeyerCommandControls();
}

void Kestrion::runKeyerPanel(int box, int option, bool mouseUp)
{
    keyerpanel::PanelState s;
    for (int b = 0; b < keyerpanel::BoxCount; ++b)
        if (ui::CheckBox* c = panelBox(*this, b))
            s.box[b] = c->Value();
    for (const auto& [i, r] : Option5.items())
        if (r->isChecked() && s.option == keyerpanel::OptionNone)
            s.option = i;
    s.modeColumn = QsoCols[3];
    s.digiMode = DigiMode->text();
    s.keyerOutputMode = KeyerOutputMode;
    s.inputTimerRunning = Timer1->Enabled();
    s.paddleTimerBusy = PaddleTimerBusy != 0;
    s.setupLoading = ContestLoading != 0;
    s.newContestPending = NewContestPending != 0;
    s.speechSetupOpen = ui::isLoaded<TTSSetup>() && ui::form<TTSSetup>()->isVisible();
    const auto before = s;

    keyerpanel::Panel panel(s);
    if (mouseUp)
        panel.optionMouseUp();
    else if (option >= 0)
        panel.optionClick(option);
    else
        panel.click(static_cast<Box>(box));

    // The panel's own boxes show the result without running their handlers
    // again: the rules already ran every nested change.
    for (int b = 0; b < keyerpanel::BoxCount; ++b) {
        if (b == keyerpanel::Practice || b == keyerpanel::Qrn || b == keyerpanel::Pileup)
            continue;
        if (ui::CheckBox* c = panelBox(*this, b); c && c->Value() != s.box[b]) {
            QSignalBlocker block(c);
            c->setValue(s.box[b]);
        }
    }
    for (const auto& [i, r] : Option5.items()) {
        QSignalBlocker block(r);
        r->setChecked(i == s.option);
    }
    if (s.modeColumn != before.modeColumn)
        QsoCols[3] = s.modeColumn;
    KeyerOutputMode = s.keyerOutputMode;
    PaddleTimerBusy = s.paddleTimerBusy ? 1 : 0;
    if (s.inputTimerRunning != before.inputTimerRunning)
        Timer1->setEnabled(s.inputTimerRunning);
    if (s.operatorShown) {
        Op->setVisible(true);
        OpOnly->setVisible(true);
    }
    if (s.showSpeechSetup)
        ui::form<TTSSetup>()->show();
    // The simulator's boxes run their own handlers.
    for (Box b : {keyerpanel::Practice, keyerpanel::Qrn, keyerpanel::Pileup})
        if (ui::CheckBox* c = panelBox(*this, b); c && c->Value() != s.box[b])
            c->setValue(s.box[b]);
    // Digi/RY ticked or unticked, by its own click or by the rules: the
    // route is kept for the next start.
    const bool clicked = box == keyerpanel::RttyKeyer && option < 0 && !mouseUp;
    if (!s.setupLoading && (clicked || s.box[keyerpanel::RttyKeyer] != before.box[keyerpanel::RttyKeyer]))
        KeepKeyerRoute();
}

void Kestrion::CWKEY_Click() { runKeyerPanel(keyerpanel::CwKey, -1, false); }
void Kestrion::RttyKeyer_Click() { runKeyerPanel(keyerpanel::RttyKeyer, -1, false); }
void Kestrion::VoiceKeyer_Click() { runKeyerPanel(keyerpanel::VoiceKeyer, -1, false); }
void Kestrion::VSynth_Click() { runKeyerPanel(keyerpanel::VSynth, -1, false); }
void Kestrion::PCSPKR_Click() { runKeyerPanel(keyerpanel::PcSpkr, -1, false); }
void Kestrion::SpeakerYN_Click() { runKeyerPanel(keyerpanel::SpeakerYN, -1, false); }
void Kestrion::Paddle_Click()
{
    runKeyerPanel(keyerpanel::Paddle, -1, false);
    // With no manual input left the main clock has its one-second interval.
    if (Paddle->Value() != 1 && SKey->Value() != 1)
        Timer2->setInterval(1000);
}
void Kestrion::SKey_Click() { runKeyerPanel(keyerpanel::SKey, -1, false); }
void Kestrion::Option5_Click(int index) { runKeyerPanel(-1, index, false); }
void Kestrion::Option5_MouseUp(int) { runKeyerPanel(-1, -1, true); }

void Kestrion::UseP_Click(int index)
{
    if (index == 1) {
        Module1::SetTopMost(this, UseP[1]->Value() == 1 ? int16_t(-1) : int16_t(0));
        return;
    }
    if (index >= 2 && index <= 5)
        runKeyerPanel(keyerpanel::UseP0 + index, -1, false);
}

void Kestrion::KeyerBox_MouseDown(int box, int button)
{
    ui::CheckBox* c = panelBox(*this, box);
    if (!c)
        return;
    const auto b = static_cast<Box>(box);
    // The practice box sets its tool tip on a press rather than on a move.
    if (b == keyerpanel::Practice && DisplayPrompts)
        c->setToolTip(keyerpanel::toolTip(b));
    if (!SpeechOn)
        return;
    const bool ticked = c->Value() == 1;
    // Any button but the right one tells the state the click is about to make.
    const bool right = button == 2;
    const QString text = keyerpanel::echoText(b, right ? ticked : !ticked, right);
    if (!text.isEmpty())
        SpeechEcho(text);
}

void Kestrion::KeyerBox_MouseMove(int box)
{
    ui::CheckBox* c = panelBox(*this, box);
    if (!c)
        return;
    const auto b = static_cast<Box>(box);
    if (DisplayPrompts && b != keyerpanel::Practice && !keyerpanel::toolTip(b).isEmpty())
        c->setToolTip(keyerpanel::toolTip(b));
    if (largeDisplayShown()) {
        Text7->setText(keyerpanel::hintLabel(b) + (c->Value() == 1 ? QStringLiteral("ON") : QStringLiteral("OFF")));
        Text7->setVisible(true);
    }
}

void Kestrion::Option5_MouseDown(int index, int button)
{
    if (!SpeechOn || button != 2 || !Option5.has(index))
        return;
    SpeechEcho(keyerpanel::optionEchoText(index, Option5[index]->isChecked()));
}

void Kestrion::Option5_MouseMove(int index)
{
    if (!Option5.has(index))
        return;
    if (DisplayPrompts)
        Option5[index]->setToolTip(keyerpanel::optionToolTip(index));
    if (largeDisplayShown()) {
        Text7->setText(keyerpanel::optionHintLabel(index) +
                       (Option5[index]->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF")));
        Text7->setVisible(true);
    }
}

void Kestrion::Timer1_Timer()
{
    if (PracticeTonePlaying && keyerpanel::practiceToneEnds(PracticeToneDeadline, ui::secondsSinceMidnight())) {
        PracticeTonePlaying = 0;
        PracticeToneRequested = 0;
        if (platform::SoundBuffer* tone = Module1::SoundBufferSlot(6))
            tone->stop();
    }
    const bool paddle = Paddle->Value() == 1;
    const bool straightKey = SKey->Value() == 1;
    if (!paddle && !straightKey)
        return;
    if (PaddleTimerBusy) {
        PaddleTimerBusy = 0;
        return;
    }
    PaddleTimerBusy = 1;
    if (const int16_t code = keyerpanel::pollCode(PaddleKind, PaddleComPort, paddle, straightKey)) {
        const double tone = std::clamp(conv::Val(SendTone->text()), -32768.0, 32767.0);
        SendChar1(keyerpanel::pollSpeed(CWspeed->text()), code, conv::CInt(tone), KeyerOutputMode, 0, CwCalibration);
    }
    PaddleTimerBusy = 0;
}

static keyerpanel::Slider sliderOf(const ui::ScrollBar* bar)
{
    return {std::min(bar->Min(), bar->Max()), std::max(bar->Min(), bar->Max()), bar->Value()};
}

void Kestrion::SpeedSlider_Change(int slider)
{
    keyerpanel::TwinsState s;
    s.hScroll1 = sliderOf(HScroll1);
    s.vScroll1 = sliderOf(VScroll1);
    s.vScroll2 = sliderOf(VScroll2);
    s.hScroll3 = sliderOf(HScroll3);
    s.vScroll3 = sliderOf(VScroll3);
    s.cwSpeed = CWspeed->text();
    s.cwSpeed1 = CWspeed1->text();
    s.cwSpeed2 = CWspeed2->text();
    s.sendTone = SendTone->text();
    s.sendTone2 = Sendtone2->text();
    keyerpanel::Twins(s).changed(static_cast<keyerpanel::SliderId>(slider));

    // The sliders show their twins' values without running the cascade again.
    const std::pair<ui::ScrollBar*, int> bars[] = {{HScroll1, s.hScroll1.value}, {VScroll1, s.vScroll1.value},
                                                   {VScroll2, s.vScroll2.value}, {HScroll3, s.hScroll3.value},
                                                   {VScroll3, s.vScroll3.value}};
    for (auto [bar, value] : bars) {
        if (bar->Value() != value) {
            QSignalBlocker block(bar);
            bar->setValue(value);
        }
    }
    // The boxes' own change handling runs (the speed command of CWspeed1).
    CWspeed->setText(s.cwSpeed);
    CWspeed1->setText(s.cwSpeed1);
    CWspeed2->setText(s.cwSpeed2);
    SendTone->setText(s.sendTone);
    Sendtone2->setText(s.sendTone2);
    // The rig window's CW speed bar and box follow the keyer panel's speed
    // (the bar's own change sends nothing to the rig).
    if (s.keyerPanelSpeedChanged && Module::IsFormVisible<RIGform>()) {
        RIGform* rig = ui::form<RIGform>();
        rig->VScroll4->setValue(s.hScroll1.value);
        rig->CWspeed->setText(QString::number(s.hScroll1.value));
    }
    // So do the keyer window's bar (a speed below its range shows at its end)
    // and its speed label.
    if (s.keyerPanelSpeedChanged && Module::IsFormVisible<KeyScreen>()) {
        KeyScreen* keyer = ui::form<KeyScreen>();
        {
            const QSignalBlocker block(keyer->VScroll1);
            keyer->VScroll1->setValue(s.hScroll1.value);
        }
        keyer->Label3->setCaption(CWspeed1->text());
    }
    if (SpeechOn)
        for (const QString& text : s.spoken)
            SpeechEcho(text);
    // What the start sets on the panel by itself shows no notice either.
    if (!s.hint.isEmpty() && largeDisplayShown() && StartSpeechHeld == 0) {
        Text7->setText(s.hint);
        Text7->setVisible(true);
    }
}

void Kestrion::CWspeed1_Change()
{
    const bool rigLoaded = ui::isLoaded<RIGform>();
    platform::Socket* link = rigLoaded ? ui::form<RIGform>()->Winsock2 : nullptr;
    const bool linkConnected = link && link->State() == 7;
    bool winKey = false;
    // Only a keyer port or a link that can take the command asks which keyer it is.
    if ((!ClientMode || RemoteServerMode) && (MSComm1->isOpen() || linkConnected)) {
        const int slot = rigLoaded ? static_cast<int>(conv::Val(ui::form<RIGform>()->Rport->text())) : 0;
        const QString entry = slot >= 0 && slot <= 8 ? PortKeyerPort[static_cast<size_t>(slot)] : QString();
        const int port = keyerpanel::keyerPortOfEntry(entry);
        winKey = port >= 1 && port <= 9 &&
                 ui::form<RigSpeedF>()->ComPort[static_cast<size_t>(port - 1)]->Text().toUpper() ==
                     QLatin1String("WINKEY");
    }
    switch (keyerpanel::speedRoute(ClientMode != 0, RemoteServerMode != 0, winKey, MSComm1->isOpen(), linkConnected)) {
    case keyerpanel::SpeedRoute::WinKeyPort:
        MSComm1->output(keyerpanel::winKeySpeedCommand(CWspeed1->text()));
        break;
    case keyerpanel::SpeedRoute::RemoteServer:
        for (const QString& text : keyerpanel::remoteServerSpeedTexts(CWspeed1->text()))
            link->SendData(text);
        break;
    case keyerpanel::SpeedRoute::RigLinkEcho:
        link->SendData(keyerpanel::rigLinkSpeedMessage(CWspeed->text()));
        break;
    case keyerpanel::SpeedRoute::None:
        break;
    }
}

void keyerpanel::echoWithPause(QWidget* box, const QString& text)
{
    QPointer<QWidget> c(box);
    c->setEnabled(false);
    SpeechEcho(text);
    const double end = ui::monotonicSeconds() + 1;
    for (double t = ui::monotonicSeconds(); t < end; t = ui::monotonicSeconds())
        ui::clock().waitForEvents(end - t);
    if (c) {
        c->setEnabled(true);
        c->setFocus();
    }
}

// ---- Receive maximum, volume, separation, and the practice window's twins ----

void Kestrion::HScroll2_Change()
{
    const QString value = QString::number(HScroll2->Value());
    RcvMax->setText(value);
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Receive Speed = ") + value);
}

void Kestrion::HScroll4_Change()
{
    const QString value = QString::number(HScroll4->Value());
    if (SpeechOn)
        SpeechEcho(QStringLiteral("VOLUME = ") + value);
    if (largeDisplayShown()) {
        Text7->setText(QStringLiteral("Volume ") + value);
        Text7->setVisible(true);
    }
}

void Kestrion::VScroll4_Change()
{
    Gap->setText(QString::number(VScroll4->Value()));
    if (largeDisplayShown()) {
        Text7->setText(QStringLiteral("Seperation ") + Gap->text());
        Text7->setVisible(true);
    }
}

void Kestrion::Gap_Change()
{
    if (Module::IsFormVisible<BigCw>())
        ui::form<BigCw>()->Gap->setText(Gap->text());
}

void Kestrion::CWspeed2_Change()
{
    if (Module::IsFormVisible<BigCw>())
        ui::form<BigCw>()->CWspeed2->setText(CWspeed2->text());
}

void Kestrion::ToneSlider_LostFocus()
{
    if (QRN->Value() != 1)
        return;
    // The practice tone follows the side-tone pitch; it stays silent until the
    // practice keying sounds an element.
    if (platform::SoundBuffer* tone = Module1::SoundBufferSlot(1))
        tone->stop();
    if (platform::SoundBuffer* tone =
            Module1::LoadSoundBuffer(QStringLiteral("cw.wav"), 1, keyerpanel::practiceToneRate(SendTone->text()))) {
        tone->play(true);
        tone->setVolume(-10000);
    }
}

static QLineEdit* speedBox(Kestrion& k, int box)
{
    switch (box) {
    case keyerpanel::CwSpeedBox: return k.CWspeed;
    case keyerpanel::CwSpeed1Box: return k.CWspeed1;
    case keyerpanel::CwSpeed2Box: return k.CWspeed2;
    case keyerpanel::SendToneBox: return k.SendTone;
    case keyerpanel::SendTone2Box: return k.Sendtone2;
    default: return nullptr;
    }
}

void Kestrion::SpeedBox_MouseDown(int box, int button)
{
    QLineEdit* edit = speedBox(*this, box);
    if (!edit || button != 2 || !SpeechOn)
        return;
    const keyerpanel::SpeedBoxTexts t = keyerpanel::speedBoxTexts(box);
    if (t.pause)
        keyerpanel::echoWithPause(edit, t.spoken + edit->text());
    else
        SpeechEcho(t.spoken + edit->text());
}

void Kestrion::SpeedBox_MouseMove(int box)
{
    QLineEdit* edit = speedBox(*this, box);
    if (!edit)
        return;
    const keyerpanel::SpeedBoxTexts t = keyerpanel::speedBoxTexts(box);
    if (DisplayPrompts)
        edit->setToolTip(t.toolTip);
    if (largeDisplayShown()) {
        Text7->setText(t.hint + edit->text());
        Text7->setVisible(true);
    }
}

// ---- The practice simulator's boxes ----

void Kestrion::QRN_Click()
{
    if (QRN->Value() != 1) {
        stopSixSounds();
        return;
    }
    if (!Label18[1]->isHidden()) {
        ui::msgBox(QStringLiteral("Please turn off multiuser in practice mode."));
        QRN->setValue(0);
        return;
    }
    // The noise: the narrow-filter noise while the rig window's filter lamp
    // is shown, else the wide one.
    if (platform::SoundBuffer* noise = Module1::SoundBufferSlot(4))
        noise->stop();
    const RIGform* rig = ui::ifLoaded<RIGform>();
    const bool narrow = rig && !rig->Nar1->isHidden();
    Module1::LoadSoundBuffer(narrow ? QStringLiteral("qrn1.wav") : QStringLiteral("qrn.wav"), 4, 39690);
    Practice->setValue(1);
    PracticeState.DialOffset = 0;
    SavedVolume = {0, -10000, -10000, 0, -10000, -10000};
    if (ui::isLoaded<InpScreen>())
        ui::form<InpScreen>()->MakeSound();
    // The RUN message set.
    Operator->setText(Text1->text());
    GetIt(QString());
    ContSetup(QString());
    Operator->setText(Text1->text());
    ChangeCF2(BackColor(Text1));
    RepeatRequested = 0;
    if (ui::isLoaded<InpScreen>()) {
        ui::form<InpScreen>()->EntryDot1->hide();
        ui::form<InpScreen>()->EntryDot->show();
    }
    StopSend = EntryActive = RunOn = kTrue;
    SandPOn = kFalse;
    Practice->setValue(1);
    if (platform::SoundBuffer* tone = Module1::SoundBufferSlot(1))
        tone->play(true);
    SpeakerYN->setValue(0);
    if (platform::SoundBuffer* tone = Module1::SoundBufferSlot(1))
        tone->setVolume(-10000);
    if (platform::SoundBuffer* noise = Module1::SoundBufferSlot(4))
        noise->play(true);
    if (Module::IsFormVisible<InpScreen>())
        ui::form<InpScreen>()->ECall->setFocus();
}

void Kestrion::Practice_Click()
{
    if (Practice->Value() == 1) {
        if (!Label18[1]->isHidden()) {
            ui::msgBox(QStringLiteral("Please turn off multiuser in practice mode."));
            Practice->setValue(0);
            QRN->setValue(0);
            return;
        }
        QRN->setValue(1);
        if (ui::isLoaded<InpScreen>()) {
            ui::form<InpScreen>()->EntryDot1->hide();
            ui::form<InpScreen>()->EntryDot->show();
        }
        StopSend = EntryActive = RunOn = kTrue;
        SandPOn = kFalse;
        SAdjust->setText(QStringLiteral(".15"));
        VoiceKeyer->setValue(0);
        HScroll2->show();
        HScroll4->show();
        DupIF->hide();
        WorkDupes->hide();
        RcvMax->show();
        Label19->show();
        Op->hide();
        OpOnly->hide();
        return;
    }
    PileCB->setValue(0);
    SAdjust->clear();
    // (The modem control of the digital-mode window takes its quiet value
    // here once that window is built.)
    QRN->setValue(0);
    Op->show();
    OpOnly->show();
    HScroll2->hide();
    WorkDupes->show();
    RcvMax->hide();
    HScroll4->hide();
    DupIF->show();
    if (CWKEY->Value() == 1)
        SpeakerYN->setValue(1);
    Label19->hide();
    stopSixSounds();
}

void Kestrion::PileCB_Click()
{
    if (PileCB->Value() != 1) {
        PracticeState.PileUpOn = kFalse;
        return;
    }
    PracticeState.PileUpOn = kTrue;
    Practice->setValue(1);
    CWKEY->setValue(1);
    UseP[2]->setValue(1);
    UseP[4]->setValue(1);
    QRN->setValue(1);
}
