// The main window's message controls: the F-key definition boxes, "Save F2"
// and the memo pad's "Send" and "Clear", the function-key help and the
// reserved words, the CW Practice page's two senders, four window items of
// the menus, the mode field's Enter, and the spoken echo and tool tips of
// the message buttons. The rules live in FKeyBoxes and PracticeText; this
// file binds them to the window.
#include "core/Kestrion.h"

#include <QHBoxLayout>

#include "cluster/CommForm.h"
#include "contest/definitions/DecisionF.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "interchange/cabrillo/MergeC.h"
#include "platform/sound/Audio.h"
#include "platform/Convert.h"
#include "rig/window/LDisplay.h"
#include "rig/setup/PortWindows.h"
#include "sending/FKeyBoxes.h"
#include "sending/KeyerPanel.h"
#include "sending/practice/PracticeRandom.h"
#include "sending/practice/PracticeText.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "station/AccessoryWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>

namespace {

// The name of the call-book service whose first names <NAME> inserts.
const QString CallbookServiceName = QStringLiteral("QRZ.com");

bool largeDisplayShown() { return ui::isLoaded<LDisplay>() && ui::form<LDisplay>()->isVisible(); }

void speak(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
}

// The echo box shows a word for the control under the mouse while the large
// display is up.
void echo(Kestrion& k, const QString& text)
{
    if (!largeDisplayShown())
        return;
    k.Text7->setText(text);
    k.Text7->setVisible(true);
}

void tip(QWidget* w, const QString& text)
{
    if (DisplayPrompts)
        w->setToolTip(text);
}

// Presses, moves and focus changes of one control.
class MessageControlEvents : public QObject
{
public:
    std::function<void(int)> press;
    std::function<void()> move;
    std::function<void()> focusIn;
    std::function<void()> focusOut;
    std::function<bool(int&)> keyPress; // true when the key was taken
    MessageControlEvents(QObject* owner, QWidget* control) : QObject(owner)
    {
        // The main window takes its filters away before its controls go.
        setObjectName(QStringLiteral("mainEvents"));
        control->installEventFilter(this);
        control->setMouseTracking(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (press) {
                const auto* m = static_cast<QMouseEvent*>(event);
                press(m->button() == Qt::RightButton ? 2 : m->button() == Qt::MiddleButton ? 4 : 1);
            }
            break;
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (move)
                move();
            break;
        case QEvent::FocusIn:
            if (focusIn)
                focusIn();
            break;
        case QEvent::FocusOut:
            // Another window taking the keyboard does not leave the control.
            if (focusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                focusOut();
            break;
        case QEvent::KeyPress:
            if (keyPress) {
                const auto* k = static_cast<QKeyEvent*>(event);
                int code = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13
                           : k->text().size() == 1                                 ? k->text().front().unicode()
                                                                                   : 0;
                if (code != 0)
                    return keyPress(code);
            }
            break;
        default:
            break;
        }
        return false;
    }
};

MessageControlEvents* events(Kestrion& k, QWidget* control) { return new MessageControlEvents(&k, control); }

class PracticeBinding : public sending::PracticeTextHost
{
public:
    explicit PracticeBinding(Kestrion& k) : k_(k) {}
    double secondsOfDay() override { return ui::secondsSinceMidnight(); }
    void doEvents() override { ui::DoEvents(); }
    void tickQrn() override { k_.QRN->setValue(1); }
    bool qrnTicked() override { return k_.QRN->Value() == 1; }
    void stopNoise() override
    {
        if (platform::SoundBuffer* b = Module1::SoundBufferSlot(4))
            b->stop();
    }
    bool cwKeyerTicked() override { return k_.CWKEY->Value() == 1; }
    void tickCwKeyer() override
    {
        k_.CWKEY->setValue(1);
        for (int i : {2, 4})
            if (k_.UseP.has(i))
                k_.UseP[i]->setValue(1);
    }
    bool synthTicked() override { return k_.VSynth->Value() == 1; }
    QString boxText() override { return k_.Send_Box->toPlainText(); }
    void appendToBox(const QString& text) override
    {
        k_.Send_Box->setPlainText(k_.Send_Box->toPlainText() + text);
    }
    void mirrorToLargeWindow(const QString& text) override
    {
        if (Module::IsFormVisible<BigCw>())
            ui::form<BigCw>()->Send_Box->setPlainText(text);
    }
    void speak(const QString& text) override
    {
        QString spoken = text;
        k_.SendSynth(spoken);
    }
    void keyCharacter(int code) override
    {
        k_.SendChar1(conv::CInt(conv::Val(k_.CWspeed->text())), static_cast<int16_t>(code),
                     conv::CInt(conv::Val(k_.SendTone->text())), KeyerOutputMode, 0, CwCalibration);
    }
    void soundCharacter(int code) override
    {
        k_.sendwave(static_cast<int16_t>(code), conv::Val(k_.CWspeed1->text()) / 2.5, 1, 0);
    }
    void setTransmitting(bool on) override { k_.XMTing->setValue(on ? 1 : 0); }
    double gapSeconds() override { return conv::Val(k_.Gap->text()) * 0.001; }
    void reseed() override { practice::PracticeRandom::randomize(); }
    double randomFraction() override { return practice::PracticeRandom::next(); }

private:
    Kestrion& k_;
};

// The F-key buttons' tool tip follows their caption.
void buttonTip(QPushButton* b, const QString& caption, const QString& text)
{
    if (b->text().trimmed() == caption)
        tip(b, text);
}

} // namespace

void Kestrion::buildMessageControls()
{
    // The F-key definition boxes.
    for (const auto& [i, box] : CF2.items()) {
        const int index = i;
        auto* e = events(*this, box);
        e->focusIn = [this, index] { CF2_GotFocus(index); };
        e->focusOut = [this, index] { CF2_LostFocus(index); };
        e->press = [this, index](int button) { CF2_MouseDown(index, button); };
        e->move = [this, index] { CF2_MouseMove(index); };
    }

    // "Save F2", "Send" and the memo pad's "Clear".
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    {
        auto* e = events(*this, Command1);
        e->press = [this](int b) { Command1_MouseDown(b); };
        e->move = [this] { Command1_MouseMove(); };
        e = events(*this, Check1);
        e->press = [this](int b) { Check1_MouseDown(b); };
        e->move = [this] { Check1_MouseMove(); };
    }
    // "Send" and "Clear" belong to the memo pad's send box.
    QWidget* memo = SSTab1->widget(1);
    Check1->setParent(memo);
    ClearMemo = new QPushButton(QStringLiteral("Clear"), memo);
    ClearMemo->setObjectName(QStringLiteral("ClearMemo"));
    ClearMemo->setAccessibleName(QStringLiteral("Clear"));
    if (auto* layout = qobject_cast<QBoxLayout*>(memo->layout())) {
        auto* sendRow = new QHBoxLayout;
        sendRow->addWidget(Check1);
        sendRow->addWidget(ClearMemo);
        sendRow->addStretch(1);
        layout->addLayout(sendRow);
    }
    connect(ClearMemo, &QPushButton::clicked, this, [this] { ClearMemo_Click(); });
    {
        auto* e = events(*this, ClearMemo);
        e->press = [this](int b) { ClearMemo_MouseDown(b); };
        e->move = [this] { ClearMemo_MouseMove(); };
    }

    // "Functions" and the two labels of the function-key help.
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    {
        auto* e = events(*this, Command10);
        e->press = [this](int b) { Command10_MouseDown(b); };
        e->move = [this] { Command10_MouseMove(); };
    }
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->buddy() == Op) {
            l->setObjectName(QStringLiteral("OpL_0"));
            OpL.add(0, l);
            break;
        }
    }
    QWidget* functions = SSTab1->widget(3);
    auto* words = new QLabel(QStringLiteral("Active Contest Name. Reserved words: <CALL> <MYCALL> <TIME> <NAME> "
                                            "<ZCOUNT> <COUNT> <CNT> <STATE> <COUNTY> <HISRST> <ANT> <ANTH> <F><F/> "
                                            "<ITUZONE> <MYGRID> <MYNAME> <V><V/> <S><S/> <CW><CW/> <P><P/> <SUFIX> "
                                            "<CQZONE> <SECTION> <PREC> <SENT7> <SENT10> <SENT11> <SENT12>, <A>|<B>. "
                                            "Red is Run Setup. Green is SandP setup"),
                             functions);
    words->setObjectName(QStringLiteral("OpL_3"));
    words->setAccessibleName(QStringLiteral("Reserved words"));
    words->setWordWrap(true);
    if (auto* grid = qobject_cast<QGridLayout*>(functions->layout()))
        grid->addWidget(words, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    else if (functions->layout())
        functions->layout()->addWidget(words);
    OpL.add(3, words);
    for (const auto& [i, l] : OpL.items()) {
        const int index = i;
        auto* e = events(*this, l);
        e->press = [this, index](int b) { OpL_MouseDown(index, b); };
        e->move = [this, index] { OpL_MouseMove(index); };
    }

    // The CW Practice page's senders and the practice box's mirror.
    QWidget* practice = SSTab1->widget(5);
    Command16 = new QPushButton(QStringLiteral("Send Text"), practice);
    Command16->setObjectName(QStringLiteral("Command16"));
    Command16->setAccessibleName(QStringLiteral("Send Text"));
    Start_CW = new QPushButton(QStringLiteral("Send Random"), practice);
    Start_CW->setObjectName(QStringLiteral("Start_CW"));
    Start_CW->setAccessibleName(QStringLiteral("Send Random"));
    // The operator's copy of what the practice sends: the page's room left
    // over goes to it, a line at the least (the window keeps its height),
    // and its width never widens the page.
    Rcv_Box = new QPlainTextEdit(practice);
    Rcv_Box->setObjectName(QStringLiteral("Rcv_Box"));
    Rcv_Box->setAccessibleName(QStringLiteral("Practice copy"));
    Rcv_Box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    Rcv_Box->document()->setDocumentMargin(2);
    Rcv_Box->setMinimumHeight(Rcv_Box->fontMetrics().lineSpacing() + 2 * Rcv_Box->frameWidth() +
                              2 * int(Rcv_Box->document()->documentMargin()));
    if (auto* grid = qobject_cast<QGridLayout*>(practice->layout())) {
        const int row = grid->rowCount();
        for (int r = 0; r < row; ++r)
            grid->setRowStretch(r, 0);
        grid->addWidget(Command16, row, 0);
        grid->addWidget(Start_CW, row, 1);
        // "Clear" beside the senders, not on a row of its own: the copy box
        // takes that room and the window keeps its height.
        if (Command11.has(15)) {
            grid->removeWidget(Command11[15]);
            grid->addWidget(Command11[15], row, 2);
        }
        grid->addWidget(Rcv_Box, row + 1, 0, 1, std::max(1, grid->columnCount()));
        grid->setRowStretch(row + 1, 1);
    }
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Start_CW, &QPushButton::clicked, this, [this] { Start_CW_Click(); });
    {
        auto* e = events(*this, Command16);
        e->press = [this](int b) { Command16_MouseDown(b); };
        e->move = [this] { Command16_MouseMove(); };
        e = events(*this, Start_CW);
        e->press = [this](int b) { Start_CW_MouseDown(b); };
        e->move = [this] { Start_CW_MouseMove(); };
        events(*this, Send_Box->viewport())->press = [this](int b) { Send_Box_MouseDown(b); };
    }
    connect(Send_Box, &QPlainTextEdit::textChanged, this, [this] { Send_Box_Change(); });

    // Menu items.
    QMenu* setupMenu = setup ? setup : MenuBar->addMenu(QStringLiteral("&Setup"));
    Config = setupMenu->addAction(QStringLiteral("Config"));
    Config->setObjectName(QStringLiteral("Config"));
    contest = FileMenu->addAction(QStringLiteral("&Contest"));
    contest->setObjectName(QStringLiteral("contest"));
    Merge_Cabrillo_Files = FileMenu->addAction(QStringLiteral("Merge Cabrillo Files"));
    Merge_Cabrillo_Files->setObjectName(QStringLiteral("Merge_Cabrillo_Files"));
    Merge_Cabrillo_Files->setCheckable(true);
    connect(Config, &QAction::triggered, this, [this] { Config_Click(); });
    connect(contest, &QAction::triggered, this, [this] { contest_Click(); });
    // A check mark is the window's state, which the handler sets itself: the
    // click's own toggle is taken back first.
    for (auto [item, handler] : {std::pair{commwindow, &Kestrion::commwindow_Click},
                                 std::pair{Merge_Cabrillo_Files, &Kestrion::Merge_Cabrillo_Files_Click}}) {
        connect(item, &QAction::triggered, this, [this, item = item, handler = handler] {
            item->setChecked(!item->isChecked());
            (this->*handler)();
        });
    }
    events(*this, Mode)->keyPress = [this](int& code) {
        Mode_KeyPress(code);
        return code == 0;
    };

    // Speech and tool tips of the message buttons and the memo pad.
    const std::pair<QPushButton*, std::pair<void (Kestrion::*)(int), void (Kestrion::*)()>> buttons[] = {
        {Command5, {&Kestrion::Command5_MouseDown, &Kestrion::Command5_MouseMove}},
        {Command6, {&Kestrion::Command6_MouseDown, &Kestrion::Command6_MouseMove}},
        {Command7, {&Kestrion::Command7_MouseDown, &Kestrion::Command7_MouseMove}},
        {Command8, {&Kestrion::Command8_MouseDown, &Kestrion::Command8_MouseMove}},
    };
    for (const auto& [b, handlers] : buttons) {
        auto* e = events(*this, b);
        e->press = [this, down = handlers.first](int button) { (this->*down)(button); };
        e->move = [this, move = handlers.second] { (this->*move)(); };
    }
    // The memo pad's "Send Text" comes with the memo pad's own work.
    if (auto* send = findChild<QPushButton*>(QStringLiteral("Command9"))) {
        auto* e = events(*this, send);
        e->press = [this](int b) { Command9_MouseDown(b); };
        e->move = [this] { Command9_MouseMove(); };
    }
    {
        auto* e = events(*this, MCont);
        e->press = [this](int b) { MCont_MouseDown(b); };
        e->move = [this] { MCont_MouseMove(); };
        e = events(*this, MemoCall);
        e->press = [this](int b) { MemoCall_MouseDown(b); };
        e->move = [this] { MemoCall_MouseMove(); };
        events(*this, MemoPad->viewport())->press = [this](int b) { MemoPad_MouseDown(b); };
        events(*this, MemoRcv->viewport())->press = [this](int b) { MemoRcv_MouseDown(b); };
    }
}

