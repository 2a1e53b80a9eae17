// The entry row's call field and exchange fields: how typing, Enter, the
// space bar and the focus move the contact on.
#include "contest/definitions/ContestState.h"
#include "contest/definitions/EntryColumns.h"
#include "contest/lookup/LookupState.h"
#include "contest/rules/RuleBookArrl.h"
#include "contest/rules/RuleBookScoring.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryKeyCodes.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryRules.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "log/Bands.h"
#include "lookup/PartialF.h"
#include "entry/MainWindowState.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "rig/setup/PortConfig.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethod>
#include <algorithm>
#include <array>
#include <QFocusEvent>
#include <QMouseEvent>

namespace {

// The mark of an exchange box that shows a look-up's suggestion, which the
// operator has not typed over yet.
constexpr const char* kSuggested = "lookupSuggestion";

Kestrion* mainWindow() { return ui::ifLoaded<Kestrion>(); }

bool shown(const QWidget* w) { return !w->isHidden(); }

// Keys and mouse of the entry fields reach the window's handlers; a key the
// handlers set to 0 is swallowed, a changed character is typed instead of
// the one pressed.
class FieldEvents : public QObject
{
public:
    FieldEvents(InpScreen* screen, QLineEdit* field, int column) : QObject(field), s_(screen), f_(field), col_(column)
    {
        setObjectName(QStringLiteral("entryEvents"));
        field->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Qt gives the focus before it delivers the mouse press that
            // caused it: a click must count as one already here.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                ClickFocus = -1;
            gotFocus();
            break;
        case QEvent::FocusOut: lostFocus(); break;
        case QEvent::KeyPress: return keyPress(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (col_ == 1)
                s_->ECall_KeyUp(entry::keyCodeOf(*k), ui::shiftCode(k->modifiers()));
            break;
        }
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            mouseDown(ui::buttonCode(m->button()), ui::shiftCode(m->modifiers()));
            break;
        }
        case QEvent::MouseButtonRelease: mouseUp(); break;
        case QEvent::MouseMove:
        case QEvent::Enter:
            if (col_ == 1)
                s_->ECall_MouseMove();
            break;
        default: break;
        }
        return false;
    }

private:
    void gotFocus()
    {
        if (col_ == 1)
            s_->ECall_GotFocus();
        else if (col_ == 2)
            s_->HisRST_GotFocus();
        else if (col_ == 3)
            s_->myRST_GotFocus();
        else
            s_->Col_GotFocus(col_);
        // The field's own handler has run (a new entry starts in an empty
        // call field) before the keys typed meanwhile arrive.
        if (f_->hasFocus())
            s_->GiveKeptKeys(f_);
    }
    void lostFocus()
    {
        if (col_ == 1)
            s_->ECall_LostFocus();
        else if (col_ == 7)
            s_->Col7_LostFocus();
    }
    void mouseDown(int button, int shift)
    {
        if (col_ == 1)
            s_->ECall_MouseDown(button, shift);
        else if (col_ == 2 || col_ == 3)
            s_->Rst_MouseDown(f_, button);
        else
            s_->Col_MouseDown(col_, button, shift);
    }
    void mouseUp()
    {
        if (col_ == 2 || col_ == 3)
            s_->Rst_MouseUp();
        else if (col_ >= 7)
            s_->Col_MouseUp(col_);
    }
    bool keyPress(QKeyEvent* e)
    {
        const int shift = ui::shiftCode(e->modifiers());
        int code = entry::keyCodeOf(*e);
        // Tab moves between the fields as the window system does.
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            return false;
        if (code != 0) {
            if (col_ == 1)
                s_->ECall_KeyDown(code, shift);
            else if (col_ == 2 || col_ == 3)
                s_->Rst_KeyDown(code, shift);
            else
                s_->Col_KeyDown(col_, code, shift);
            // A key the key handler took ends here, except Enter: its
            // character still reaches the field's own handler, which moves
            // the entry on (the handler taking the key code does not take
            // the character, as the window system delivers both).
            const bool plainEnter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && shift == 0;
            if (code == 0 && !plainEnter)
                return true;
        }
        const int pressed = entry::charCodeOf(*e);
        if (pressed == 0)
            return false;
        int ascii = pressed;
        if (col_ == 1)
            s_->ECall_KeyPress(ascii);
        else if (col_ == 2)
            s_->HisRST_KeyPress(ascii);
        else if (col_ == 3)
            s_->MyRST_KeyPress(ascii);
        else
            s_->Col_KeyPress(col_, ascii);
        if (ascii == 0)
            return true;
        if (ascii >= 32) {
            // The first key typed over a look-up's suggestion replaces it.
            if (f_->property(kSuggested).toBool()) {
                f_->setProperty(kSuggested, false);
                f_->selectAll();
            }
            f_->insert(QString(QChar(ascii)));
            return true;
        }
        return false;
    }

    InpScreen* s_;
    QLineEdit* f_;
    int col_;
};

