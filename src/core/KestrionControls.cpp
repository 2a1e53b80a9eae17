// The main window's controls, built in one place: the window's own
// controls, the log store's pages and menus, and the events that reach their
// handlers (the Daily Log page's boxes, the memo pad, the log grid and its
// data control, the off-time grid, the lock notice, the File menu and the
// key preview).
#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "log/DailyLogBinding.h"

#include "log/KestrionLogInternal.h"
#include "log/LogGridRows.h"
#include "log/LogView.h"
#include "platform/Files.h"
#include "ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace {

// Keeps a notice shown over the window's top below its menu bar.
class NoticeBelowMenuBar : public QObject
{
public:
    NoticeBelowMenuBar(QMenuBar* menu, QObject* parent) : QObject(parent), menu_(menu) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && menu_ && (event->type() == QEvent::Show || event->type() == QEvent::Move)) {
            const int below = menu_->geometry().bottom() + 1;
            if (w->y() < below)
                w->move(w->x(), below);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QMenuBar> menu_;
};

} // namespace

namespace {

template <class W> W* named(W* w, const QString& objectName, const QString& caption)
{
    w->setObjectName(objectName);
    w->setAccessibleName(caption);
    return w;
}

QLineEdit* textBox(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* e = named(new QLineEdit(parent), objectName, caption);
    e->setToolTip(caption);
    return e;
}

ui::ScrollBar* scrollBar(QWidget* parent, Qt::Orientation o, const QString& objectName, const QString& caption)
{
    return named(new ui::ScrollBar(o, parent), objectName, caption);
}

// The widget is shown and hidden with the one it captions.
void followVisibility(QWidget* follower, QWidget* leader)
{
    class Follow : public QObject
    {
    public:
        Follow(QWidget* follower, QObject* parent) : QObject(parent), follower_(follower) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (follower_.isNull())
                return false;
            if (event->type() == QEvent::ShowToParent)
                follower_->show();
            else if (event->type() == QEvent::HideToParent)
                follower_->hide();
            return false;
        }

    private:
        QPointer<QWidget> follower_;
    };
    leader->installEventFilter(new Follow(follower, leader));
    follower->setVisible(!leader->isHidden());
}

QAction* toggle(QMenu* menu, const QString& objectName, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(objectName);
    a->setCheckable(true);
    return a;
}
int buttonOf(const QMouseEvent* m)
{
    switch (m->button()) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    default:
        return 4;
    }
}

// The key codes the main window's key handler acts on.
int keyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_F2:
        return 113;
    case Qt::Key_F3:
        return 114;
    case Qt::Key_F4:
        return 115;
    case Qt::Key_F6:
        return 117;
    case Qt::Key_F10:
        return 121;
    case Qt::Key_F12:
        return 123;
    default:
        return 0;
    }
}

// Hands the mouse and focus events of the log store's controls to the main
// window's handlers.
class LogControlEvents : public QObject
{
public:
    explicit LogControlEvents(Kestrion& k) : QObject(&k), k_(k) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == k_.UsingDataBase) {
            switch (event->type()) {
            case QEvent::FocusIn:
                k_.UsingDataBase_GotFocus();
                break;
            case QEvent::FocusOut:
                k_.UsingDataBase_LostFocus();
                break;
            case QEvent::MouseButtonDblClick:
                k_.UsingDataBase_DblClick();
                break;
            case QEvent::MouseButtonPress:
                k_.UsingDataBase_MouseDown(buttonOf(static_cast<QMouseEvent*>(event)), 0, 0, 0);
                break;
            default:
                break;
            }
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const int button = buttonOf(static_cast<QMouseEvent*>(event));
            if (watched == k_.Text7)
                k_.Text7_Click();
            else if (watched == k_.Address)
                k_.Address_MouseDown(button, 0, 0, 0);
            else if (watched == k_.freq)
                k_.freq_MouseDown(button, 0, 0, 0);
            else if (watched == k_.AllText->viewport())
                k_.AllText_MouseDown(button, 0, 0, 0);
            else if (watched == k_.USEQRZ)
                k_.USEQRZ_MouseDown(button, 0, 0, 0);
            return false;
        }
        if (event->type() == QEvent::MouseMove) {
            if (watched == k_.Address)
                k_.Address_MouseMove();
            else if (watched == k_.freq)
                k_.freq_MouseMove();
            else if (watched == k_.AllText->viewport())
                k_.AllText_MouseMove();
            else if (watched == k_.USEQRZ)
                k_.USEQRZ_MouseMove();
            else if (watched == k_.SSTab1->tabBar())
                k_.SSTab1_MouseMove();
        }
        return false;
    }

private:
    Kestrion& k_;
};

// The key preview of the main window, watching the keys of the whole
// program and taking those that go to the main window or its controls.
class KeyPreviewEvents : public QObject
{
public:
    explicit KeyPreviewEvents(Kestrion& k) : QObject(&k), k_(k) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        return key(watched, static_cast<QKeyEvent*>(event));
    }