// ---- F-key definition boxes ------------------------------------------------------------

void Kestrion::CF2_GotFocus(int index)
{
    (void)index;
    EditingFKeys = kTrue;
}

void Kestrion::CF2_LostFocus(int index)
{
    EditingFKeys = kFalse;
    if (!CF2.has(index))
        return;
    QLineEdit* box = CF2[index];
    const fkeys::BoxLeave r = fkeys::leaveBox(index, box->text(), BackColor(box) == fkeys::RunSetColor);
    box->setText(r.boxText);
    if (r.message)
        FKeyMessage(index + 2) = *r.message;
    if (!r.notice.isEmpty())
        ui::msgBox(r.notice);
}

void Kestrion::CF2_MouseDown(int index, int button)
{
    if (button != 2 || !SpeechOn || !CF2.has(index))
        return;
    keyerpanel::echoWithPause(CF2[index], QStringLiteral("F%1 = ").arg(index + 2) + CF2[index]->text());
}

void Kestrion::CF2_MouseMove(int index)
{
    if (!CF2.has(index))
        return;
    QLineEdit* box = CF2[index];
    tip(box, fkeys::boxToolTip(index));
    if (!largeDisplayShown())
        return;
    const QPoint at = box->mapTo(this, QPoint(0, 0));
    Text7->setGeometry(at.x(), at.y() - ui::toPixels(500), ui::toPixels(8000), Text7->height());
    Text7->setText(QStringLiteral("F%1 ").arg(index + 2) + box->text());
    Text7->setVisible(true);
}

