/*
 * Runs the keyer window: typed characters and the stored function key texts are sent through a
 * KeyerHost that host() makes anew for each send. Keys enter at eventFilter, which turns them into
 * the program's key codes and calls the handlers; these can change the code they get by reference,
 * and 0 means used up. A send or a handler can end with the window closed, so code that goes on
 * afterwards checks a QPointer first. The texts live in the program-wide KeyerTexts. Form_Load
 * reads them with the window position from the position file, and Form_Unload writes them back.
 */
#include "dialogs/KeyScreen.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "dialogs/DialogsState.h"
#include "dialogs/KeyScreenRules.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "interchange/MemoF.h"
#include "lookup/LookupControls.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "sending/DigitalBinding.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kKeyerFile = QStringLiteral("KeyScreen.pos");

} // namespace

// The keyer window's sending bound to the main window, the entry screen, the
// rig window and the digital-mode window.
class KeyScreenBinding : public sending::DigitalBindingOn<keyscreen::KeyerHost>
{
public:
    // The main window is held by reference and must outlive the binding. The keyer window may
    // close during a send, so it is held by a QPointer that turns null.
    KeyScreenBinding(Kestrion& k, KeyScreen* w) : DigitalBindingOn(k), w_(w) {}
    keyscreen::KeyerBoxes boxes() override
    {
        // The four values are passed by position, so their order must match KeyerBoxes.
        return {k_.RttyKeyer->Value(), k_.VSynth->Value(), k_.QRN->Value(), k_.Practice->Value()};
    }
    QString entryCall() override
    {
        InpScreen* e = ui::ifLoaded<InpScreen>();
        return e ? e->ECall->text() : QString();
    }
    void focusMemoPad() override { k_.MemoPad->setFocus(); }
    void keyChar(QChar c) override
    {
        // Speed and tone are read from the main window for every character, so a change takes
        // effect with the next one.
        k_.SendChar1(static_cast<int16_t>(conv::CInt(conv::Val(k_.CWspeed->text()))), static_cast<int16_t>(c.unicode()),
                     static_cast<int16_t>(conv::CInt(conv::Val(k_.SendTone->text()))), KeyerOutputMode, 0, CwCalibration);
    }
    void soundChar(QChar c) override
    {
        // The speed is divided by 2.5 on the way: 30 goes in as 12.
        k_.sendwave(static_cast<int16_t>(c.unicode()), conv::Val(k_.CWspeed1->text()) / 2.5, 1, 0);
    }
    void remoteSendLine(const QString& line) override
    {
        // Without a connected socket the line is dropped silently. Here and below, the other
        // windows are looked up at each call because they can be closed between two characters.
        if (RIGform* rig = ui::ifLoaded<RIGform>(); rig && rig->Winsock2->State() == platform::Socket::Connected)
            rig->Winsock2->SendData(line);
    }
    QString typingText() override { return w_ ? w_->CWText->toPlainText() : QString(); }
    void setTypingText(const QString& text) override
    {
        if (w_)
            w_->CWText->setPlainText(text);
    }
    void setTransmitLamp(bool on) override
    {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->XmitDot1->setVisible(on);
    }
    void rigSwitch() override
    {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->Switch();
    }
    void checkLicense() override
    {
        if (InpScreen* e = ui::ifLoaded<InpScreen>())
            e->CheckLicense();
    }
    // An unset DISPLAY and an empty one both count as no display.
    bool hasDisplay() override { return !qEnvironmentVariableIsEmpty("DISPLAY"); }
    void tellNoDisplay() override
    {
        // The flag lives in the window because a new binding is made for each send and would
        // forget it. The operator is thus told once per keyer window.
        if (!w_ || w_->noDisplayTold_)
            return;
        // Set before the message opens, so that a call arriving while it is shown does not open a
        // second one.
        w_->noDisplayTold_ = true;
        ui::msgBox(QStringLiteral("The digital program cannot be typed into: there is no X display."));
    }

private:
    QPointer<KeyScreen> w_;
};