private:
    // The key preview: the main window's key handler sees each key first;
    // the typed characters then pass its character handler (which may
    // change or consume them) and the Enter key of two boxes moves on.
    bool key(QObject* watched, QKeyEvent* e)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || retyping_)
            return false;
        // The entry screen stands for the Contest Log page while it is in
        // front: Ctrl+Tab there turns on to the page after it, so that the
        // pages are walked in order from wherever the walk brought the
        // focus.
        if (widget->window() == ui::ifLoaded<InpScreen>() && isPageTabKey(e) && widget->window()->isActiveWindow()) {
            if (e == passing_ && e->timestamp() == passingStamp_)
                return true;
            passing_ = e;
            passingKey_ = e->key();
            passingStamp_ = e->timestamp();
            passingAt_ = nullptr;
            return turnPage(e);
        }
        if (widget != &k_ && !k_.isAncestorOf(widget))
            return false;
        // A key its widget leaves unused goes on to each parent in turn, and
        // this preview sees it there again: it takes the key once, where it
        // arrived (else one F3 logged the contact once for every parent).
        if (e == passing_ && e->key() == passingKey_ && e->timestamp() == passingStamp_ && passingAt_
            && passingAt_->parentWidget() == widget) {
            passingAt_ = widget;
            return false;
        }
        passing_ = e;
        passingKey_ = e->key();
        passingStamp_ = e->timestamp();
        passingAt_ = widget;
        if (turnPage(e))
            return true;
        if (movesInside(widget, e))
            return false;
        if (const int code = keyCodeOf(e->key())) {
            int keyCode = code;
            k_.Form_KeyDown(keyCode, 0);
            if (keyCode == 0)
                return true;
            // Page Up and Page Down set the keying speed wherever the cursor
            // is; in a drop-down box they would step to another item as well
            // (another contest in the Contest box).
            if ((code == 33 || code == 34) && insideComboBox(widget))
                return true;
            if (e->text().isEmpty())
                return false;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            int ascii = 13;
            if (widget == k_.Address)
                k_.Address_KeyPress(ascii);
            else if (widget == k_.freq)
                k_.freq_KeyPress(ascii);
            return ascii == 0;
        }
        const QString text = e->text();
        if (text.size() != 1 || !text.front().isPrint())
            return false;
        int ascii = text.front().unicode();
        k_.Form_KeyPress(ascii);
        // The log box takes server addresses, whose user and database names
        // are told apart by case: its letters stay as typed (a file name is
        // upper-cased when the log is opened).
        if (widget == k_.UsingDataBase && ascii != 0)
            ascii = text.front().unicode();
        if (ascii == 0)
            return true;
        if (ascii == text.front().unicode())
            return false;
        // The character was changed: the control receives the new one.
        QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(QChar(ascii)), e->isAutoRepeat(), e->count());
        retyping_ = true;
        QCoreApplication::sendEvent(widget, &changed);
        retyping_ = false;
        return true;
    }

    // Up and Down move through a grid, a list, a text, a combo box or a bar
    // that holds the focus (as the arrow keys do everywhere); in the other
    // controls they fine-tune the rig.
    static bool insideComboBox(const QWidget* widget)
    {
        for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
            if (qobject_cast<const QComboBox*>(w))
                return true;
        return false;
    }

    static bool movesInside(const QWidget* widget, const QKeyEvent* e)
    {
        if (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down)
            return false;
        for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
                qobject_cast<const QTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
                qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w))
                return true;
        return false;
    }

    // Ctrl+Tab and Ctrl+PgDn show the next page, Ctrl+Shift+Tab and
    // Ctrl+PgUp the one before, wherever the focus is in the window; the
    // focus goes to the page tabs, which read the page's name.
    static bool isPageTabKey(const QKeyEvent* e)
    {
        const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
        return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (m & Qt::ControlModifier) &&
               !(m & (Qt::AltModifier | Qt::MetaModifier));
    }

    bool turnPage(const QKeyEvent* e)
    {
        const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
        if (!(m & Qt::ControlModifier) || (m & (Qt::AltModifier | Qt::MetaModifier)))
            return false;
        int step = 0;
        if (e->key() == Qt::Key_PageDown || (e->key() == Qt::Key_Tab && !(m & Qt::ShiftModifier)))
            step = 1;
        else if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Tab)
            step = -1;
        QTabWidget* pages = k_.SSTab1;
        if (step == 0 || !pages || pages->count() < 2)
            return false;
        int page = pages->currentIndex();
        for (int tries = 0; tries < pages->count(); ++tries) {
            page = (page + step + pages->count()) % pages->count();
            if (pages->isTabEnabled(page) && pages->isTabVisible(page))
                break;
        }
        pages->setCurrentIndex(page);
        // A page that brought its own window up (the Contest Log page its
        // entry screen) keeps the focus there; any other page is told by
        // its tab, in the main window.
        const InpScreen* entry = ui::ifLoaded<InpScreen>();
        if (pages->currentIndex() == 2 && entry && entry->isVisible())
            return true;
        if (!k_.isActiveWindow()) {
            k_.raise();
            k_.activateWindow();
        }
        pages->tabBar()->setFocus(Qt::TabFocusReason);
        return true;
    }

    Kestrion& k_;
    // The key being passed up from its widget to the parents, and where it
    // is. A new key event may take the address of an old one: its key and
    // time tell them apart.
    const QKeyEvent* passing_ = nullptr;
    int passingKey_ = 0;
    quint64 passingStamp_ = 0;
    QPointer<QWidget> passingAt_;
    bool retyping_ = false;
};

} // namespace

