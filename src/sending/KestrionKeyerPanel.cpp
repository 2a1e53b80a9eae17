// The main window's keyer panel: its boxes are copied into the panel's rules,
// one handler runs there, and the result is shown on the controls.
#include "core/Kestrion.h"

#include "contest/ContestState.h"
#include "core/Module.h"
#include "core/StartupState.h"
#include "core/StationSettings.h"
#include "entry/EntryState.h"
#include "platform/Audio.h"
#include "platform/CommPort.h"
#include "platform/Convert.h"
#include "platform/Socket.h"
#include "rig/LDisplay.h"
#include "rig/PortConfig.h"
#include "rig/PortWindows.h"
#include "rig/RIGform.h"
#include "rig/RigState.h"
#include "sending/KeyerPanel.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Pause.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace {

using keyerpanel::Box;

// Mouse presses and moves over the panel's boxes and options.
class KeyerPanelEvents : public QObject
{
public:
    KeyerPanelEvents(Kestrion& k, int box, int option) : QObject(&k), k_(k), box_(box), option_(option) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(event);
            const int button = m->button() == Qt::RightButton ? 2 : m->button() == Qt::MiddleButton ? 4 : 1;
            if (option_ >= 0)
                k_.Option5_MouseDown(option_, button);
            else
                k_.KeyerBox_MouseDown(box_, button);
        } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
            if (option_ >= 0)
                k_.Option5_MouseMove(option_);
            else
                k_.KeyerBox_MouseMove(box_);
        }
        return false;
    }

private:
    Kestrion& k_;
    int box_;
    int option_;
};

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
    if (auto* grid = qobject_cast<QGridLayout*>(CWKEY->parentWidget()->layout()))
        grid->addWidget(PCSPKR, grid->rowCount(), 0);

    connect(CWKEY, &ui::CheckBox::Click, this, &Kestrion::CWKEY_Click);
    connect(RttyKeyer, &ui::CheckBox::Click, this, &Kestrion::RttyKeyer_Click);
    connect(VoiceKeyer, &ui::CheckBox::Click, this, &Kestrion::VoiceKeyer_Click);
    connect(VSynth, &ui::CheckBox::Click, this, &Kestrion::VSynth_Click);
    connect(PCSPKR, &ui::CheckBox::Click, this, &Kestrion::PCSPKR_Click);
    connect(Timer1, &ui::Timer::Tick, this, &Kestrion::Timer1_Timer);
    // The practice tab's speed and tone boxes.
    QWidget* practice = SSTab1->widget(5);
    auto* twinsRow = new QHBoxLayout;
    CWspeed2 = new QLineEdit(QStringLiteral("13"), practice);
    CWspeed2->setObjectName(QStringLiteral("CWspeed2"));
    CWspeed2->setAccessibleName(QStringLiteral("Speed"));
    Sendtone2 = new QLineEdit(QStringLiteral("600"), practice);
    Sendtone2->setObjectName(QStringLiteral("Sendtone2"));
    Sendtone2->setAccessibleName(QStringLiteral("Tone"));
    twinsRow->addWidget(new QLabel(QStringLiteral("Tone"), practice));
    twinsRow->addWidget(Sendtone2);
    twinsRow->addWidget(new QLabel(QStringLiteral("Speed"), practice));
    twinsRow->addWidget(CWspeed2);
    if (auto* grid = qobject_cast<QGridLayout*>(practice->layout()))
        grid->addLayout(twinsRow, grid->rowCount(), 0, 1, 3);
    const std::pair<ui::ScrollBar*, keyerpanel::SliderId> sliders[] = {
        {HScroll1, keyerpanel::HScroll1}, {VScroll1, keyerpanel::VScroll1}, {VScroll2, keyerpanel::VScroll2},
        {HScroll3, keyerpanel::HScroll3}, {VScroll3, keyerpanel::VScroll3}};
    for (auto [bar, id] : sliders) {
        const int slider = id;
        connect(bar, &ui::ScrollBar::Change, this, [this, slider] { SpeedSlider_Change(slider); });
    }
    connect(CWspeed1, &QLineEdit::textChanged, this, &Kestrion::CWspeed1_Change);

    for (const auto& [i, r] : Option5.items()) {
        const int index = i;
        connect(r, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                Option5_Click(index);
        });
        connect(r, &QRadioButton::released, this, [this, index] { Option5_MouseUp(index); });
        r->installEventFilter(new KeyerPanelEvents(*this, -1, index));
    }
    for (int b = 0; b < keyerpanel::BoxCount; ++b) {
        if (b == keyerpanel::Practice || b == keyerpanel::Qrn || b == keyerpanel::Pileup)
            continue;
        if (ui::CheckBox* c = panelBox(*this, b)) {
            c->setMouseTracking(true);
            c->installEventFilter(new KeyerPanelEvents(*this, b, -1));
        }
    }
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
}

void Kestrion::CWKEY_Click() { runKeyerPanel(keyerpanel::CwKey, -1, false); }
void Kestrion::RttyKeyer_Click() { runKeyerPanel(keyerpanel::RttyKeyer, -1, false); }
void Kestrion::VoiceKeyer_Click() { runKeyerPanel(keyerpanel::VoiceKeyer, -1, false); }
void Kestrion::VSynth_Click() { runKeyerPanel(keyerpanel::VSynth, -1, false); }
void Kestrion::PCSPKR_Click() { runKeyerPanel(keyerpanel::PcSpkr, -1, false); }
void Kestrion::SpeakerYN_Click() { runKeyerPanel(keyerpanel::SpeakerYN, -1, false); }
void Kestrion::Paddle_Click() { runKeyerPanel(keyerpanel::Paddle, -1, false); }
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
    if (!SpeechOn)
        return;
    ui::CheckBox* c = panelBox(*this, box);
    if (!c)
        return;
    const bool ticked = c->Value() == 1;
    // Any button but the right one tells the state the click is about to make.
    const bool right = button == 2;
    const QString text = keyerpanel::echoText(static_cast<Box>(box), right ? ticked : !ticked, right);
    if (!text.isEmpty())
        SpeechEcho(text);
}

void Kestrion::KeyerBox_MouseMove(int box)
{
    ui::CheckBox* c = panelBox(*this, box);
    if (!c)
        return;
    const auto b = static_cast<Box>(box);
    if (DisplayPrompts && !keyerpanel::toolTip(b).isEmpty())
        c->setToolTip(keyerpanel::toolTip(b));
    if (ui::isLoaded<LDisplay>() && ui::form<LDisplay>()->isVisible()) {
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
    if (ui::isLoaded<LDisplay>() && ui::form<LDisplay>()->isVisible()) {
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
    if (SpeechOn)
        for (const QString& text : s.spoken)
            SpeechEcho(text);
    if (!s.hint.isEmpty() && ui::isLoaded<LDisplay>() && ui::form<LDisplay>()->isVisible()) {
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