KeyScreen::KeyScreen()
{
    setObjectName(QStringLiteral("KeyScreen"));
    setWindowTitle(QStringLiteral("CW/Rtty Keyer"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    auto* layout = new QVBoxLayout(this);

    Label4 = lookupui::label(this, "Label4",
                             QStringLiteral("TRANSMIT SECTION Tab key moves back and forth between xmt and rcv. Enter key exits"));
    layout->addWidget(Label4);
    auto* transmit = new QHBoxLayout;
    CWText = new QPlainTextEdit(this);
    CWText->setObjectName(QStringLiteral("CWText"));
    CWText->setAccessibleName(QStringLiteral("Transmit section"));
    CWText->setTabChangesFocus(true);
    CWText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    transmit->addWidget(CWText, 1);
    auto* speed = new QVBoxLayout;
    // Holds until Form_Load puts in the main window's speed.
    Label3 = new ui::Label(QStringLiteral("30"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAccessibleName(QStringLiteral("CW speed"));
    VScroll1 = new ui::ScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(QStringLiteral("CW speed"));
    // The range is given reversed, with the larger value as the minimum. The Page Up and Page Down
    // keys do not use this bar: they step HScroll1 between 1 and 50.
    VScroll1->setMin(50);
    VScroll1->setMax(5);
    VScroll1->setFocusPolicy(Qt::StrongFocus);
    speed->addWidget(Label3);
    speed->addWidget(VScroll1, 1);
    transmit->addLayout(speed);
    layout->addLayout(transmit, 1);

    Label1 = lookupui::label(this, "Label1", QStringLiteral("Right Click on function key to set the value"));
    layout->addWidget(Label1);
    auto* keys = new QHBoxLayout;
    for (size_t i = 0; i < Command2.size(); ++i) {
        // Button i stands for key F(i + 1) and for KeyerTexts[i].
        Command2[i] = lookupui::button(this, qPrintable(QStringLiteral("Command2_%1").arg(i)), QString());
        Command2[i]->setAccessibleName(QStringLiteral("Function key %1").arg(i + 1));
        Command2[i]->setMinimumWidth(ui::toPixels(450));
        // The clicked signal does not report the right button, so the filter has to catch it.
        Command2[i]->installEventFilter(this);
        keys->addWidget(Command2[i]);
    }
    layout->addLayout(keys);
    auto* buttons = new QHBoxLayout;
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Functions"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Clear"));
    Command4->setAccessibleName(QStringLiteral("Clear the transmit section"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    RECV = lookupui::label(this, "RECV",
                           QStringLiteral("RECEIVE SECTION Tab key moves back and forth between xmt and rcv. Enter key exits"));
    layout->addWidget(RECV);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Receive section"));
    Text1->setTabChangesFocus(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Text1, 1);
    auto* receive = new QHBoxLayout;
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Clear"));
    Command5->setAccessibleName(QStringLiteral("Clear the receive section"));
    Command6 = lookupui::button(this, "Command6", QStringLiteral("Close"));
    Command6->setAccessibleName(QStringLiteral("Close the keyer"));
    receive->addWidget(Command5);
    receive->addStretch(1);
    receive->addWidget(Command6);
    layout->addLayout(receive);

    // Command1 follows CWText and Command5 follows Text1. These are the buttons that pass the
    // focus on to the other section when KeyerTabPending is set.
    QWidget* order[] = {CWText,     Command1,   Command2[0], Command2[1],  Command2[2],  Command2[3],
                        Command2[4], Command2[5], Command2[6], Command2[7], Command2[8], Command2[9],
                        Command2[10], Command2[11], Command3, Command4, VScroll1, Text1, Command5, Command6};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    for (QWidget* w : std::initializer_list<QWidget*>{CWText, Text1, Command1, Command4, Command5})
        w->installEventFilter(this);
    connect(CWText, &QPlainTextEdit::textChanged, this, &KeyScreen::CWText_Change);
    connect(Command1, &QPushButton::clicked, this, &KeyScreen::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &KeyScreen::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &KeyScreen::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &KeyScreen::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &KeyScreen::Command6_Click);
    connect(VScroll1, &ui::ScrollBar::Change, this, &KeyScreen::VScroll1_Change);
    // A left click, or the keyboard on a focused button, arrives here as button 1 and sends the
    // text; the right button comes from eventFilter as 2.
    for (int i = 0; i < 12; ++i)
        connect(Command2[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command2_MouseDown(i, 1); });
    resize(ui::toPixels(8400), ui::toPixels(5400));
}

KeyScreen::~KeyScreen()
{
    // The child widgets outlive this destructor, because the QWidget base deletes them later. With
    // the filters removed, their last events no longer come here.
    for (QWidget* w : std::initializer_list<QWidget*>{CWText, Text1, Command1, Command4, Command5})
        w->removeEventFilter(this);
    for (QPushButton* b : Command2)
        b->removeEventFilter(this);
}

std::unique_ptr<keyscreen::KeyerHost> KeyScreen::host()
{
    // A factory that is set takes precedence over the real windows. The caller owns the host and
    // must test it for null.
    if (HostFactory)
        return HostFactory();
    // The routes are the main window's: without it nothing is sent.
    Kestrion* k = ui::ifLoaded<Kestrion>();
    return k ? std::make_unique<KeyScreenBinding>(*k, this) : nullptr;
}

// ---- life cycle ----

void KeyScreen::applyServerRule()
{
    // Called on loading and again on each activation, since the main window may be minimized only
    // after the keyer was loaded.
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k && k->isMinimized() && Kestrion::CommandLine == QLatin1String("SERVER"))
        k->CWKEY->setValue(1);
}

void KeyScreen::Form_Load()
{
    Module1::SetTopMost(this, -1);
    if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
        {
            // Without the blocker, setting the bar would emit Change, and VScroll1_Change would
            // write the value back into HScroll1.
            const QSignalBlocker block(VScroll1);
            VScroll1->setValue(k->HScroll1->Value());
        }
        Label3->setCaption(k->CWspeed1->text());
    }
    // Runs even while the program shuts down; the position file is not read then.
    applyServerRule();
    if (!ShuttingDown)
        readPositionFile();
}

void KeyScreen::readPositionFile()
{
    // The file holds the left edge, the top edge and twelve texts, one to a line. The end is
    // tested before each read, so a short file leaves the remaining values alone. The thirteenth
    // entry of KeyerTexts is neither read nor written.
    posfile::Reader file(kKeyerFile, posfile::Profile::Shared);
    if (!file.exists())
        return;
    try {
        if (!file.atEnd())
            setLeft(conv::CInt(conv::Val(file.text())));
        if (!file.atEnd())
            setTop(conv::CInt(conv::Val(file.text())));
        for (size_t i = 0; i < 12 && !file.atEnd(); ++i)
            KeyerTexts[i] = file.text();
    } catch (const std::exception&) {
        // A line that does not fit leaves the rest as it was.
    }
}

void KeyScreen::writePositionFile()
{
    // Empty texts get a line too, because the reader tells the keys apart by line alone: the text
    // of F3, index 2, is on the fifth line.
    QStringList lines{QString::number(Left()), QString::number(Top())};
    for (size_t i = 0; i < 12; ++i)
        lines << KeyerTexts[i];
    posfile::write(kKeyerFile, lines, posfile::Profile::Shared);
}

void KeyScreen::Form_Activate()
{
    if (isVisible()) {
        // Taking the focus runs CWText_GotFocus, which clears the box or puts a pending function
        // text back. The cursor is therefore moved afterwards.
        CWText->setFocus();
        CWText->moveCursor(QTextCursor::End);
        for (size_t i = 0; i < Command2.size(); ++i)
            if (!KeyerTexts[i].isEmpty())
                Command2[i]->setText(KeyerTexts[i].left(3));
    }
    applyServerRule();
}

void KeyScreen::Form_Unload(int& cancel)
{
    (void)cancel;
    // Each step has its own try block, so a broken connection does not keep ShutIt from running,
    // and neither failure prevents the saving below. cancel is left alone, so the window does not
    // refuse to close.
    try {
        RIGform* rig = ui::ifLoaded<RIGform>();
        if (ClientMode && rig && rig->Winsock2->State() == platform::Socket::Connected) {
            rig->EchoBack1(QStringLiteral("bTX"), QStringLiteral("0"));
            rig->SendData(QStringLiteral("XSETBRAVO"));
        }
    } catch (const std::exception&) {
    }
    try {
        ShutIt();
    } catch (const std::exception&) {
    }
    // The position and the key texts are saved together, so in any window state but 0 neither is.
    if (WindowState() == 0)
        writePositionFile();
}

// ---- sending ----

void KeyScreen::Sendx(int n)
{
    // Without a host nothing is sent and nothing is reported.
    if (std::unique_ptr<keyscreen::KeyerHost> h = host())
        keyscreen::sendx(n, *h);
}

void KeyScreen::ShutIt()
{
    if (std::unique_ptr<keyscreen::KeyerHost> h = host())
        keyscreen::shutIt(*h);
}

void KeyScreen::sendFunction(int n)
{
    // Sending or waiting can end with the window closed, so members are touched again only after a
    // test of self. n must be 0 to 12, the range of KeyerTexts: the buttons give 0 to 11, and F13
    // gives 12.
    QPointer<KeyScreen> self(this);
    // Set before the focus moves, because CWText_GotFocus reads both fields and would otherwise
    // clear the box.
    FKeyPending = true;
    FKeyIndex = n;
    CWText->setFocus();
    // Needed when the box already has the focus, since setFocus then causes no FocusIn to fill it.
    CWText->setPlainText(KeyerTexts[static_cast<size_t>(n)]);
    CWText->moveCursor(QTextCursor::End);
    Sendx(n);
    if (!self)
        return;
    Kestrion* k = ui::ifLoaded<Kestrion>();
    const double speed = k ? conv::Val(k->CWspeed1->text()) : 0;
    // Waits 0.2 seconds at a speed of 30. The test also keeps a speed of 0 out of the division.
    // FKeyPending stays set during the wait, so a focus change meanwhile puts the text back.
    if (speed > 0)
        Module1::WaitSeconds(6 / speed);
    if (self)
        FKeyPending = false;
}

// ---- the typing box ----

void KeyScreen::CWText_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    // Any key lifts an earlier stop, even Shift alone; Escape sets it again below. A ticked
    // NoSendCB is cleared in the same way.
    KeyerStop = 0;
    if (InpScreen* e = ui::ifLoaded<InpScreen>(); e && e->NoSendCB->Value() == 1)
        e->NoSendCB->setValue(0);
    Kestrion* k = ui::ifLoaded<Kestrion>();
    // The codes are those keyCodeOf returns: 33 and 34 for Page Up and Page Down, 27 for Escape,
    // 112 for F1.
    switch (keyCode) {
    case 33:
        if (k && k->HScroll1->Value() < 50)
            k->HScroll1->setValue(k->HScroll1->Value() + 1);
        break;
    case 34:
        if (k && k->HScroll1->Value() > 1)
            k->HScroll1->setValue(k->HScroll1->Value() - 1);
        break;
    case 27:
        KeyerStop = 1;
        if (k) {
            // Clearing first makes a repeated Escape change the text again, even when "ESC" is
            // still in the box.
            k->SendBox->clear();
            k->SendBox->setText(QStringLiteral("ESC"));
        }
        break;
    default:
        // F1 to F13 send texts 0 to 12; the keys above F13 have no text.
        if (keyCode >= 112 && keyCode <= 124) {
            const int n = keyCode - 112;
            // Marks the key as used for the caller. It is set before sendFunction, which may take
            // a while.
            keyCode = 0;
            sendFunction(n);
        }
        break;
    }
}

void KeyScreen::CWText_KeyPress(int& keyAscii)
{
    // Text is sent and shown in capitals: q (113) becomes Q (81), and the caller inserts the
    // changed code. A code of 0 tells it to insert nothing.
    QChar c = QChar(keyAscii).toUpper();
    keyAscii = c.unicode();
    if (keyAscii == 13) {
        keyAscii = 0;
        // A failing rig must not keep Enter from closing the window.
        try {
            if (RIGform* rig = ui::ifLoaded<RIGform>()) {
                rig->XmitDot1->setVisible(false);
                rig->Switch();
            }
        } catch (const std::exception&) {
        }
        // The window is given up before the focus goes elsewhere. eventFilter checks its QPointer
        // after this call.
        ui::unload(this);
        // With KeyerHotKey set and that program running, its window gets the focus and the flag is
        // used up. The steps below, which lead back to the entry screen, are then skipped.
        if (Module1::IsProcessRunning(QStringLiteral("QuenodelWA.exe")) && KeyerHotKey) {
            platform::Desktop::activateWindow(QStringLiteral("NQ0XZK Quenodel With Audio"));
            KeyerHotKey = 0;
            return;
        }
        Kestrion* k = ui::ifLoaded<Kestrion>();
        // The counterpart of CWText_GotFocus, which calls SilenceIt under the same two conditions.
        if (k && k->Practice->Value() == 1 && k->QRN->Value() == 1)
            if (InpScreen* e = ui::ifLoaded<InpScreen>())
                e->MakeSound();
        BackFromSendBox = 1;
        InpScreen* e = ui::ifLoaded<InpScreen>();
        QWidget* back = nullptr;
        // Leads back to the field that FieldInFocus names. A number not listed, a closed entry
        // screen or a hidden memo window leaves back null, and the focus is not moved.
        switch (FieldInFocus) {
        case 1: back = e ? e->ECall : nullptr; break;
        case 2: back = e ? e->HisRST : nullptr; break;
        case 3: back = e ? e->myRST : nullptr; break;
        case 7: back = e ? e->Col7 : nullptr; break;
        case 10: back = e ? e->Col10 : nullptr; break;
        case 11: back = e ? e->Col11 : nullptr; break;
        case 12:
            if (Module::IsFormVisible<MemoF>())
                back = ui::form<MemoF>();
            break;
        default: break;
        }
        if (back) {
            // The field's window is activated first, because keyboard input goes to the active
            // window.
            back->activateWindow();
            back->setFocus();
        }
        return;
    }
    // Nothing is sent in this case, but the code stays set, so the character still appears in the
    // box.
    if (SSTVWindowActive)
        return;
    try {
        // An error in sending is swallowed, so the character is still shown and typing can go on.
        if (std::unique_ptr<keyscreen::KeyerHost> h = host())
            keyscreen::typeChar(c, *h);
    } catch (const std::exception&) {
    }
    if (keyAscii > 96)
        keyAscii -= 32;
}

void KeyScreen::CWText_GotFocus()
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k && k->Practice->Value() == 1 && k->QRN->Value() == 1)
        if (InpScreen* e = ui::ifLoaded<InpScreen>())
            e->SilenceIt();
    // Gaining the focus empties the box, except while sendFunction is at work: then the text being
    // sent is put back.
    if (FKeyPending)
        CWText->setPlainText(KeyerTexts[static_cast<size_t>(FKeyIndex)]);
    else
        CWText->clear();
}