// ---- "Save F2", "Send", "Clear" -------------------------------------------------------------

void Kestrion::Command1_Click()
{
    int key = 113;
    Form_KeyDown(key, 0);
    FieldInFocus = 0;
}

void Kestrion::Command1_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("F2"));
}

void Kestrion::Command1_MouseMove()
{
    const QString caption = Command1->text().trimmed();
    if (caption == QLatin1String("Save F2"))
        tip(Command1, QStringLiteral("Save entry to log"));
    else if (caption == QLatin1String("F2") && CF2.has(0))
        tip(Command1, CF2[0]->text());
    echo(*this, QStringLiteral("Save Log"));
}

void Kestrion::Check1_MouseDown(int button)
{
    // A right click tells the state; another click the state it is about to set.
    const bool on = button == 2 ? Check1->Value() == 1 : Check1->Value() == 0;
    speak(on ? QStringLiteral("Send C W on") : QStringLiteral("Send C W off"));
}

void Kestrion::Check1_MouseMove()
{
    tip(Check1, QStringLiteral("CW will be sent as you type"));
    echo(*this, QStringLiteral("Send as you type ") + (Check1->Value() == 1 ? QStringLiteral("ON") : QStringLiteral("OFF")));
}

void Kestrion::ClearMemo_Click()
{
    MemoPad->clear();
    MemoPad->setFocus();
}

