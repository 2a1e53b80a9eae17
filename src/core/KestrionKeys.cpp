// The main window's keys, the execute commands of outside programs, and the
// small handlers of the Daily Log fields (speech echo, Enter, tool tips and
// the hover readout of the large display).
#include "core/Kestrion.h"

#include "core/Module.h"
#include "speech/SpeechState.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LinkCommand.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "sending/SendingState.h"
#include "sending/VoiceKey.h"
#include "station/NetworkState.h"
#include "ui/Pause.h"

namespace {

// The right-click echo of a field: the field rests while its sentence is spoken.
void echoField(QWidget* field, const QString& sentence)
{
    field->setEnabled(false);
    SpeechEcho(sentence);
    ui::PauseWithEvents(1);
    field->setEnabled(true);
    field->setFocus();
}

void showReadout(Kestrion& k, const QString& text)
{
    k.Text7->setText(text);
    k.Text7->show();
    k.Text7->raise();
}

} // namespace

void Kestrion::Form_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    const int page = SSTab1->currentIndex();
    const bool dailyPages = page == 0 || page == 1;
    QString none;
    switch (keyCode) {
    case 27: // Esc
        SendBox->setText(QStringLiteral("ESC"));
        XMTing->setValue(0);
        if (Module::IsFormVisible<VoiceKey>())
            ui::form<VoiceKey>()->MMControl1_Command(QStringLiteral("stop"));
        if (page == 2 || page == 1)
            StopSend = kTrue;
        break;
    case 33: // Page Up
        if (HScroll1->Value() < 50)
            HScroll1->setValue(HScroll1->Value() + 1);
        break;
    case 34: // Page Down
        if (HScroll1->Value() > 1)
            HScroll1->setValue(HScroll1->Value() - 1);
        break;
    case 38: // Up
    case 40: // Down
        if (Module::IsFormVisible<RIGform>()) {
            if (keyCode == 38)
                ui::form<RIGform>()->AdjLeft();
            else
                ui::form<RIGform>()->AdjRight();
            setFocus();
        }
        keyCode = 0;
        break;
    case 113: // F2
        if (dailyPages)
            F2(none);
        break;
    case 114: // F3
        if (dailyPages)
            F3(none);
        break;
    case 115: // F4
    case 123: // F12
        if (dailyPages) {
            if (page == 1)
                SSTab1->setCurrentIndex(0);
            F4(none);
            CallSign->setFocus();
        } else if (keyCode == 123) {
            int f2 = 113;
            ui::form<InpScreen>()->formkeydown(f2, 0);
        }
        break;
    case 117: // F6: the first F-key message
        SendFkey(FKeyMessage(2));
        break;
    case 121: // F10: the own call
        SendF10x();
        MemoPad->setFocus();
        ui::PauseWithEvents(1);
        break;
    default:
        break;
    }
}

void Kestrion::Form_KeyPress(int& keyAscii)
{
    if (!EditingFKeys && keyAscii > 0)
        keyAscii = QChar(keyAscii).toUpper().unicode();
    if (keyAscii == 93) { // "]"
        FindClx(QString());
        keyAscii = 0;
    }
}

void Kestrion::Form_LinkExecute(const QString& command, int& cancel)
{
    (void)cancel;
    AdviseActive = kTrue;
    const linkcmd::Command c = linkcmd::parse(command);
    if (c.mode) {
        RIGform* rig = ui::form<RIGform>();
        switch (*c.mode) {
        case linkcmd::RigMode::Upper:
            rig->SetUpper();
            break;
        case linkcmd::RigMode::Lower:
            rig->SetLower();
            break;
        case linkcmd::RigMode::Cw:
            rig->SetCW();
            break;
        case linkcmd::RigMode::Fm:
            rig->SetFM();
            break;
        case linkcmd::RigMode::Am:
            rig->SetAM();
            break;
        case linkcmd::RigMode::Rtty:
            rig->SetRTTY();
            break;
        }
    }
    if (c.freqKHz) {
        RIGform* rig = ui::form<RIGform>();
        rig->FreqDisp->setText(*c.freqKHz);
        rig->FreqDisp->setFocus();
        rig->Command1->setFocus();
    }
}

void Kestrion::Address_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        focusNextChild();
        keyAscii = 0;
    }
}

void Kestrion::freq_KeyPress(int& keyAscii) { Address_KeyPress(keyAscii); }

void Kestrion::Address_MouseDown(int button, int shift, double x, double y)
{
    (void)shift, (void)x, (void)y;
    if (button == 2 && SpeechOn)
        echoField(Address, QStringLiteral("Address = ") + Address->text());
}

void Kestrion::freq_MouseDown(int button, int shift, double x, double y)
{
    (void)shift, (void)x, (void)y;
    if (button == 2 && SpeechOn)
        echoField(freq, QStringLiteral("Frequency = ") + freq->text());
}

void Kestrion::AllText_MouseDown(int button, int shift, double x, double y)
{
    (void)shift, (void)x, (void)y;
    if (button == 2 && SpeechOn && !AllText->toPlainText().isEmpty())
        echoField(AllText, AllText->toPlainText());
}

void Kestrion::USEQRZ_MouseDown(int button, int shift, double x, double y)
{
    (void)shift, (void)x, (void)y;
    if (!SpeechOn)
        return;
    const QString on = QStringLiteral("Use Q R Z data base on");
    const QString off = QStringLiteral("Use Q R Z data base off");
    const int value = USEQRZ->Value();
    if (button == 2) {
        SpeechEcho(value == 1 ? on : off);
        return;
    }
    // The state the click is about to set.
    if (value == 0)
        SpeechEcho(on);
    else if (value == 1)
        SpeechEcho(off);
}

void Kestrion::USEQRZ_MouseMove()
{
    if (DisplayPrompts)
        USEQRZ->setToolTip(QStringLiteral("Assumes you have subscribed to the QRZ XML service. If checked address and "
                                          "qth will be retrieved for each contact."));
    if (Module::IsFormVisible<LDisplay>())
        showReadout(*this, QStringLiteral("Use QRZ DB ") + (USEQRZ->Value() == 1 ? QStringLiteral("ON") : QStringLiteral("OFF")));
}

void Kestrion::AllText_MouseMove()
{
    if (DisplayPrompts)
        AllText->setToolTip(QStringLiteral("If QRZ db was downloaded from website the contact info will be displayed here"));
}

void Kestrion::Address_MouseMove()
{
    if (Module::IsFormVisible<LDisplay>())
        showReadout(*this, Address->text());
}

void Kestrion::freq_MouseMove()
{
    if (Module::IsFormVisible<LDisplay>())
        showReadout(*this, QStringLiteral("Freq ") + freq->text());
}

void Kestrion::SSTab1_MouseMove()
{
    if (!Module::IsFormVisible<LDisplay>())
        return;
    Text7->hide();
    if (Text7->x() != ui::toPixels(6140))
        Text7->setGeometry(ui::toPixels(6140), ui::toPixels(1), ui::toPixels(2535), Text7->height());
}

void Kestrion::Frame4_MouseMove()
{
    if (Module::IsFormVisible<LDisplay>())
        Text7->hide();
}

void Kestrion::Frame6_DragDrop()
{
    if (Module::IsFormVisible<LDisplay>())
        Text7->hide();
}