void KeyScreen::CWText_Change()
{
    // Runs on every change of the box, including those made by the program. An "ESC" in the entry
    // screen's SendBox is taken as a stop: it is passed on to KeyerStop and the main window, and a
    // waiting window is hidden.
    InpScreen* e = ui::ifLoaded<InpScreen>();
    if (!e || e->SendBox->text() != QLatin1String("ESC"))
        return;
    KeyerStop = 1;
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->SendBox->setText(QStringLiteral("ESC"));
    if (PLWaitx* wait = ui::ifLoaded<PLWaitx>())
        wait->Hide();
}

void KeyScreen::Text1_KeyPress(int& keyAscii)
{
    // Enter closes the whole keyer from here too, but without the rig switching and the return of
    // focus that CWText_KeyPress does. Text typed in this section is not sent.
    if (keyAscii == 13) {
        keyAscii = 0;
        ui::unload(this);
        return;
    }
    keyAscii = QChar(keyAscii).toUpper().unicode();
}

// ---- buttons ----

void KeyScreen::Command2_MouseDown(int index, int button)
{
    if (index < 0 || index > 11)
        return;
    const size_t i = static_cast<size_t>(index);
    // Button 2 edits the text and any other button sends it. The change stays in memory until
    // Form_Unload saves it.
    if (button == 2) {
        const QString answer =
            ui::inputBox(QStringLiteral("The first three characters will be the function key title and will not be transmitted."),
                         QStringLiteral("Enter Function"), KeyerTexts[i])
                .toUpper();
        KeyerTexts[i] = answer;
        // An answer of "TU 73" gives the caption "TU ". An empty answer empties the text but
        // leaves the caption as it was.
        if (!answer.isEmpty()) {
            Command2[i]->setText(answer.left(3));
            if (Module::IsFormVisible<QVKVARIF>())
                ui::form<QVKVARIF>()->Command7[i]->setText(answer.left(3));
        }
        return;
    }
    sendFunction(index);
}