void Kestrion::ClearMemo_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("Clear"));
}

void Kestrion::ClearMemo_MouseMove()
{
    tip(ClearMemo, QStringLiteral("Clear Send box"));
    echo(*this, QStringLiteral("Clear Send Box "));
}

// ---- Function-key help and reserved words ----------------------------------------------

void Kestrion::Command10_Click()
{
    const int page = SSTab1->currentIndex();
    const bool runSet = CF2.has(0) && BackColor(CF2[0]) == fkeys::RunSetColor;
    const QString help = fkeys::functionKeyHelp(page == 0 || page == 1, runSet, FKeyMessages);
    speak(help);
    ui::msgBox(help);
}

void Kestrion::Command10_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("Display Functions"));
}

void Kestrion::Command10_MouseMove()
{
    tip(Command10, QStringLiteral("Click to see function key assignments"));
    echo(*this, QStringLiteral("Func Key Assignments"));
}

void Kestrion::OpL_MouseDown(int index, int button)
{
    if (index == 3 && button == 2) {
        ui::msgBox(fkeys::reservedWordHelp(CallbookServiceName));
    } else if (index == 0 && button == 1) {
        const QString call = Op->text();
        if (ui::msgBox(QStringLiteral("Do you want to change the default cllsign to ") + call, ui::vbYesNo) == ui::vbYes)
            OwnCall = call;
    }
}

