// The decoder window's copy panel: its width, the copy box's keys, the
// Send CW window, loading and saving the copy box, the sending speed handed
// on to the keyer, and the keyer's controls beside the panel (tune, send the
// copy box, open the WinKey port, add the copy box to the keyer's grid).
#include "decoder/CopyPanel.h"
#include "decoder/DecoderState.h"
#include "decoder/FileWindows.h"
#include "decoder/InpScreen.h"
#include "decoder/Kestrion.h"
#include "decoder/MtrForm.h"
#include "decoder/RigForm.h"
#include "decoder/SoundMeter.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>

namespace quenodel {

namespace {

KeyerRoute currentRoute() { return currentKeyerRoute(); }

bool portSetUp() { return !ui::form<RigForm>()->Rspeed->text().isEmpty(); }

// Opens the WinKey's port unless it is open on that port already.
void openWinKeyPort()
{
    const KeyerRoute route = currentRoute();
    if (route.port <= 0 || !route.winKey)
        return;
    Kestrion* keyer = ui::form<Kestrion>();
    if (!keyer->PortOpen() || keyer->CommPort() != route.port)
        keyer->OpenPort(route.port);
}

void writeEscape()
{
    ui::form<Kestrion>()->setSendBox(QStringLiteral("ESC"));
    ui::form<InpScreen>()->SendBox->setText(QStringLiteral("ESC"));
}

} // namespace

bool MtrForm::keyerIsWinKey(int* port) const
{
    const KeyerRoute route = currentRoute();
    if (port)
        *port = route.port;
    return route.winKey;
}

void MtrForm::Command6_Click()
{
    if (portSetUp()) {
        openWinKeyPort();
        if (VScroll1->value() > 5) {
            // Hands the keyer its speed again: down one and back.
            VScroll1->setValue(VScroll1->value() - 1);
            ui::DoEvents();
            VScroll1->setValue(VScroll1->value() + 1);
            ui::DoEvents();
        }
    }
    if (Width() < 8000) {
        setWidth(10065);
        Text1->setFocus();
    } else {
        setWidth(5760);
    }
}

void MtrForm::CPY_Click()
{
    if (Width() >= 10000) {
        CPY->setText(QStringLiteral("Copy"));
        setWidth(5805);
    } else {
        setWidth(10170);
        CPY->setText(QStringLiteral("Close"));
    }
}

void MtrForm::LDF_Click()
{
    if (Width() < 6000)
        setWidth(8385);
    Directory* browser = ui::form<Directory>();
    browser->Show();
    browser->setHeight(4740);
    browser->setWidth(8010);
    browser->FSource->setText(QStringLiteral("txt"));
    browser->activate();
}

void MtrForm::SCT_Click()
{
    SaveAS* save = ui::form<SaveAS>();
    save->Show();
    save->Move(Left(), Top());
    save->setWidth(6705);
    save->setHeight(2385);
}

void MtrForm::Command5_Click()
{
    Text1->clear();
    Text1->setFocus();
}

void MtrForm::Text1_KeyDown(int keyCode)
{
    switch (keyCode) {
    case 113:
        ui::msgBox(QStringLiteral("Not available in stand alone mode"));
        break;
    case 17:
        CtrlDown = true;
        break;
    case 75:
        if (CtrlDown) {
            CtrlDown = false;
            ui::unload<InpScreen>();
            InpScreen* send = ui::form<InpScreen>();
            send->Show();
            send->activateWindow();
            send->SendBox->setFocus();
        }
        break;
    default:
        CtrlDown = false;
        break;
    }
}

int MtrForm::Text1_KeyPress(int keyAscii)
{
    if (!Shape3->isHidden())
        Shape3->hide();
    if (keyAscii == 11)
        return 0;
    if (keyAscii == 27) {
        Shape3->show();
        ui::DoEvents();
        writeEscape();
        Kestrion* keyer = ui::form<Kestrion>();
        if (keyerIsWinKey(nullptr) && keyer->PortOpen()) {
            // Empties the WinKey's send buffer.
            QString clear = QStringLiteral("0A");
            if (const auto bytes = SoundMeter::HexToBytes(clear))
                keyer->MSComm1->output(*bytes);
        }
        return 0;
    }
    return QChar(keyAscii).toUpper().unicode();
}

void MtrForm::EscapeAtWindow()
{
    ui::DoEvents();
    writeEscape();
}

void MtrForm::keyPressEvent(QKeyEvent* event)
{
    // Escape never presses the window's Close button: it stops sending.
    if (event->key() == Qt::Key_Escape) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr || focused == this)
            EscapeAtWindow();
        return;
    }
    ui::Form::keyPressEvent(event);
}