void KeyScreen::Command2_KeyDown(int index)
{
    (void)index;
    // Runs before the button sees the key. The filter then lets the key through, so pressing Space
    // still clicks the button and sends its text.
    FKeyPending = false;
    KeyerStop = 0;
}

void KeyScreen::Command3_Click()
{
    QString text;
    for (size_t i = 1; i <= 12; ++i)
        text += QStringLiteral("F%1 = ").arg(i) + KeyerTexts[i - 1] + QLatin1Char('\n');
    ui::msgBox(text);
}

void KeyScreen::Command4_Click() { CWText->clear(); }
void KeyScreen::Command5_Click() { Text1->clear(); }
void KeyScreen::Command1_Click() { ui::unload(this); }
void KeyScreen::Command6_Click() { ui::unload(this); }

void KeyScreen::VScroll1_Change()
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
        // The bar is set before the label is filled, because the label takes the text of CWspeed1
        // and not the bar's own value.
        k->HScroll1->setValue(VScroll1->Value());
        Label3->setCaption(k->CWspeed1->text());
    }
}

// ---- the section switch ----

// The section switch hands the focus on: true when it was pending.
static bool takeTabPending()
{
    if (!KeyerTabPending)
        return false;
    // Cleared on use, so the next ordinary visit to a button does not throw the focus over to the
    // other section.
    KeyerTabPending = 0;
    return true;
}