void Kestrion::OpL_MouseMove(int index)
{
    if (index == 3 && OpL.has(3))
        tip(OpL[3], QStringLiteral("Reserved words will be replaced with actual text when xmited. Right click for meanings."));
}

// ---- The CW Practice page ---------------------------------------------------------------

void Kestrion::Command16_Click()
{
    PracticeBinding host(*this);
    try {
        sending::sendPracticeText(host);
    } catch (const std::exception&) {
        // A failing sender ends the sending; the program goes on.
    }
}

void Kestrion::Command16_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("Send Text"));
}

void Kestrion::Command16_MouseMove()
{
    tip(Command16, QStringLiteral("Send text that has been loaded"));
    echo(*this, QStringLiteral("Send loaded Text"));
}

void Kestrion::Start_CW_Click()
{
    PracticeBinding host(*this);
    try {
        sending::sendRandomGroups(host);
    } catch (const std::exception&) {
        // A failing sender ends the sending; the program goes on.
    }
}

void Kestrion::Start_CW_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("Send Random"));
}

void Kestrion::Start_CW_MouseMove()
{
    tip(Start_CW, QStringLiteral("Send random groups of five characters"));
    echo(*this, Start_CW->text());
}

void Kestrion::Send_Box_Change()
{
    if (Module::IsFormVisible<BigCw>())
        ui::form<BigCw>()->Send_Box->setPlainText(Send_Box->toPlainText());
}