// The system beep of Enter in an empty field.
void beep() { QApplication::beep(); }

// The speak box echo's second, with the field disabled.
void oneSecond() { ui::PauseWithEvents(1.0); }

// The message-set check of Enter and of the F2 button: the set of the mode
// shown is loaded when the definition boxes show the other one.
void matchMessageSet(bool runMode)
{
    Kestrion* k = mainWindow();
    if (k == nullptr)
        return;
    const bool runSetLoaded = Kestrion::BackColor(k->CF2[0]) == entry::EmptyRed;
    if (runMode && !runSetLoaded)
        k->Command11_Click(1);
    else if (!runMode && runSetLoaded)
        k->Command11_Click(0);
}

QString definitionText(int index)
{
    Kestrion* k = mainWindow();
    return k ? k->CF2[index]->text() : QString();
}

// Esc while the digital-mode window is open: the rig back to receive twice,
// a second apart.
void digitalEscape(InpScreen* s)
{
    ui::form<QVKVARIF>()->StopXMT();
    if (RIGform* rig = ui::ifLoaded<RIGform>()) {
        rig->SendData(QStringLiteral("XBR"), QString());
        oneSecond();
        rig->SendData(QStringLiteral("XBR"), QString());
    }
    s->setFocus();
}

} // namespace

void InpScreen::MessageSetCheck() { matchMessageSet(shown(EntryDot)); }

void InpScreen::FollowMessageSet()
{
    Kestrion* k = mainWindow();
    if (k == nullptr)
        return;
    std::array<QString, 8> definitions;
    for (int i = 0; i < 8; ++i)
        definitions[size_t(i)] = definitionText(i);
    entry::EnterTitleInput in;
    in.title = Caption();
    in.entryStart = ECall->text().isEmpty();
    in.runMark = shown(EntryDot);
    in.searchMark = shown(EntryDot1);
    in.definitions = definitions;
    const QString title = entry::enterTitle(in);
    if (title != Caption())
        setCaption(title);
}

