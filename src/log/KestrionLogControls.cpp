// The main window's controls of the log store, its pages and menus, and the
// events that reach their handlers: the Daily Log page's boxes, the memo
// pad, the log grid and its data control, the off-time grid, the lock notice,
// the File menu and the key preview.
#include "core/Kestrion.h"

#include "log/KestrionLogInternal.h"
#include "log/LogView.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

template <class W> W* named(W* w, const QString& objectName, const QString& caption)
{
    w->setObjectName(objectName);
    w->setAccessibleName(caption);
    return w;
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
        if (!widget || (widget != &k_ && !k_.isAncestorOf(widget)) || retyping_)
            return false;
        if (const int code = keyCodeOf(e->key())) {
            int keyCode = code;
            k_.Form_KeyDown(keyCode, 0);
            if (keyCode == 0)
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

    Kestrion& k_;
    bool retyping_ = false;
};

} // namespace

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
    auto row = [&](const QString& caption, QWidget* w) {
        auto* label = new QLabel(caption, fields);
        label->setBuddy(w);
        fieldGrid->addWidget(label, place / 3, (place % 3) * 2);
        fieldGrid->addWidget(w, place / 3, (place % 3) * 2 + 1);
        ++place;
    };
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
    Text5 = line(daily, QStringLiteral("Text5"), QStringLiteral("Prefix multiplier"));
    row(QStringLiteral("Prefix multiplier"), Text5);
    CountyF = line(daily, QStringLiteral("CountyF"), QStringLiteral("County"));
    row(QStringLiteral("County"), CountyF);
    QSL = check(daily, QStringLiteral("QSL"), QStringLiteral("Send QSL Card"));
    QslSent = check(daily, QStringLiteral("QslSent"), QStringLiteral("QSL Sent"));
    QSLRcvd = check(daily, QStringLiteral("QSLRcvd"), QStringLiteral("QSL Received"));
    const int checkRow = (place + 2) / 3;
    fieldGrid->addWidget(QSL, checkRow, 1);
    fieldGrid->addWidget(QslSent, checkRow, 3);
    fieldGrid->addWidget(QSLRcvd, checkRow, 5);
    place = (checkRow + 1) * 3;
    Callsgn = line(daily, QStringLiteral("Callsgn"), QStringLiteral("Call of the record shown"));
    Callsgn->setReadOnly(true);
    row(QStringLiteral("Record"), Callsgn);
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
    TDBgrids1->setMinimumHeight(ui::toPixels(600));
    grid->addWidget(OpOnly, 3, 1);
    grid->addWidget(XMTing, 0, 4);
    grid->addWidget(LoadingFile, 5, 0, 1, 5);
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
    if (auto* practiceGrid = qobject_cast<QGridLayout*>(practice->layout()))
        practiceGrid->addWidget(clear, 2, 0);

    // The Off Hours page.
    QWidget* offHours = SSTab1->widget(6);
    auto* offLayout = new QVBoxLayout(offHours);
    Data3 = new LogView(this);
    Data3->setObjectName(QStringLiteral("Data3"));
    TDBgrids2 = named(new QTableView(offHours), QStringLiteral("TDBgrids2"), QStringLiteral("Off times"));
    TDBgrids2->setModel(Data3);
    offLayout->addWidget(TDBgrids2);

    // The lock notice and hover readout, at its home place over the pages.
    Text7 = named(new QLineEdit(this), QStringLiteral("Text7"), QStringLiteral("Notice"));
    Text7->setReadOnly(true);
    Text7->setStyleSheet(QStringLiteral("color: red;"));
    Text7->setGeometry(ui::toPixels(6140), ui::toPixels(1), ui::toPixels(2535), ui::toPixels(285));
    Text7->hide();
    SendBox = named(new QLineEdit(this), QStringLiteral("SendBox"), QStringLiteral("Send"));
    SendBox->hide();

    // The File menu, the second cluster terminal and "About".
    FileMenu = new QMenu(QStringLiteral("&File"), MenuBar);
    MenuBar->insertMenu(WindowsMenu->menuAction(), FileMenu);
    GetFile = FileMenu->addAction(QStringLiteral("Open"));
    GetFile->setObjectName(QStringLiteral("GetFile"));
    SSet = FileMenu->addAction(QStringLiteral("Save Setup"));
    SSet->setObjectName(QStringLiteral("SSet"));
    AC = FileMenu->addAction(QStringLiteral("Auto Copy"));
    AC->setObjectName(QStringLiteral("AC"));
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

    // Events.
    connect(UsingDataBase, &QLineEdit::textChanged, this, [this] { UsingDataBase_Change(); });
    auto* events = new LogControlEvents(*this);
    for (QObject* o : std::initializer_list<QObject*>{UsingDataBase, Text7, Address, freq, AllText->viewport(), USEQRZ,
                                                      SSTab1->tabBar()})
        o->installEventFilter(events);
    SSTab1->tabBar()->setMouseTracking(true);
    qApp->installEventFilter(new KeyPreviewEvents(*this));
    KeyPreview = true;
}