void Kestrion::Send_Box_MouseDown(int button)
{
    if (button == 2)
        speak(Send_Box->toPlainText());
}

// ---- Menu items and the mode field -------------------------------------------------------

void Kestrion::commwindow_Click()
{
    speak(QStringLiteral("View Packet window"));
    if (commwindow->isChecked()) {
        commwindow->setChecked(false);
        MaxAllForms();
        ui::unload<CommForm>();
    } else {
        commwindow->setChecked(true);
        ui::form<CommForm>()->Show();
    }
}

void Kestrion::Config_Click()
{
    speak(QStringLiteral("Configuration set up"));
    ui::unload<RigSpeedF>();
    ui::form<RigSpeedF>()->Show();
}

void Kestrion::contest_Click() { ui::form<DecisionF>()->Show(); }

void Kestrion::Merge_Cabrillo_Files_Click()
{
    speak(QStringLiteral("Merge Cabrillo Files"));
    if (Merge_Cabrillo_Files->isChecked()) {
        Merge_Cabrillo_Files->setChecked(false);
        ui::form<MergeC>()->Hide();
    } else {
        Merge_Cabrillo_Files->setChecked(true);
        ui::form<MergeC>()->Show();
    }
}

void Kestrion::Mode_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    QCoreApplication::postEvent(Mode, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
    keyAscii = 0;
}

// ---- Speech and tool tips of the message buttons and the memo pad ------------------------

namespace {

QString boxText(Kestrion& k, int index) { return k.CF2.has(index) ? k.CF2[index]->text() : QString(); }

} // namespace

void Kestrion::Command5_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("F6"));
}

void Kestrion::Command5_MouseMove()
{
    buttonTip(Command5, QStringLiteral("CQ F6"), boxText(*this, 0) + QStringLiteral(" (Functions F2 String) "));
    buttonTip(Command5, QStringLiteral("F6"), boxText(*this, 4));
    echo(*this, QStringLiteral("F2 String"));
}

void Kestrion::Command6_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("RF7"));
}

void Kestrion::Command6_MouseMove()
{
    buttonTip(Command6, QStringLiteral("Memo F7"), QStringLiteral("Display Notes tab "));
    buttonTip(Command6, QStringLiteral("F7"), boxText(*this, 5));
    echo(*this, QStringLiteral("Display Notes TAB"));
}

void Kestrion::Command7_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("F8"));
}

void Kestrion::Command7_MouseMove()
{
    buttonTip(Command7, QStringLiteral("F8"), boxText(*this, 6));
    echo(*this, boxText(*this, 6));
}

void Kestrion::Command8_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("F9"));
}

void Kestrion::Command8_MouseMove()
{
    buttonTip(Command8, QStringLiteral("F9"), boxText(*this, 7));
    echo(*this, boxText(*this, 7));
}

void Kestrion::Command9_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("Send Text"));
}

void Kestrion::Command9_MouseMove()
{
    if (auto* send = findChild<QPushButton*>(QStringLiteral("Command9")))
        tip(send, QStringLiteral("Send what has been typed in send box"));
    echo(*this, QStringLiteral("Send Typed Message "));
}

void Kestrion::MCont_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("Continent = ") + MCont->Caption());
}

void Kestrion::MCont_MouseMove()
{
    tip(MCont, QStringLiteral("Continents. This value will be added to multipliers in appropriate contests"));
    echo(*this, QStringLiteral("Continent ") + MCont->Caption());
}

void Kestrion::MemoCall_MouseDown(int button)
{
    if (button != 2 || !SpeechOn)
        return;
    QString spelled;
    for (const QChar c : MemoCall->text())
        spelled += c + QStringLiteral(" ");
    keyerpanel::echoWithPause(MemoCall, QStringLiteral("Call = ") + spelled);
}

void Kestrion::MemoCall_MouseMove() { echo(*this, QStringLiteral("Callsign ") + MemoCall->text()); }

void Kestrion::MemoPad_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        keyerpanel::echoWithPause(MemoPad, MemoPad->toPlainText());
}

void Kestrion::MemoRcv_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        keyerpanel::echoWithPause(MemoRcv, MemoRcv->toPlainText());
}