void InpScreen::wireEvents()
{
    new FieldEvents(this, ECall, 1);
    new FieldEvents(this, HisRST, 2);
    new FieldEvents(this, myRST, 3);
    for (int c : {7, 10, 11, 12})
        new FieldEvents(this, ColField(c), c);
    ECall->setMouseTracking(true);
    connect(ECall, &QLineEdit::textChanged, this, [this] { ECall_Change(); });
    connect(HisRST, &QLineEdit::textChanged, this, [this] { HisRST_Change(); });
    connect(myRST, &QLineEdit::textChanged, this, [this] { myRST_Change(); });
    for (int c : {7, 10, 11, 12}) {
        QLineEdit* f = ColField(c);
        connect(f, &QLineEdit::textChanged, this, [this, c] { Col_Change(c); });
        // What the operator types is no longer a suggestion.
        connect(f, &QLineEdit::textEdited, this, [f] { f->setProperty(kSuggested, false); });
    }

    connect(F2b, &QPushButton::clicked, this, [this] { FKey_Click(2); });
    for (int k = 2; k <= 11; ++k) {
        auto* b = static_cast<EntryButton*>(FKeyButton(k));
        if (k > 2)
            connect(b, &QPushButton::clicked, this, [this, k] { FKey_Click(k); });
        connect(b, &EntryButton::rightClicked, this, [this, k] { FKey_RightClick(k); });
    }
    connect(Dual, &QPushButton::clicked, this, [this] { Dual_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &CandyButton::Click, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
    connect(Command25, &QPushButton::clicked, this, [this] { Command25_Click(); });
    connect(Command26, &QPushButton::clicked, this, [this] { Command26_Click(); });
    connect(Command29, &QPushButton::clicked, this, [this] { Command29_Click(); });
    connect(Command34, &QPushButton::clicked, this, [this] { Command34_Click(); });
    connect(Command38, &QPushButton::clicked, this, [this] { Command38_Click(); });
    connect(StartE, &QPushButton::clicked, this, [this] { StartE_Click(); });
    connect(SANDP, &QPushButton::clicked, this, [this] { SANDP_Click(); });
    connect(TalkOnOff, &CandyButton::Click, this, [this] { TalkOnOff_Click(); });
    connect(HScroll4, &ui::ScrollBar::Change, this, [this] { HScroll4_Change(); });
    wireHover();
    wireSequencer();
}

// ---- The call field -----------------------------------------------------------

void InpScreen::ECall_Change()
{
    try {
        const QString text = ECall->text();
        if (text.isEmpty()) {
            PracticeExchangeSent = 0;
            RepeatRequestCount = 0;
            FieldInFocus = 1;
            Label3->setCaption(QStringLiteral("Send(Ctrl K)"));
            // Styled again only when its look changes. The keys give the
            // line the same black as "color: black"; once the line has the
            // font a second sheet leaves a label with, setting this one over
            // it would style the label anew for the same pixels on every
            // emptied call.
            const QString black = QStringLiteral("color: rgb(0,0,0)");
            const QString sheet = Label3->styleSheet();
            const bool sameLook = sheet == QLatin1String("color: black") && Label3->font() == QApplication::font(Label3);
            if (sheet != black && !sameLook)
                Label3->setStyleSheet(black);
            ui::announceWarning(Label3, false);
        }
        const QString cleaned = entry::cleanCallText(text);
        if (cleaned != text) {
            // The shorter text is a change of its own, which does the rest.
            ECall->setText(cleaned);
            ECall->setCursorPosition(static_cast<int>(cleaned.size()));
            return;
        }
        if (text.isEmpty())
            NewPrefixSeen = 0;
        QsoCols[4] = text;
        if (!text.isEmpty())
            CurrentCall = text;
        // The country box names the country of the call in front of the
        // operator, or none: a call typed over the one looked up (not the
        // box emptied after a save) takes it off until its own look-up.
        if (Kestrion* k = mainWindow(); k && !text.isEmpty() && QsoCols.foundFor != WorkingContact::callKey(text))
            k->DispCountry->clear();
        // Any change of the call ends a band scan.
        SetScanF* scan = ui::form<SetScanF>();
        if (scan->Command4->text() == QLatin1String("Stop"))
            scan->Command4->setText(QStringLiteral("Scan"));
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::ECall_GotFocus()
{
    try {
        if (ZoomAtStart) {
            ZoomAtStart = 0;
            zoomscreen();
        }
        const bool empty = ECall->text().isEmpty();
        if (empty) {
            QsoScored = 0;
            DigiTarget = 1;
        }
        Kestrion* k = mainWindow();
        if (k && Module::IsFormVisible(this) && !k->TDBgrids1->isVisible())
            k->TDBgrids1->setVisible(true);
        if (k && conv::Val(k->CCount->text()) <= 2)
            k->ReFresh2(QString());
        // Without a contest no mode can be taken up: the focus coming back
        // (after each message the attempt shows) would try again for ever.
        const bool contestLoaded = k && !k->ContestCombo->Text().isEmpty();
        if (!SPModeInitDone && contestLoaded) {
            SearchandP();
            SPModeInitDone = -1;
        }
        if (!shown(EntryDot) && !shown(EntryDot1) && contestLoaded)
            SearchandP();
        if (ECall->text().isEmpty()) {
            PracticeExchangeSent = 0;
            RepeatRequestCount = 0;
        }
        if (shown(EntryDot1)) {
            ColorBack({{4, entry::EmptyRed}, {8, entry::NextGreen}});
            setCaption(QStringLiteral("On Enter send F8-") + definitionText(6));
        }
        if (shown(EntryDot)) {
            ColorBack({{9, entry::NextGreen}, {2, entry::EmptyRed}});
            setCaption(QStringLiteral("On Enter send F9-") + definitionText(7));
        }
        if (!CallFieldFocused) {
            PowerBonus = 0;
            CallFieldFocused = -1;
            if (ECall->text().isEmpty() && k) {
                k->ContSetup(QStringLiteral("INP"));
                k->ReFresh2(QString());
            }
            if (Module::IsFormVisible(this))
                ECall->setFocus();
        }
        if (ECall->text().isEmpty()) {
            PrevFieldInFocus = FieldInFocus;
            FieldInFocus = 1;
        }
        if (BackFromSendBox) {
            ECall->deselect();
            ECall->setCursorPosition(static_cast<int>(ECall->text().size()));
        } else if (!ECall->text().isEmpty()) {
            // An empty field has nothing to select: its cursor is at its
            // start already.
            ECall->selectAll();
        }
        BackFromSendBox = 0;
        if (ECall->text().isEmpty())
            TDBChange(4);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

// While the rig panel shows spot markers, Delete deletes the spot at the
// dial and steps on, Left steps to the next spot up and Right to the next
// spot down; the call field does not see those keys then.
void InpScreen::spotKeys(int& keyCode)
{
    if (keyCode != 46 && keyCode != 37 && keyCode != 39)
        return;
    RIGform* rig = ui::ifLoaded<RIGform>();
    if (!rig || std::none_of(rig->gh.begin(), rig->gh.end(), [](const QWidget* m) { return m && !m->isHidden(); }))
        return;
    const int key = keyCode;
    keyCode = 0;
    if (key == 46)
        rig->Command46_Click();
    else if (key == 37)
        rig->NXTSpot();
    else
        rig->Command50_Click();
}

void InpScreen::ECall_KeyDown(int& keyCode, int shift)
{
    try {
        EntryInputSeen = -1;
        if (keyCode == 13)
            matchMessageSet(shown(EntryDot));
        F4b->setBackColor(entry::NormalFace);
        DigitalSendingOn = 0;
        entry::CallKeyInput in;
        in.keyCode = keyCode;
        in.shift = shift;
        in.callEmpty = ECall->text().isEmpty();
        in.runMode = shown(EntryDot);
        in.searchMode = shown(EntryDot1);
        in.autoFillFromSpot = AutoFillFromSpot != 0;
        in.multiUserLog = MultiUserLog != 0;
        in.spotCaption = Label1->text();
        const entry::CallKeyResult r = entry::mapCallKey(in);
        if (r.takeSpotCall)
            ECall->setText(Label1->text());
        keyCode = r.keyCode;
        if (SSTVWindowActive && ECall->text().isEmpty() && (keyCode == 113 || keyCode == 115))
            ui::PauseWithEvents(0.5);
        formkeydown(keyCode, shift);
        spotKeys(keyCode);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

namespace {

// The first key after a CQ clears the WinKey's buffer when the CW keyer is a
// WinKey on an open keyer port.
void clearWinKeyBuffer()
{
    Kestrion* k = mainWindow();
    RIGform* rig = ui::ifLoaded<RIGform>();
    RigSpeedF* ports = ui::ifLoaded<RigSpeedF>();
    if (k == nullptr || rig == nullptr || ports == nullptr || k->CWKEY->Value() != 1)
        return;
    const int slot = static_cast<int>(conv::Val(rig->Rport->text()));
    if (slot < 0 || slot > 8)
        return;
    int com = static_cast<int>(conv::Val(PortKeyerPort[size_t(slot)].mid(3, 2)));
    if (com <= 0)
        com = 9;
    if (com > 9)
        return;
    if (ports->ComPort[size_t(com - 1)]->currentText().toUpper() == QLatin1String("WINKEY") && k->MSComm1->isOpen())
        k->MSComm1->output(k->ConvertHex(QStringLiteral("0A")));
}

} // namespace

void InpScreen::ECall_KeyPress(int& keyAscii)
{
    try {
        if (Kestrion* k = mainWindow())
            k->SendBox->clear();
        if (keyAscii == 45)
            keyAscii = 0;
        FkeySentInEntry = 0;
        const bool run = shown(EntryDot);
        if (ECall->text().isEmpty() && run)
            clearWinKeyBuffer();
        CallAndReportFilled = (!HisRST->text().isEmpty() && !ECall->text().isEmpty()) ? -1 : 0;
        if (ECall->text().isEmpty() && keyAscii == 13 && run) {
            RepeatRequested = 0;
            keyAscii = 0;
        }
        switch (keyAscii) {
        case 15:
            keyAscii = 0;
            if (Kestrion* k = mainWindow())
                k->Op->setFocus();
            return;
        case 11:
            keyAscii = 0;
            ui::form<KeyScreen>()->Show();
            return;
        case 22: {
            keyAscii = 0;
            KeyerHotKey = -1;
            KeyScreen* keys = ui::form<KeyScreen>();
            keys->setWindowStateValue(0);
            keys->Show();
            return;
        }
        case 32:
            keyAscii = 0;
            LeftBySpace = -1;
            CallFieldLeft = 0;
            HisRST->setFocus();
            return;
        case 27:
            LocalAudioCodes.clear();
            keyAscii = 0;
            if (VariWindowShown)
                digitalEscape(this);
            break;
        default: break;
        }
        if (keyAscii == 13) {
            const QString call = ECall->text();
            if (!call.isEmpty() && AutoRSTOn) {
                HisRST->setText(DefaultMyRst);
                myRST->setText(DefaultMyRst);
            }
            if (const std::optional<QString> typed = entry::frequencyEntry(call)) {
                // The rig's box tunes the rig as it is written.
                if (RIGform* rig = ui::ifLoaded<RIGform>())
                    rig->FreqDisp->setText(*typed);
                // With or without a rig, the contacts from now on, the one
                // being entered too, are on the frequency typed.
                const bands::Choice band = bands::choose(*typed);
                if (!band.band.isEmpty()) {
                    CurBand = QsoCols[1] = band.band;
                    CurrentFreq = QsoCols[2] = band.frequency;
                } else {
                    // A slip of the fingers would otherwise pass unnoticed
                    // (and unheard): the contacts stay where they were.
                    ui::msgBox(*typed + QStringLiteral(" kHz is in no amateur band. The contacts stay on ")
                               + (CurBand.trimmed().isEmpty() ? QStringLiteral("the band they were on")
                                                              : CurBand.trimmed() + QStringLiteral(" m"))
                               + QStringLiteral("."));
                }
                // The next keys are the next call: the call field keeps the
                // cursor (the window alone would take them and lose them).
                ECall->clear();
                ECall->setFocus();
                keyAscii = 0;
                return;
            }
            // A dupe is warned of by the dupe test and goes on as any call
            // does: the operator logs it with the keys of any contact (it
            // scores nothing) or throws it away with F12.
            TDBChange(5);
            if (!ECall->text().isEmpty() && HisRST->text().isEmpty() && !AutoRSTOn) {
                if (shown(EntryDot1)) {
                    // The report typed while the own call goes out waits for
                    // the report field instead of running into the call.
                    setFocus();
                    TDBChange(7);
                }
                HisRST->setFocus();
                return;
            }
            if (!ECall->text().isEmpty() && (!HisRST->text().isEmpty() || AutoRSTOn)) {
                if (AutoRSTOn)
                    PrevFieldInFocus = 7;
                QLineEdit* next = ColField(PrevFieldInFocus);
                // A column the contest does not use hands over to the first one it uses.
                if (next && !shown(next))
                    next = ColField(contest::firstExchangeColumn());
                if (next)
                    next->setFocus();
                return;
            }
            TDBChange(5);
            if (!ECall->text().isEmpty())
                return;
            keyAscii = 0;
        }
        if (keyAscii == 93)
            keyAscii = 0;
        if (keyAscii > 0 && keyAscii < 256)
            keyAscii = QChar(keyAscii).toUpper().unicode();
        if (Module::IsFormVisible(this))
            ECall->setFocus();
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::ECall_KeyUp(int keyCode, int shift)
{
    // The partial-call window searches each letter or digit while it is
    // open; a key never loads it.
    (void)shift;
    if (keyCode >= 48 && keyCode <= 90)
        if (PartialF* partial = ui::ifLoaded<PartialF>())
            partial->Find1(QStringLiteral(" "));
}

void InpScreen::ECall_LostFocus()
{
    if (!LeftBySpace)
        CallFieldLeft = -1;
    LeftBySpace = 0;
    CallOnLeave = ECall->text();
}

void InpScreen::RetakeCallField()
{
    if (!ECall->hasFocus()) {
        // Through the window itself: the field leaves the cursor and takes
        // it again (without events while the window is not the active one).
        setFocus();
        ECall->setFocus();
        return;
    }
    // The field has the cursor. Moving it to the window and back gives the
    // input method's text to the field, runs the field's leave and arrive
    // handlers (the window has none) and the keys kept for it, then names
    // the field to a screen reader: the same here, without the window's own
    // focus changes in between, which would change nothing else.
    QGuiApplication::inputMethod()->commit();
    ECall_LostFocus();
    ECall_GotFocus();
    if (ECall->hasFocus())
        GiveKeptKeys(ECall);
    QAccessibleEvent told(ECall, QAccessible::Focus);
    QAccessible::updateAccessibility(&told);
}

void InpScreen::ECall_MouseDown(int button, int shift)
{
    (void)shift;
    EntryInputSeen = -1;
    if (button == 2 && SpeechOn)
        speakField(ECall, QStringLiteral("Call Sign = ") + ECall->text());
}

void InpScreen::ECall_MouseMove()
{
    if (DisplayPrompts)
        ECall->setToolTip(QStringLiteral("Touch space to tab between fields, Shift return will save and not send the exchange"));
}

void InpScreen::speakField(QLineEdit* field, const QString& text)
{
    field->setEnabled(false);
    SpeechEcho(text);
    oneSecond();
    field->setEnabled(true);
    field->setFocus();
}

// ---- The exchange fields ---------------------------------------------------------

QLineEdit* InpScreen::ColField(int column) const
{
    switch (column) {
    case 7: return Col7;
    case 10: return Col10;
    case 11: return Col11;
    case 12: return Col12;
    default: return nullptr;
    }
}

QLabel* InpScreen::ColCaption(int column) const
{
    switch (column) {
    case 7: return Col7Caption;
    case 10: return Col10Caption;
    case 11: return Col11Caption;
    case 12: return Col12Caption;
    default: return nullptr;
    }
}

namespace {

// The field after the column in the row, or nullptr after Col12.
int columnAfter(int column) { return column == 7 ? 10 : column == 10 ? 11 : column == 11 ? 12 : 0; }

// The next column the entry screen shows after the column, 0 after the
// last one shown: a column the contest does not use is passed over.
int nextShownColumn(const InpScreen& s, int column)
{
    for (int next = columnAfter(column); next != 0; next = columnAfter(next))
        if (shown(s.ColField(next)))
            return next;
    return 0;
}

// The contests whose exchange has a part after the serial that only some
// stations send, by the sponsor's rules: the DOK of the DARC 10m-Contest
// (a station outside Germany sends none), the province of the UBA DX Contest
// (Belgian stations only), the district of the RSGB's 1.8 MHz and 21/28 MHz
// contests (stations in the UK only), the island reference of the RSGB
// IOTA Contest (stations on an island only), the region of the
// NRAU-Baltic Contest (stations of the Nordic and Baltic countries only),
// the "TRC" of the TRC DX Contest (the club's members only), the place of
// the North American QSO Parties (North American stations only) and the
// county of the U.S. Counties QSO Party (stations in a county only).
bool partSentBySome()
{
    Kestrion* k = mainWindow();
    if (!k)
        return false;
    const QString contest = k->ContestCombo->Text().toUpper();
    for (const char* name : {"DARC 10M-CONTEST", "UBA DX CONTEST", "RSGB 1.8 MHZ CONTEST", "RSGB 21/28 MHZ CONTEST",
                             "RSGB IOTA CONTEST", "NRAU-BALTIC CONTEST", "TRC DX CONTEST", "NORTH AMERICAN QSO PARTY",
                             "U.S. COUNTIES QSO PARTY"})
        if (contest.contains(QLatin1String(name)))
            return true;
    return false;
}

// The column of that part, which the other stations leave empty: Enter there
// moves on with a blank, so that their contact is logged by Enter alone. The
// shipped definitions keep the part after the serial, in Col10; a definition
// with a column more keeps it in Col11.
bool leftEmptyBySome(int column) { return (column == 10 || column == 11) && partSentBySome(); }

} // namespace

void InpScreen::Col_Change(int column)
{
    // The column keeps what the box holds, apostrophes too ("O'H"): every
    // value reaches the log as a bound parameter, and the exports take them.
    const QString text = ColField(column)->text();
    QsoCols[size_t(column)] = text;
    QsoCols.typedColumn(column) = text;
}

void InpScreen::SuggestInColumn(int column, const QString& text)
{
    QLineEdit* f = ColField(column);
    if (!f)
        return;
    f->setText(text);
    f->setProperty(kSuggested, !text.isEmpty());
}

void InpScreen::Col_GotFocus(int column)
{
    QLineEdit* f = ColField(column);
    // The first column the contest uses (column 7 in most contests) is
    // where the exchange starts.
    const bool first = column == contest::firstExchangeColumn();
    try {
        // A box the look-up of the call fills holds what it found when the
        // cursor comes to it.
        if (f->text().isEmpty())
            if (Kestrion* k = ui::ifLoaded<Kestrion>())
                if (const QString found = rulebook::filledByLookup(
                        rulebook::contestOfDefinition(k->ContestCombo->Text()), ExchangeFields[size_t(column)],
                        QsoCols.foundForCall(ECall->text()).ituZone);
                    !found.isEmpty())
                    f->setText(found);
        if (first) {
            GridCounted = 0;
            if (CurBand.isEmpty())
                ui::msgBox(QStringLiteral("The band is not set. Either double click on one of the bands total boxes or "
                                          "display the rig and set the band there."));
            DigiTarget = static_cast<int16_t>(column == 7 ? 2 : column == 10 ? 3 : column == 11 ? 4 : 5);
            if (!shown(EntryDot) && !shown(EntryDot1)) {
                ui::msgBox(QStringLiteral("Select RUN or SandP"));
                ECall->setFocus();
                HisRST->clear();
                myRST->clear();
                return;
            }
            RepeatRequested = 0;
            ColorBack({{4, entry::NextGreen}});
        } else {
            DigiTarget = static_cast<int16_t>(column == 10 ? 3 : column == 11 ? 4 : 5);
            RepeatRequested = 0;
            ColorBack({{4, entry::NextGreen}});
            PrevFieldInFocus = FieldInFocus;
            if (column != 10 || !Col7->text().isEmpty())
                FieldInFocus = static_cast<int16_t>(column);
        }
        if (BackFromSendBox) {
            f->deselect();
            f->setCursorPosition(static_cast<int>(f->text().size()));
        } else {
            f->selectAll();
        }
        if (first) {
            const bool a = (f->text().isEmpty() || ExchangeCopied) && FieldInFocus < 7;
            const bool fromCall = a && !ClickFocus && !BackFromSendBox && CallFieldLeft && AutoRSTOn;
            const bool runWithoutReport = a && shown(EntryDot) && myRST->isHidden();
            if (fromCall || runWithoutReport) {
                PrevFieldInFocus = 3;
                FieldInFocus = static_cast<int16_t>(column);
                TDBChange(7);
            }
            PrevFieldInFocus = 3;
            FieldInFocus = static_cast<int16_t>(column);
            CallFieldLeft = 0;
            ExchangeCopied = 0;
            BackFromSendBox = 0;
            return;
        }
        if (f->text().isEmpty() && !ClickFocus && BackFromSendBox)
            TDBChange(column);
        BackFromSendBox = 0;
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::Col_KeyDown(int column, int& keyCode, int shift)
{
    QLineEdit* f = ColField(column);
    try {
        if (keyCode == 192) {
            keyCode = 0;
            ui::form<SelectListF>()->Show();
        }
        if (keyCode == 13 && shift == 1)
            keyCode = 213;
        if (f->text().isEmpty() && keyCode != 13 && AdvanceCol == column) {
            if (shown(EntryDot)) {
                ColorBack();
                F3b->setBackColor(entry::NextGreen);
                setCaption(QStringLiteral("On Enter send F3-") + definitionText(1));
            }
            if (shown(EntryDot1)) {
                ColorBack();
                F9b->setBackColor(entry::NextGreen);
                setCaption(QStringLiteral("On Enter send F9-") + definitionText(7));
            }
        } else {
            setCaption(column == 7 ? QStringLiteral("On enter move to next text box")
                                   : QStringLiteral("On enter move to the next text box"));
        }
        if (f->text().isEmpty() && keyCode == 13 && !leftEmptyBySome(column))
            keyCode = 115;
        if (keyCode == 37)
            StartE_Click();
        else if (keyCode == 39)
            SANDP_Click();
        formkeydown(keyCode, shift);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::Col_KeyPress(int column, int& keyAscii)
{
    QLineEdit* f = ColField(column);
    try {
        if (keyAscii == 96) {
            keyAscii = 0;
            return;
        }
        SilentAdvance = 0;
        if (keyAscii == 32 && entry::spaceAdvances(column, ColCaption(column)->text(), NoSpaceAdvance != 0)) {
            keyAscii = 0;
            CallFieldLeft = 0;
            const int next = nextShownColumn(*this, column);
            if (next != 0)
                ColField(next)->setFocus();
            else
                ECall->setFocus();
            return;
        }
        if (keyAscii == 15 && column != 7) {
            keyAscii = 0;
            if (Kestrion* k = mainWindow())
                k->Op->setFocus();
            return;
        }
        if (keyAscii == 27 && VariWindowShown) {
            keyAscii = 0;
            digitalEscape(this);
        }
        if (keyAscii == 11) {
            keyAscii = 0;
            ui::form<KeyScreen>()->Show();
            return;
        }
        if (keyAscii == 27)
            if (Kestrion* k = mainWindow())
                k->SendBox->setText(QStringLiteral("ESC"));
        if (keyAscii == 13) {
            if (leftEmptyBySome(column) && f->text().isEmpty())
                f->setText(QStringLiteral(" "));
            if (f->text().isEmpty()) {
                beep();
                return;
            }
            const int next = nextShownColumn(*this, column);
            const bool moveOn = next != 0 && (column != contest::firstExchangeColumn() || !shown(EntryDot1));
            if (moveOn)
                ColField(next)->setFocus();
            else
                TDBChange(column == 7 ? 8 : column + 1);
            keyAscii = 0;
        }
        if (keyAscii == 93)
            keyAscii = 0;
        if (keyAscii > 0 && keyAscii < 256)
            keyAscii = QChar(keyAscii).toUpper().unicode();
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::Col7_LostFocus()
{
    if (Module::TabKeyDown()) {
        QString request = QStringLiteral("HH");
        QString band;
        WhatBand(request, band);
    }
}

void InpScreen::Col_MouseDown(int column, int button, int shift)
{
    (void)shift;
    ClickFocus = -1;
    if (button == 2 && SpeechOn)
        speakField(ColField(column), ColCaption(column)->text() + QStringLiteral(" = ") + ColField(column)->text());
}

void InpScreen::Col_MouseUp(int column)
{
    (void)column;
    ClickFocus = 0;
}

// ---- The working record as the look-ups fill it -------------------------------
// What a look-up found for the entry's call is kept in the record as the
// boxes show it, and nothing a box shows for another call (the Daily Log
// page's record, a call of the page) is.

namespace {

// The field of the record that a main-window box shows; nullptr for a box
// that shows none.
QString* foundField(Kestrion& k, WorkingContact::Found& f, const QLineEdit* box)
{
    const std::pair<QLineEdit*, QString*> fields[] = {
        {k.Handle, &f.name},   {k.IOTA, &f.iota},     {k.Address, &f.address}, {k.Prefix, &f.prefix},
        {k.Entity, &f.entity}, {k.qth, &f.qth},       {k.Text3, &f.grid},      {k.Text2, &f.ituZone},
        {k.Text4, &f.cqZone},  {k.CountyF, &f.county},
    };
    for (const auto& [shown, field] : fields)
        if (shown == box)
            return field;
    return nullptr;
}

} // namespace

void Kestrion::NoteFound(const QString& call, std::initializer_list<QLineEdit*> boxes)
{
    const QString key = WorkingContact::callKey(call);
    if (key.isEmpty() || key != WorkingContact::callKey(QsoCols[4]))
        return;
    // A call typed anew starts from nothing found.
    if (QsoCols.foundFor != key) {
        QsoCols.foundFor = key;
        QsoCols.found = {};
    }
    for (QLineEdit* box : boxes)
        if (QString* field = foundField(*this, QsoCols.found, box))
            *field = box->text();
}