void Kestrion::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 4, 6, 4);
    root->setSpacing(4);

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    WindowsMenu = MenuBar->addMenu(QStringLiteral("&Windows"));
    ESCreen = toggle(WindowsMenu, QStringLiteral("ESCreen"), QStringLiteral("Entry Screen"));
    RIG1 = toggle(WindowsMenu, QStringLiteral("RIG1"), QStringLiteral("Rig Control"));
    commwindow = toggle(WindowsMenu, QStringLiteral("commwindow"), QStringLiteral("Packet or Telnet"));
    SpotLog = toggle(WindowsMenu, QStringLiteral("SpotLog"), QStringLiteral("Spot Log"));
    GraphDisp = toggle(WindowsMenu, QStringLiteral("GraphDisp"), QStringLiteral("Spots"));
    Display_Map = toggle(WindowsMenu, QStringLiteral("Display_Map"), QStringLiteral("World Map"));
    USMAP = toggle(WindowsMenu, QStringLiteral("USMAP"), QStringLiteral("North America Map"));
    USMAP1 = toggle(WindowsMenu, QStringLiteral("USMAP1"), QStringLiteral("North America Map 2"));
    STAT = toggle(WindowsMenu, QStringLiteral("STAT"), QStringLiteral("Statistics"));
    Multx = toggle(WindowsMenu, QStringLiteral("Multx"), QStringLiteral("Multipliers"));
    QSORate_Menu = toggle(WindowsMenu, QStringLiteral("QSORate_Menu"), QStringLiteral("QSO Rate"));
    QSORate1_Menu = toggle(WindowsMenu, QStringLiteral("QSORate1_Menu"), QStringLiteral("QSO Rate 2"));
    PLookup = toggle(WindowsMenu, QStringLiteral("PLookup"), QStringLiteral("Partial Call"));
    QRZW = toggle(WindowsMenu, QStringLiteral("QRZW"), QStringLiteral("Address"));
    AntCont = toggle(WindowsMenu, QStringLiteral("AntCont"), QStringLiteral("Antenna Control"));
    RTTYP = toggle(WindowsMenu, QStringLiteral("RTTYP"), QStringLiteral("PSK and RTTY"));
    SSTVX = toggle(WindowsMenu, QStringLiteral("SSTVX"), QStringLiteral("Slow Scan TV"));
    VCMD = toggle(WindowsMenu, QStringLiteral("VCMD"), QStringLiteral("Voice Commands"));
    WindowsMenu->addSeparator();
    MaxAll = WindowsMenu->addAction(QStringLiteral("Hide All"));
    MaxAll->setObjectName(QStringLiteral("MaxAll"));
    ApplicationsMenu = MenuBar->addMenu(QStringLiteral("&Applications"));
    ApplicationsMenu->setObjectName(QStringLiteral("func"));
    buildLauncherMenus();
    buildStationMenus();
    root->setMenuBar(MenuBar);

    // Title lines and the clock.
    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    for (int n = 5; n <= 8; ++n) {
        auto* t = textBox(this, QStringLiteral("myRST_%1").arg(n), QStringLiteral("Title line %1").arg(n - 4));
        t->setFrame(false);
        t->setAlignment(Qt::AlignCenter);
        QFont f = t->font();
        f.setBold(n == 5);
        f.setPointSize(n == 5 ? f.pointSize() + 3 : f.pointSize());
        t->setFont(f);
        // A line of text high, without a box's margins: the rows go to the log grid.
        t->setTextMargins(0, 0, 0, 0);
        t->setFixedHeight(QFontMetrics(f).height() + 2);
        myRST.add(n, t);
        titles->addWidget(t);
    }
    top->addLayout(titles, 1);
    auto* clock = new QGroupBox(QStringLiteral("UTC"), this);
    auto* clockLayout = new QVBoxLayout(clock);
    GMT = named(new ui::Label(QStringLiteral("00:00:00"), clock), QStringLiteral("GMT"), QStringLiteral("UTC time"));
    QFont big = GMT->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    GMT->setFont(big);
    GMT->setAlignment(Qt::AlignCenter);
    GMTdate = named(new ui::Label(QStringLiteral("01/01/2000"), clock), QStringLiteral("GMTdate"), QStringLiteral("UTC date"));
    GMTdate->setAlignment(Qt::AlignCenter);
    clockLayout->addWidget(GMT);
    clockLayout->addWidget(GMTdate);
    GMT->installEventFilter(this);
    GMTdate->installEventFilter(this);
    top->addWidget(clock);
    auto* stay = named(new ui::CheckBox(QStringLiteral("F"), this), QStringLiteral("UseP_1"), QStringLiteral("F"));
    stay->setToolTip(QStringLiteral("Keep this window in front"));
    UseP.add(1, stay);
    top->addWidget(stay, 0, Qt::AlignTop);
    root->addLayout(top);

    // The log in use, the contest and the operator.
    auto* logRow = new QHBoxLayout;
    auto* logLabel = new QLabel(QStringLiteral("Log:"), this);
    UsingDataBase = textBox(this, QStringLiteral("UsingDataBase"), QStringLiteral("Log file"));
    logLabel->setBuddy(UsingDataBase);
    // Room for a log's name, and its whole path in the tool tip.
    UsingDataBase->setMinimumWidth(UsingDataBase->fontMetrics().horizontalAdvance(QStringLiteral("CQWW 2024 CW.LG")) + 12);
    connect(UsingDataBase, &QLineEdit::textChanged, UsingDataBase, [box = UsingDataBase](const QString& text) {
        box->setToolTip(text.isEmpty() ? QStringLiteral("No log chosen yet")
                                       : QFileInfo(platform::resolveCase(text)).absoluteFilePath());
        // A name put in by the program shows from its start; typing is left alone.
        if (!box->isModified())
            box->setCursorPosition(0);
    });
    logRow->addWidget(logLabel);
    logRow->addWidget(UsingDataBase, 2);
    auto* contestLabel = new QLabel(QStringLiteral("Contest:"), this);
    ContestCombo = named(new ui::ComboBox(this), QStringLiteral("ContestCombo"), QStringLiteral("Contest"));
    contestLabel->setBuddy(ContestCombo);
    logRow->addWidget(contestLabel);
    logRow->addWidget(ContestCombo, 2);
    auto* countLabel = new QLabel(QStringLiteral("Total Contacts"), this);
    CCount = textBox(this, QStringLiteral("CCount"), QStringLiteral("Total Contacts"));
    ui::fitNumber(CCount, 7);
    CCount->setMaximumWidth(std::max(ui::toPixels(900), CCount->minimumWidth()));
    countLabel->setBuddy(CCount);
    logRow->addWidget(countLabel);
    logRow->addWidget(CCount);
    auto* opLabel = new QLabel(QStringLiteral("Operator"), this);
    Op = textBox(this, QStringLiteral("Op"), QStringLiteral("Operator"));
    Op->setMinimumWidth(Op->fontMetrics().horizontalAdvance(QStringLiteral("WB9WWW/P")) + 12);
    Op->setMaximumWidth(std::max(ui::toPixels(1400), Op->minimumWidth()));
    opLabel->setBuddy(Op);
    logRow->addWidget(opLabel);
    logRow->addWidget(Op, 1);
    root->addLayout(logRow);

    auto* noticeRow = new QHBoxLayout;
    auto* notFound = named(new QLabel(QStringLiteral("Click on File then New to select a contest"), this),
                           QStringLiteral("NotFound_0"), QStringLiteral("Click on File then New to select a contest"));
    notFound->setStyleSheet(QStringLiteral("color: red;"));
    NotFound.add(0, notFound);
    noticeRow->addWidget(notFound, 1);
    auto* multiuser = named(new QLabel(QStringLiteral("Multiuser"), this), QStringLiteral("Label18_1"), QStringLiteral("Multiuser"));
    multiuser->hide();
    Label18.add(1, multiuser);
    noticeRow->addWidget(multiuser);
    auto* clearLock = named(new QPushButton(QStringLiteral("Clear Rec Lock"), this), QStringLiteral("Command11_7"),
                            QStringLiteral("Clear Rec Lock"));
    clearLock->hide();
    Command11.add(7, clearLock);
    noticeRow->addWidget(clearLock);
    root->addLayout(noticeRow);
    Text9 = named(new QPlainTextEdit(QStringLiteral("CLEAR RECORD LOCKS"), this), QStringLiteral("Text9"),
                  QStringLiteral("Record locks"));
    Text9->setReadOnly(true);
    Text9->setMaximumHeight(ui::toPixels(750));
    Text9->setStyleSheet(QStringLiteral("color: red;"));
    Text9->hide();
    root->addWidget(Text9);
    // The DDE rig service's exchange box: the last hertz value it gave, "X"
    // on either side.
    Text8 = named(new QLineEdit(QStringLiteral("Text7"), this), QStringLiteral("Text8"), QStringLiteral("DDE frequency"));
    Text8->setReadOnly(true);
    Text8->hide();
    root->addWidget(Text8);

    // The F-key buttons.
    auto* keys = new QHBoxLayout;
    keys->setSpacing(2);
    auto button = [this, keys](const QString& name, const QString& caption) {
        auto* b = named(new QPushButton(caption, this), name, caption);
        keys->addWidget(b);
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Save F2"));
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("New F3"));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Clear F4"));
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Delete F5"));
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("CQ F6"));
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("Memo F7"));
    Command7 = button(QStringLiteral("Command7"), QStringLiteral("F8"));
    Command8 = button(QStringLiteral("Command8"), QStringLiteral("F9"));
    Command10 = button(QStringLiteral("Command10"), QStringLiteral("Functions"));
    Command27 = button(QStringLiteral("Command27"), QStringLiteral("F10 Call"));
    root->addLayout(keys);

    // The pages.
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"), QStringLiteral("Pages"));
    auto page = [this](const QString& caption) {
        auto* w = new QWidget(SSTab1);
        w->setAccessibleName(ui::withoutAccessKey(caption));
        SSTab1->addTab(w, caption);
        return w;
    };
    QWidget* daily = page(QStringLiteral("Daily Log"));
    page(QStringLiteral("Memo Pad"));
    QWidget* contest = page(QStringLiteral("Con&test Log"));
    page(QStringLiteral("Functions"));
    QWidget* results = page(QStringLiteral("Results"));
    QWidget* practice = page(QStringLiteral("CW Practice"));
    page(QStringLiteral("Off Hours"));

    auto* dailyForm = new QFormLayout(daily);
    CallSign = textBox(daily, QStringLiteral("CallSign"), QStringLiteral("Call"));
    dailyForm->addRow(QStringLiteral("Call"), CallSign);

    auto* contestGrid = new QGridLayout(contest);
    // Close rows above the log grid leave it the room for more contacts.
    contestGrid->setVerticalSpacing(2);
    auto check = [](QWidget* parent, const QString& name, const QString& caption) {
        return named(new ui::CheckBox(caption, parent), name, caption.trimmed());
    };
    CWKEY = check(contest, QStringLiteral("CWKEY"), QStringLiteral("CW Keyer"));
    VoiceKeyer = check(contest, QStringLiteral("VoiceKeyer"), QStringLiteral("Voice Keyer  "));
    VSynth = check(contest, QStringLiteral("VSynth"), QStringLiteral("Synth Keyer"));
    RttyKeyer = check(contest, QStringLiteral("RttyKeyer"), QStringLiteral("Digi/RY"));
    SpeakerYN = check(contest, QStringLiteral("SpeakerYN"), QStringLiteral("PC Speaker"));
    Paddle = check(contest, QStringLiteral("Paddle"), QStringLiteral("Use Paddle"));
    SKey = check(contest, QStringLiteral("SKey"), QStringLiteral("Straight Key"));
    contestGrid->addWidget(CWKEY, 0, 0);
    contestGrid->addWidget(VoiceKeyer, 1, 0);
    contestGrid->addWidget(VSynth, 2, 0);
    contestGrid->addWidget(RttyKeyer, 3, 0);
    contestGrid->addWidget(SpeakerYN, 0, 1);
    contestGrid->addWidget(Paddle, 1, 1);
    contestGrid->addWidget(SKey, 2, 1);
    auto* keyerForm = new QFormLayout;
    CWspeed = textBox(contest, QStringLiteral("CWspeed"), QStringLiteral("CW Speed"));
    SendTone = textBox(contest, QStringLiteral("SendTone"), QStringLiteral("Tone"));
    SendTone->setText(QStringLiteral("700"));
    DigiMode = textBox(contest, QStringLiteral("DigiMode"), QStringLiteral("Digital Mode"));
    keyerForm->addRow(QStringLiteral("CW Speed"), CWspeed);
    keyerForm->addRow(QStringLiteral("Tone"), SendTone);
    keyerForm->addRow(QStringLiteral("Digital Mode"), DigiMode);
    contestGrid->addLayout(keyerForm, 0, 2, 4, 1);
    auto* bars = new QHBoxLayout;
    VScroll1 = scrollBar(contest, Qt::Vertical, QStringLiteral("VScroll1"), QStringLiteral("CW Speed"));
    VScroll2 = scrollBar(contest, Qt::Vertical, QStringLiteral("VScroll2"), QStringLiteral("CW Speed setting"));
    VScroll3 = scrollBar(contest, Qt::Vertical, QStringLiteral("VScroll3"), QStringLiteral("CW Tone"));
    VScroll4 = scrollBar(contest, Qt::Vertical, QStringLiteral("VScroll4"), QStringLiteral("CW Gap"));
    for (auto* b : {VScroll1, VScroll2, VScroll3, VScroll4}) {
        b->setMinimumHeight(ui::toPixels(900));
        bars->addWidget(b);
    }
    contestGrid->addLayout(bars, 0, 3, 4, 1);
    HScroll1 = scrollBar(contest, Qt::Horizontal, QStringLiteral("HScroll1"), QStringLiteral("CW Speed"));
    HScroll3 = scrollBar(contest, Qt::Horizontal, QStringLiteral("HScroll3"), QStringLiteral("CW Tone"));
    // The first column of this row is the log grid's ruler (below).
    contestGrid->addWidget(HScroll1, 4, 1, 1, 1);
    contestGrid->addWidget(HScroll3, 4, 2, 1, 2);

    // The hour's contacts and rate of each band, one band a row, each box
    // wide enough for its whole text (the count, "/" and the rate).
    auto* rates = new QGridLayout(results);
    rates->addWidget(new QLabel(QStringLiteral("This hour: contacts / rate per hour"), results), 0, 0, 1, 2);
    const int rateWidth = results->fontMetrics().horizontalAdvance(QStringLiteral("999/9999.99999999999")) + 12;
    const char* const bandNames[] = {"160 m", "80 m", "40 m", "20 m", "15 m", "10 m and others"};
    for (int i = 0; i <= 5; ++i) {
        auto* box = textBox(results, QStringLiteral("HrCnt_%1").arg(i), QStringLiteral("Rate %1").arg(bandNames[i]));
        box->setReadOnly(true);
        box->setMinimumWidth(rateWidth);
        HrCnt.add(i, box);
        auto* label = new QLabel(QLatin1String(bandNames[i]), results);
        label->setBuddy(box);
        // Two columns of three bands: the page stays as low as the others.
        rates->addWidget(label, i % 3 + 1, i / 3 * 2);
        rates->addWidget(box, i % 3 + 1, i / 3 * 2 + 1);
    }
    HrTot = textBox(results, QStringLiteral("HrTot"), QStringLiteral("Rate total"));
    HrTot->setReadOnly(true);
    HrTot->setMinimumWidth(rateWidth);
    auto* totalLabel = new QLabel(QStringLiteral("All bands"), results);
    totalLabel->setBuddy(HrTot);
    rates->addWidget(totalLabel, 4, 0);
    rates->addWidget(HrTot, 4, 1);
    rates->setColumnStretch(4, 1);
    // The multiplier matrix under the rates: its columns line up only in a
    // fixed-pitch face.
    Results = named(new QPlainTextEdit(results), QStringLiteral("Results"), QStringLiteral("Results"));
    Results->setReadOnly(true);
    Results->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    courier.setPointSizeF(9.75);
    Results->setFont(courier);
    // It takes the room the page has and never makes the window taller.
    Results->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    rates->addWidget(Results, 5, 0, 1, 5);
    rates->setRowStretch(5, 1);
    connect(Results, &QPlainTextEdit::textChanged, this, [this] { Results_Change(); });

    auto* practiceGrid = new QGridLayout(practice);
    Practice = check(practice, QStringLiteral("Practice"), QStringLiteral("Practice      Select Keyer"));
    QRN = check(practice, QStringLiteral("QRN"), QStringLiteral("QRN"));
    practiceGrid->addWidget(Practice, 0, 0);
    practiceGrid->addWidget(QRN, 0, 1);
    Label19 = named(new QLabel(QStringLiteral("Receive speed"), practice), QStringLiteral("Label19"), QStringLiteral("Receive speed"));
    HScroll2 = scrollBar(practice, Qt::Horizontal, QStringLiteral("HScroll2"), QStringLiteral("Receive speed"));
    RcvMax = textBox(practice, QStringLiteral("RcvMax"), QStringLiteral("Receive speed maximum"));
    practiceGrid->addWidget(Label19, 1, 0);
    practiceGrid->addWidget(HScroll2, 1, 1);
    practiceGrid->addWidget(RcvMax, 1, 2);
    practiceGrid->setRowStretch(2, 1);

    root->addWidget(SSTab1, 1);

    auto* volumeRow = new QHBoxLayout;
    auto* volumeLabel = new QLabel(QStringLiteral("Volume"), this);
    HScroll4 = scrollBar(this, Qt::Horizontal, QStringLiteral("HScroll4"), QStringLiteral("Volume"));
    volumeLabel->setBuddy(HScroll4);
    volumeRow->addWidget(volumeLabel);
    volumeRow->addWidget(HScroll4, 1);
    root->addLayout(volumeRow);
    // The caption shows only with its bar, which is hidden most of the time:
    // a lone caption would take a row from the log grid.
    followVisibility(volumeLabel, HScroll4);

    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new ui::Timer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer1->setEnabled(false);
    // The clock labels show the clock's time from the start, not only from
    // the first tick a second later.
    ShowUtcClock();

    // Handlers.
    connect(Timer2, &ui::Timer::Tick, this, &Kestrion::Timer2_Timer);
    connect(GMT, &ui::Label::Change, this, &Kestrion::GMT_Change);
    connect(Practice, &ui::CheckBox::Click, this, &Kestrion::Practice_Click);
    connect(QRN, &ui::CheckBox::Click, this, &Kestrion::QRN_Click);
    connect(Paddle, &ui::CheckBox::Click, this, &Kestrion::Paddle_Click);
    connect(SKey, &ui::CheckBox::Click, this, &Kestrion::SKey_Click);
    connect(SpeakerYN, &ui::CheckBox::Click, this, &Kestrion::SpeakerYN_Click);
    connect(UseP[1], &ui::CheckBox::Click, this, [this] { UseP_Click(1); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this, previous = 0](int index) mutable {
        int was = previous;
        previous = index;
        SSTab1_Click(was);
    });
    connect(Command11[7], &QPushButton::pressed, this, [this] { Command11_MouseDown(7, 1, 0, 1, 1); });

    buildLogControls();
    buildContestControls();
    buildLookupControls();
    buildSendingControls();
    buildScoreControls();
    bindContestChooser();
    bindOperatorFields();
    // The whole-log recount's menu command.
    buildRecountControls();
    buildButtonControls();
    // Speech echo, tool tips and large-display echo of the fields.
    bindControlEchoes();
    // The Daily Log boxes' keys, focus and write-back, and the log grids.
    bindMainFields();
}