bool MtrForm::copyKey(QObject* watched, QKeyEvent* event)
{
    if (watched == RichTextBox1) {
        if (event->key() != Qt::Key_Escape)
            return false;
        writeEscape();
        return true;
    }
    // The key's code as the copy box's rules know it.
    const int key = event->key();
    int code = 0;
    if (key == Qt::Key_F2)
        code = 113;
    else if (key == Qt::Key_Control)
        code = 17;
    else if (key >= Qt::Key_A && key <= Qt::Key_Z)
        code = 65 + (key - Qt::Key_A);
    else if (key == Qt::Key_Escape)
        code = 27;
    else
        code = 0xFFFF;
    if ((event->modifiers() & Qt::ControlModifier) && key != Qt::Key_Control)
        Text1_KeyDown(17);
    Text1_KeyDown(code);
    // The character typed: a control character with Ctrl, as the
    // keyboard gives it.
    const QString typed = event->text();
    int ascii = typed.isEmpty() ? 0 : typed.at(0).unicode();
    if (key == Qt::Key_Escape)
        ascii = 27;
    else if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        ascii = 1 + (key - Qt::Key_A);
    if (ascii == 0)
        return key == Qt::Key_F2;
    const int kept = Text1_KeyPress(ascii);
    if (kept == 0)
        return true;
    if (kept != ascii) {
        Text1->insertPlainText(QString(QChar(kept)));
        return true;
    }
    return false;
}

void MtrForm::CWsP_Change()
{
    if (!Run.AutoXMT)
        return;
    const double v = conv::Val(CWsP->Caption());
    if (v >= 5 && v < 50)
        VScroll1->setValue(conv::CInt(v));
    ui::form<Kestrion>()->setCWSpeed(QString::number(VScroll1->value()));
}

void MtrForm::VScroll1_Change() { ui::form<Kestrion>()->setCWSpeed(QString::number(VScroll1->value())); }

void MtrForm::Label7_Change() { ui::form<Kestrion>()->setCWspeed1(Label7->Caption()); }

void MtrForm::Command8_Click()
{
    Kestrion* keyer = ui::form<Kestrion>();
    if (TuneLamp->isHidden()) {
        Setup.TuneLptBase = 400;
        keyer->SendChar1(20, 253, 700, 0, 0, Setup.KeyerCalibration);
        TuneLamp->show();
    } else {
        TuneLamp->hide();
        Setup.TuneLptBase = 300;
        keyer->SendChar1(20, 'E', 700, 0, 0, Setup.KeyerCalibration);
    }
}

void MtrForm::Label5_Click()
{
    if (portSetUp())
        openWinKeyPort();
}

void MtrForm::Label6_Click()
{
    // Nothing keys without a rig port and a keyer output for it: the
    // operator is told which output is set and where to choose one.
    if (const QString missing = missingKeyerOutput(); !missing.isEmpty()) {
        ui::msgBox(missing, ui::vbExclamation, QStringLiteral("Send CW"));
        return;
    }
    Kestrion* keyer = ui::form<Kestrion>();
    keyer->setSendBox(QString());
    ui::form<InpScreen>()->SendBox->clear();
    QString text = Text1->toPlainText();
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    Setup.WinKeyXoff = false;
    // A WinKey that never reports its buffer free again must not hold the
    // send for ever: the wait ends with the stop mark or after 10 s.
    constexpr double kXoffLimit = 10;
    for (const QChar c : text) {
        const double waitStart = ui::monotonicSeconds();
        while (Setup.WinKeyXoff && Shape3->isHidden() && ui::monotonicSeconds() - waitStart < kXoffLimit)
            ui::clock().waitForEvents(0.05);
        if (!Shape3->isHidden()) {
            Shape3->hide();
            return;
        }
        if (Setup.WinKeyXoff)
            return;
        keyer->SendChar1(conv::Val(keyer->CWSpeed()), c.unicode(), conv::Val(keyer->SendTone()), Setup.KeyerOutputMode,
                         0, Setup.KeyerCalibration);
        if (keyerIsWinKey(nullptr))
            ui::PauseWithEvents(0.01);
    }
}

void MtrForm::Command7_Click()
{
    const InpScreen* send = ui::ifLoaded<InpScreen>();
    if (send && !send->SendBox->text().isEmpty())
        return;
    ui::form<Kestrion>()->TDBGrids1Column24 += Text1->toPlainText();
}

} // namespace quenodel