void KeyScreen::Command1_GotFocus()
{
    // Without a pending switch the focus stays on the button, and tabbing works as usual.
    if (!takeTabPending())
        return;
    if (RIGform* rig = ui::ifLoaded<RIGform>())
        rig->XmitDot1->setVisible(false);
    Text1->setFocus(Qt::TabFocusReason);
    Text1->moveCursor(QTextCursor::End);
}

void KeyScreen::Command4_GotFocus()
{
    if (!takeTabPending())
        return;
    Text1->setFocus(Qt::TabFocusReason);
    Text1->moveCursor(QTextCursor::End);
}

void KeyScreen::Command5_GotFocus()
{
    if (!takeTabPending())
        return;
    CWText->setFocus(Qt::TabFocusReason);
    // Also removes a function text that CWText_GotFocus may just have put back.
    CWText->clear();
}

namespace {

// The program's key code of a key, as the handlers take it (0: none).
int keyCodeOf(const QKeyEvent* e)
{
    const int key = e->key();
    // F1 to F24 give 112 to 135: F3 becomes 114, and CWText_KeyDown sends text 114 - 112 = 2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Escape: return 27;
    default: return 0;
    }
}

} // namespace

bool KeyScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here; false lets the widget handle it as well.
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (watched == CWText)
            CWText_GotFocus();
        else if (watched == Command1)
            Command1_GotFocus();
        else if (watched == Command4)
            Command4_GotFocus();
        else if (watched == Command5)
            Command5_GotFocus();
        // The widget must still see the event to show its cursor or focus frame.
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        for (size_t i = 0; i < Command2.size(); ++i)
            if (watched == Command2[i] && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                Command2_MouseDown(static_cast<int>(i), 2);
                // Ends the right click here. A left press falls through, and the button turns it
                // into clicked.
                return true;
            }
        return false;
    }
    if (type != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    for (size_t i = 0; i < Command2.size(); ++i)
        if (watched == Command2[i]) {
            Command2_KeyDown(static_cast<int>(i));
            return false;
        }
    const bool ctrlTab = key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ControlModifier);
    if (watched == CWText || watched == Text1) {
        if (ctrlTab) {
            // The other section: the buttons after the box pass the focus on.
            KeyerTabPending = 1;
            (watched == CWText ? Command1 : Command5)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    if (watched == Text1) {
        const QString text = key->text();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int code = 13;
            Text1_KeyPress(code);
            return true;
        }
        // Typed characters go in as capitals through the handler. Backspace, arrows and other keys
        // without a printable character are left to the box.
        if (text.size() == 1 && text[0].isPrint()) {
            int code = text[0].unicode();
            Text1_KeyPress(code);
            if (code != 0)
                Text1->insertPlainText(QString(QChar(code)));
            return true;
        }
        return false;
    }
    if (watched != CWText)
        return false;
    QPointer<KeyScreen> self(this);
    const int code = keyCodeOf(key);
    // CWText_KeyDown may set its argument to 0, so it gets a copy: after F1 down is 0, while code
    // is still 112 and ends the event below.
    int down = code;
    CWText_KeyDown(down, static_cast<int>(key->modifiers()));
    if (!self)
        return true;
    // Keys with a program code end here, so the page keys do not scroll the box.
    if (code != 0)
        return true;
    const QString text = key->text();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        int enter = 13;
        CWText_KeyPress(enter);
        return true;
    }
    if (text.size() == 1 && text[0].isPrint()) {
        int ch = text[0].unicode();
        // The character is sent first and inserted afterwards. The window may have closed during
        // the send, hence the test of self.
        CWText_KeyPress(ch);
        if (self && ch != 0)
            CWText->insertPlainText(QString(QChar(ch)));
        return true;
    }
    // Editing keys such as Backspace are left to the box. They do not go through CWText_KeyPress,
    // so nothing is sent for them here.
    return false;
}