void Kestrion::buildLogControls()
{
    auto line = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* e = named(new QLineEdit(parent), name, caption);
        e->setToolTip(caption);
        return e;
    };
    auto check = [](QWidget* parent, const QString& name, const QString& caption) {
        return named(new ui::CheckBox(caption, parent), name, caption);
    };

    // The Daily Log page: the contact's boxes in a grid that scrolls, so the
    // window keeps any size the operator gives it.
    QWidget* daily = SSTab1->widget(0);
    auto* form = qobject_cast<QFormLayout*>(daily->layout());
    auto* scroll = new QScrollArea(daily);
    scroll->setObjectName(QStringLiteral("DailyLogFields"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* fields = new QWidget(scroll);
    auto* fieldGrid = new QGridLayout(fields);
    fieldGrid->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(fields);
    scroll->setMinimumHeight(ui::toPixels(600));
    form->addRow(scroll);
    int place = 0;
    auto put = [&](const QString& caption, QWidget* w) {
        auto* label = new QLabel(caption, fields);
        label->setBuddy(w);
        fieldGrid->addWidget(label, place / 3, (place % 3) * 2);
        fieldGrid->addWidget(w, place / 3, (place % 3) * 2 + 1);
        ++place;
    };
    // The boxes are placed in the order Enter walks them after the call
    // (dailylog::tabOrder), so the page reads in the order the cursor moves.
    std::map<QString, std::pair<QString, QWidget*>> boxes;
    auto row = [&](const QString& caption, QWidget* w) { boxes[w->objectName()] = {caption, w}; };
    daily = fields;
    Handle = line(daily, QStringLiteral("Handle"), QStringLiteral("Name"));
    row(QStringLiteral("Name"), Handle);
    Handle1 = line(daily, QStringLiteral("Handle1"), QStringLiteral("First name"));
    Handle1->hide();
    Address = line(daily, QStringLiteral("Address"), QStringLiteral("Address"));
    row(QStringLiteral("Address"), Address);
    qth = line(daily, QStringLiteral("qth"), QStringLiteral("QTH"));
    row(QStringLiteral("QTH"), qth);
    Prefix = line(daily, QStringLiteral("Prefix"), QStringLiteral("Prefix"));
    row(QStringLiteral("Prefix"), Prefix);
    Entity = line(daily, QStringLiteral("Entity"), QStringLiteral("Entity"));
    row(QStringLiteral("Entity"), Entity);
    QSOdate = line(daily, QStringLiteral("QSOdate"), QStringLiteral("Date"));
    row(QStringLiteral("Date"), QSOdate);
    QSOtime = line(daily, QStringLiteral("QSOtime"), QStringLiteral("Time"));
    row(QStringLiteral("Time"), QSOtime);
    HisRST = line(daily, QStringLiteral("HisRST"), QStringLiteral("Report given"));
    row(QStringLiteral("Report given"), HisRST);
    const QString rstCaptions[] = {QStringLiteral("Report received"), QStringLiteral("Exchange 1"),
                                   QStringLiteral("Exchange 2"), QStringLiteral("Exchange 3"), QStringLiteral("Exchange 4")};
    for (int n = 0; n <= 4; ++n) {
        auto* box = line(daily, QStringLiteral("myRST_%1").arg(n), rstCaptions[n]);
        myRST.add(n, box);
        row(rstCaptions[n], box);
    }
    freq = line(daily, QStringLiteral("freq"), QStringLiteral("Frequency"));
    freq->setMouseTracking(true);
    row(QStringLiteral("Frequency"), freq);
    power = line(daily, QStringLiteral("power"), QStringLiteral("Power"));
    row(QStringLiteral("Power"), power);
    Mode = line(daily, QStringLiteral("Mode"), QStringLiteral("Mode"));
    row(QStringLiteral("Mode"), Mode);
    IOTA = line(daily, QStringLiteral("IOTA"), QStringLiteral("IOTA"));
    row(QStringLiteral("IOTA"), IOTA);
    Text2 = line(daily, QStringLiteral("Text2"), QStringLiteral("Zone"));
    row(QStringLiteral("Zone"), Text2);
    Text3 = line(daily, QStringLiteral("Text3"), QStringLiteral("Grid"));
    row(QStringLiteral("Grid"), Text3);
    Text4 = line(daily, QStringLiteral("Text4"), QStringLiteral("CQ Zone"));
    row(QStringLiteral("CQ Zone"), Text4);
    Text5 = line(daily, QStringLiteral("Text5"), QStringLiteral("WPX prefix"));
    row(QStringLiteral("WPX prefix"), Text5);
    CountyF = line(daily, QStringLiteral("CountyF"), QStringLiteral("County"));
    row(QStringLiteral("County"), CountyF);
    for (const QString& name : dailylog::tabOrder())
        if (const auto it = boxes.find(name); it != boxes.end())
            put(it->second.first, it->second.second);
    QSL = check(daily, QStringLiteral("QSL"), QStringLiteral("Send QSL Card"));
    QslSent = check(daily, QStringLiteral("QslSent"), QStringLiteral("QSL Sent"));
    QSLRcvd = check(daily, QStringLiteral("QSLRcvd"), QStringLiteral("QSL Received"));
    const int checkRow = (place + 2) / 3;
    fieldGrid->addWidget(QSL, checkRow, 1);
    fieldGrid->addWidget(QslSent, checkRow, 3);
    fieldGrid->addWidget(QSLRcvd, checkRow, 5);
    place = (checkRow + 1) * 3;
    // The call of the log record the page stands on (a look-up's find), for
    // reading only: its caption says it holds a call, not a record number.
    Callsgn = line(daily, QStringLiteral("Callsgn"), QStringLiteral("Call of the record shown"));
    Callsgn->setReadOnly(true);
    put(QStringLiteral("Record's call"), Callsgn);
    AllText = named(new QPlainTextEdit(daily), QStringLiteral("AllText"), QStringLiteral("Callbook"));
    AllText->setMinimumHeight(ui::toPixels(600));
    AllText->viewport()->setMouseTracking(true);
    auto* callbookLabel = new QLabel(QStringLiteral("Callbook"), fields);
    callbookLabel->setBuddy(AllText);
    fieldGrid->addWidget(callbookLabel, place / 3 + 1, 0);
    fieldGrid->addWidget(AllText, place / 3 + 1, 1, 1, 5);
    Address->setMouseTracking(true);

    // The Memo Pad page.
    QWidget* memo = SSTab1->widget(1);
    auto* memoLayout = new QVBoxLayout(memo);
    MemoCall = line(memo, QStringLiteral("MemoCall"), QStringLiteral("Call"));
    MemoPad = named(new QPlainTextEdit(memo), QStringLiteral("MemoPad"), QStringLiteral("Memo Pad"));
    MemoRcv = named(new QPlainTextEdit(memo), QStringLiteral("MemoRcv"), QStringLiteral("Memo"));
    MemoPad->setMinimumHeight(ui::toPixels(450));
    MemoRcv->setMinimumHeight(ui::toPixels(450));
    memoLayout->addWidget(MemoCall);
    memoLayout->addWidget(MemoPad, 2);
    memoLayout->addWidget(MemoRcv, 1);

    // The Contest Log page: the log grid.
    QWidget* contest = SSTab1->widget(2);
    auto* grid = qobject_cast<QGridLayout*>(contest->layout());
    OpOnly = check(contest, QStringLiteral("OpOnly"), QStringLiteral("Show Only Operator Calls"));
    XMTing = check(contest, QStringLiteral("XMTing"), QStringLiteral("Transmitting"));
    LoadingFile = named(new QLabel(QStringLiteral("Touch ESC to interrupt"), contest), QStringLiteral("LoadingFile"),
                        QStringLiteral("Progress"));
    LoadingFile->hide();
    Data1 = new LogView(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    TDBgrids1 = named(new QTableView(contest), QStringLiteral("TDBgrids1"), QStringLiteral("Log"));
    TDBgrids1->setModel(Data1);
    TDBgrids1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBgrids1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBgrids1->verticalHeader()->hide();
    // Rows a line of text high: more contacts in view.
    TDBgrids1->verticalHeader()->setDefaultSectionSize(TDBgrids1->fontMetrics().height() + 6);
    loggrid::placeAddedRowsAtEnd(*TDBgrids1);
    TDBgrids1->setMinimumHeight(ui::toPixels(600));
    grid->addWidget(OpOnly, 3, 1);
    grid->addWidget(XMTing, 0, 4);
    grid->addWidget(LoadingFile, 5, 0, 1, 5);
    // The column ruler over the log grid, left of the scroll bars in their
    // row, so the page grows no taller; the entry sequencer writes the
    // number of the contact being entered at its left, over the grid's
    // number column.
    Label58 = named(new ui::Label(contest), QStringLiteral("Label58"), QStringLiteral("Columns"));
    grid->addWidget(Label58, 4, 0, 1, 1);
    grid->addWidget(TDBgrids1, 6, 0, 1, 5);
    grid->setRowStretch(6, 1);
    connect(TDBgrids1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid())
                    return;
                try {
                    Data1->recordset().setAbsolutePosition(current.row());
                } catch (const platform::RuntimeError&) {
                    return;
                }
                showCurrentRecord(*this);
            });

    // The Functions page.
    QWidget* functions = SSTab1->widget(3);
    auto* functionsLayout = new QVBoxLayout(functions);
    USEQRZ = check(functions, QStringLiteral("USEQRZ"), QStringLiteral("Use QRZ DB"));
    USEQRZ->setMouseTracking(true);
    functionsLayout->addWidget(USEQRZ);
    auto* sandp = named(new QPushButton(QStringLiteral("Get SandP Setup:"), functions), QStringLiteral("Command11_0"),
                        QStringLiteral("Get SandP Setup:"));
    Command11.add(0, sandp);
    functionsLayout->addWidget(sandp);
    functionsLayout->addStretch(1);
    connect(sandp, &QPushButton::clicked, this, [this] { Command11_Click(0); });

    // The CW Practice page's "Clear".
    QWidget* practice = SSTab1->widget(5);
    auto* clear = named(new QPushButton(QStringLiteral("Clear"), practice), QStringLiteral("Command11_15"),
                        QStringLiteral("Clear"));
    clear->hide();
    Command11.add(15, clear);
    if (auto* practiceGrid = qobject_cast<QGridLayout*>(practice->layout())) {
        // Beside the senders when they are laid out already (see the
        // message controls), else in the row after the speeds.
        const int senders = Command16 ? practiceGrid->indexOf(Command16) : -1;
        int row = 2;
        if (senders >= 0) {
            int column = 0;
            int rowSpan = 0;
            int columnSpan = 0;
            practiceGrid->getItemPosition(senders, &row, &column, &rowSpan, &columnSpan);
        }
        practiceGrid->addWidget(clear, row, senders >= 0 ? 2 : 0);
    }

    // The Off Hours page.
    QWidget* offHours = SSTab1->widget(6);
    auto* offLayout = new QVBoxLayout(offHours);
    Data3 = new LogView(this);
    Data3->setObjectName(QStringLiteral("Data3"));
    TDBgrids2 = named(new QTableView(offHours), QStringLiteral("TDBgrids2"), QStringLiteral("Off times"));
    TDBgrids2->setModel(Data3);
    offLayout->addWidget(TDBgrids2);

    // The lock notice and hover readout, at its home place over the pages:
    // below the menu bar, which it would otherwise cover.
    Text7 = named(new QLineEdit(this), QStringLiteral("Text7"), QStringLiteral("Notice"));
    Text7->setReadOnly(true);
    Text7->setStyleSheet(QStringLiteral("color: red;"));
    Text7->setGeometry(ui::toPixels(6140), ui::toPixels(1), ui::toPixels(2535), ui::toPixels(285));
    Text7->hide();
    Text7->installEventFilter(new NoticeBelowMenuBar(MenuBar, Text7));
    SendBox = named(new QLineEdit(this), QStringLiteral("SendBox"), QStringLiteral("Send"));
    SendBox->hide();
    wireSendBox();
    bindWheel();

    // The File menu, the second cluster terminal and "About".
    FileMenu = new QMenu(QStringLiteral("&File"), MenuBar);
    MenuBar->insertMenu(WindowsMenu->menuAction(), FileMenu);
    GetFile = FileMenu->addAction(QStringLiteral("Open"));
    GetFile->setObjectName(QStringLiteral("GetFile"));
    SSet = FileMenu->addAction(QStringLiteral("Save Setup"));
    SSet->setObjectName(QStringLiteral("SSet"));
    AC = FileMenu->addAction(QStringLiteral("Auto Copy"));
    AC->setObjectName(QStringLiteral("AC"));
    XT = FileMenu->addAction(QStringLiteral("Exit"));
    XT->setObjectName(QStringLiteral("XT"));
    connect(XT, &QAction::triggered, this, [this] { XT_Click(); });
    TN2 = new QAction(QStringLiteral("Packet or Telnet 2"), WindowsMenu);
    TN2->setObjectName(QStringLiteral("TN2"));
    TN2->setCheckable(true);
    WindowsMenu->insertAction(SpotLog, TN2);
    About = MenuBar->addAction(QStringLiteral("&About"));
    About->setObjectName(QStringLiteral("About"));
    connect(GetFile, &QAction::triggered, this, [this] { GetFile_Click(); });
    connect(SSet, &QAction::triggered, this, [this] { SSet_Click(); });
    connect(AC, &QAction::triggered, this, [this] { AC_Click(); });
    connect(About, &QAction::triggered, this, [this] { About_Click(); });
    // A menu item's check mark is the window's state, which the handler
    // changes itself: the automatic toggle of the click is taken back first.
    auto toggle = [this](QAction* item, void (Kestrion::*handler)()) {
        connect(item, &QAction::triggered, this, [this, item, handler] {
            item->setChecked(!item->isChecked());
            (this->*handler)();
        });
    };
    toggle(SpotLog, &Kestrion::SpotLog_Click);
    toggle(AntCont, &Kestrion::AntCont_Click);
    toggle(TN2, &Kestrion::TN2_Click);
    toggle(SSTVX, &Kestrion::SSTVX_Click);
    toggle(RTTYP, &Kestrion::RTTYP_Click);
    connect(XMTing, &ui::CheckBox::Click, this, [this] { XMTing_Click(); });

    // Events.
    connect(UsingDataBase, &QLineEdit::textChanged, this, [this] { UsingDataBase_Change(); });
    // Enter ends the log's name as Tab does: the box is left, and leaving it
    // opens the log named there.
    connect(UsingDataBase, &QLineEdit::returnPressed, this, [this] {
        if (UsingDataBase->hasFocus())
            focusNextChild();
    });
    auto* events = new LogControlEvents(*this);
    controlEvents_ = events;
    for (QObject* o : std::initializer_list<QObject*>{UsingDataBase, Text7, Address, freq, AllText->viewport(), USEQRZ,
                                                      SSTab1->tabBar()})
        o->installEventFilter(events);
    SSTab1->tabBar()->setMouseTracking(true);
    keyPreview_ = new KeyPreviewEvents(*this);
    qApp->installEventFilter(keyPreview_);
    KeyPreview = true;
}
