/*
 * Builds the SSTV window and keeps it in step with a shared SSTV engine. The constructor makes the
 * widgets and wires their signals; Form_Load then creates the engine session, its drawing surfaces
 * and the mode lists. From there Timer1_Timer pumps the engine on each tick and turns the returned
 * status bits into repaints, captions and mode changes. Button and menu handlers send commands to
 * the engine, and most of them decide by EngineStatus, the status seen at the latest tick.
 * Form_Unload stops the timer, saves the layout and takes the engine session down.
 */
#include "modes/SstvWindow.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "platform/sstv/SstvEngine.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr int kPicW = 320;
constexpr int kPicH = 256;
constexpr int kDesignWidth = 9600;
constexpr int kDesignHeight = 7500;
// Full height of the practice picture in twips; FakeRX grows its window to this value step by
// step.
constexpr int kRevealTwips = 3885;

void placeTw(QWidget* w, int left, int top, int width, int height)
{
    // Each edge and length is converted from twips by itself, so the layout tables can stay in
    // twips throughout.
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
}

int qtButton(Qt::MouseButtons b)
{
    // The result is a bit sum: left 1, right 2, middle 4. Left and right held together give 3, so
    // a handler testing for exactly 1 reacts to the left button alone.
    int v = 0;
    if (b & Qt::LeftButton)
        v |= 1;
    if (b & Qt::RightButton)
        v |= 2;
    if (b & Qt::MiddleButton)
        v |= 4;
    return v;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(caption);
    return b;
}

// Whole-number division truncating toward zero, as the window's sums want.
int idiv(long long a, long long b) { return b == 0 ? 0 : int(a / b); }

} // namespace

// ------------------------------------------------------------------ SstvBox

SstvBox::SstvBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void SstvBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (Canvas.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(0, 0, Canvas);
}

void SstvBox::resizeEvent(QResizeEvent*)
{
    // Painters elsewhere draw straight into Canvas, so it must follow the widget's size. The early
    // return avoids a new image when the size already fits.
    if (Canvas.size() == size())
        return;
    // The size is raised to at least 1 by 1 because a zero-sized QImage is null and cannot be
    // painted on.
    QImage c(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    c.fill(Qt::black);
    if (!Canvas.isNull()) {
        // The old picture is carried over at the top left; an enlarged area stays black until the
        // next paint routine fills it.
        QPainter p(&c);
        p.drawImage(0, 0, Canvas);
    }
    Canvas = c;
}

// A press reports the one button that caused it. The move handler below must use buttons()
// instead, since Qt gives no single button for a move event.
void SstvBox::mousePressEvent(QMouseEvent* e) { emit MouseDown(qtButton(e->button()), int(e->position().x()), int(e->position().y())); }

void SstvBox::mouseMoveEvent(QMouseEvent* e) { emit MouseMove(qtButton(e->buttons()), int(e->position().x()), int(e->position().y())); }

// ----------------------------------------------------------------- QVKSSTVF

QVKSSTVF::QVKSSTVF()
{
    setObjectName(QStringLiteral("QVKSSTVF"));
    setCaption(QStringLiteral("QVK SSTV"));
    setTabInReadingOrder(true);
    Timer1 = new ui::Timer(this);
    connect(Timer1, &ui::Timer::Tick, this, [this] { Timer1_Timer(); });
    // The timer stays off until Form_Load, as a tick would otherwise pump an engine that has not
    // been set up.
    Timer1->setEnabled(false);

    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    QMenu* file = Menu->addMenu(QStringLiteral("&File"));
    KL = file->addAction(QStringLiteral("&Load image"));
    KLO = file->addAction(QStringLiteral("&Overlay image"));
    KE = Menu->addMenu(QStringLiteral("&Edit"));
    KC = KE->addAction(QStringLiteral("&Copy from RX image"));
    IMG = KE->addAction(QStringLiteral("&Edit Image"));
    KP = KE->addAction(QStringLiteral("&Paste to TX image"));
    QMenu* view = Menu->addMenu(QStringLiteral("&View"));
    KV1 = view->addAction(QStringLiteral("Spectram OFF"));
    KV2 = view->addAction(QStringLiteral("Spectram FFT"));
    KV3 = view->addAction(QStringLiteral("Spectram FM decoder"));
    for (QAction* a : {KV1, KV2, KV3})
        a->setCheckable(true);
    QMenu* option = Menu->addMenu(QStringLiteral("&Option"));
    KS = option->addAction(QStringLiteral("&Setup SSTV engine"));
    connect(KC, &QAction::triggered, this, [this] { KC_Click(); });
    connect(IMG, &QAction::triggered, this, [this] { IMG_Click(); });
    connect(KL, &QAction::triggered, this, [this] { KL_Click(); });
    connect(KLO, &QAction::triggered, this, [this] { KLO_Click(); });
    connect(KP, &QAction::triggered, this, [this] { KP_Click(); });
    connect(KE, &QMenu::aboutToShow, this, [this] { KE_Click(); });
    connect(KV1, &QAction::triggered, this, [this] { KV1_Click(); });
    connect(KV2, &QAction::triggered, this, [this] { KV2_Click(); });
    connect(KV3, &QAction::triggered, this, [this] { KV3_Click(); });
    connect(KS, &QAction::triggered, this, [this] { KS_Click(); });

    auto* inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("Inside"));
    // The menu bar takes its height from the top of the form. All other widgets sit in the inner
    // widget below it, so their positions do not depend on the menu height.
    const int menuH = Menu->sizeHint().height();
    Menu->setGeometry(0, 0, ui::toPixels(kDesignWidth), menuH);
    inner->setGeometry(0, menuH, ui::toPixels(kDesignWidth), ui::toPixels(kDesignHeight) - menuH);

    TabStrip = new QTabBar(inner);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    TabStrip->setAccessibleName(QStringLiteral("Picture view"));
    for (const char* t : {"Sync", "RX", "TX"})
        TabStrip->addTab(QLatin1String(t));
    placeTw(TabStrip, 15, 0, 2500, 345);
    TabStrip->installEventFilter(this);

    PBPIC = new SstvBox(inner);
    PBPIC->setObjectName(QStringLiteral("PBPIC"));
    placeTw(PBPIC, 15, 360, 5010, 3930);
    PBFQ = new SstvBox(inner);
    PBFQ->setObjectName(QStringLiteral("PBFQ"));
    placeTw(PBFQ, 5670, 60, 3735, 255);
    PBSPEC = new SstvBox(inner);
    PBSPEC->setObjectName(QStringLiteral("PBSPEC"));
    placeTw(PBSPEC, 5670, 330, 3735, 1305);
    PBWATER = new SstvBox(inner);
    PBWATER->setObjectName(QStringLiteral("PBWATER"));
    placeTw(PBWATER, 5670, 1650, 3735, 495);
    PBLEVEL = new SstvBox(inner);
    PBLEVEL->setObjectName(QStringLiteral("PBLEVEL"));
    placeTw(PBLEVEL, 5160, 330, 495, 1815);
    PBFQ->Canvas = QImage(PBFQ->size(), QImage::Format_RGB32);
    for (SstvBox* b : {PBPIC, PBFQ, PBSPEC, PBWATER, PBLEVEL}) {
        b->Canvas = QImage(b->size(), QImage::Format_RGB32);
        b->Canvas.fill(Qt::black);
    }
    // This box carries text labels rather than a picture, so it takes the window colour in place
    // of black.
    PBFQ->Canvas.fill(palette().window().color());
    connect(PBSPEC, &SstvBox::MouseDown, this, [this](int b, int x, int y) { PBSPEC_MouseDown(b, 0, x, y); });
    connect(PBSPEC, &SstvBox::MouseMove, this, [this](int b, int x, int y) { PBSPEC_MouseMove(b, 0, x, y); });
    connect(PBWATER, &SstvBox::MouseDown, this, [this](int b, int x, int y) { PBWATER_MouseDown(b, 0, x, y); });
    connect(PBWATER, &SstvBox::MouseMove, this, [this](int b, int x, int y) { PBWATER_MouseMove(b, 0, x, y); });

    FrameRX = new QGroupBox(QStringLiteral("RX"), inner);
    FrameRX->setObjectName(QStringLiteral("FrameRX"));
    FrameRX->setAccessibleName(QStringLiteral("RX"));
    placeTw(FrameRX, 5160, 2200, 4245, 1200);
    BRX = button(FrameRX, "BRX", QStringLiteral("RX"));
    placeTw(BRX, 120, 260, 700, 330);
    CbRX = new ui::ComboBox(FrameRX);
    CbRX->setObjectName(QStringLiteral("CbRX"));
    CbRX->setAccessibleName(QStringLiteral("Receive mode"));
    placeTw(CbRX, 900, 260, 1500, 330);
    BRESYNC = button(FrameRX, "BRESYNC", QStringLiteral("Sync"));
    placeTw(BRESYNC, 2480, 260, 700, 330);
    BCPY = button(FrameRX, "BCPY", QStringLiteral("Copy"));
    placeTw(BCPY, 3260, 260, 850, 330);
    TB = new QToolBar(FrameRX);
    TB->setObjectName(QStringLiteral("TB"));
    TB->setAccessibleName(QStringLiteral("Receive options"));
    placeTw(TB, 120, 680, 1650, 400);
    // Slot 0 is a filler that lets the button number, 1 to 3, index the texts, the tips and
    // TBButton directly.
    const char* tips[] = {"", "Receive option 1", "Receive option 2", "Correct slant"};
    const char* texts[] = {"", "1", "2", "Slant"};
    for (int i = 1; i <= 3; ++i) {
        TBButton[size_t(i)] = TB->addAction(QLatin1String(texts[i]));
        TBButton[size_t(i)]->setToolTip(QLatin1String(tips[i]));
        // Buttons 1 and 2 are switches that mirror a bit of RxControl. Button 3 is a one-time
        // action and keeps no checked state.
        TBButton[size_t(i)]->setCheckable(i < 3);
        connect(TBButton[size_t(i)], &QAction::triggered, this, [this, i] { TB_ButtonClick(i); });
    }
    LID = new QLabel(QStringLiteral("FSKID"), FrameRX);
    LID->setObjectName(QStringLiteral("LID"));
    LID->setAccessibleName(QStringLiteral("FSKID"));
    placeTw(LID, 1850, 740, 1350, 255);
    Command1 = button(FrameRX, "Command1", QStringLiteral("Save"));
    placeTw(Command1, 3260, 680, 850, 330);

    FrameTX = new QGroupBox(QStringLiteral("TX"), inner);
    FrameTX->setObjectName(QStringLiteral("FrameTX"));
    FrameTX->setAccessibleName(QStringLiteral("TX"));
    placeTw(FrameTX, 5160, 3450, 4245, 1200);
    BTX = button(FrameTX, "BTX", QStringLiteral("TX"));
    placeTw(BTX, 120, 260, 700, 330);
    CbTX = new ui::ComboBox(FrameTX);
    CbTX->setObjectName(QStringLiteral("CbTX"));
    CbTX->setAccessibleName(QStringLiteral("Transmit mode"));
    placeTw(CbTX, 900, 260, 1500, 330);
    BTUNE = button(FrameTX, "BTUNE", QStringLiteral("Tune"));
    placeTw(BTUNE, 2480, 260, 700, 330);
    BTUNE->installEventFilter(this);
    BOPEN = button(FrameTX, "BOPEN", QStringLiteral("Load"));
    placeTw(BOPEN, 3260, 260, 850, 330);
    LSTX = new QLabel(FrameTX);
    LSTX->setObjectName(QStringLiteral("LSTX"));
    LSTX->setAccessibleName(QStringLiteral("Transmit picture size"));
    placeTw(LSTX, 120, 740, 2300, 255);
    BPASTE = button(FrameTX, "BPASTE", QStringLiteral("Paste"));
    placeTw(BPASTE, 3260, 680, 850, 330);

    Front = new ui::CheckBox(inner);
    Front->setText(QStringLiteral("F"));
    Front->setObjectName(QStringLiteral("Front"));
    Front->setAccessibleName(QStringLiteral("Stay on top"));
    placeTw(Front, 8900, 4750, 500, 300);
    connect(Front, &QCheckBox::clicked, this, [this] { Front_Click(); });

    Text1 = new QLineEdit(inner);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Text for the picture"));
    placeTw(Text1, 15, 4350, 5010, 330);
    Text1->installEventFilter(this);
    Command2 = button(inner, "Command2", QStringLiteral("Send Text with Picture"));
    placeTw(Command2, 15, 4720, 2500, 360);
    Command3 = button(inner, "Command3", QStringLiteral("Clear"));
    placeTw(Command3, 2600, 4720, 1000, 360);
    Command4 = button(inner, "Command4", QStringLiteral("Quick Help"));
    placeTw(Command4, 3700, 4720, 1325, 360);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(BOPEN, &QPushButton::clicked, this, [this] { KL_Click(); });
    connect(BPASTE, &QPushButton::clicked, this, [this] { KP_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

    SSTab1 = new QTabWidget(inner);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setAccessibleName(QStringLiteral("Thumbnails"));
    placeTw(SSTab1, 15, 5150, 9390, 1800);
    for (int page = 0; page < 3; ++page) {
        // The page has no parent here; addTab below hands it to the tab widget, which then owns it
        // and its labels.
        auto* w = new QWidget;
        for (int k = 0; k < 7; ++k) {
            // Thumbnails are numbered through all three pages, 0 to 20. Page 2 with k = 3 gives 2
            // * 7 + 3 = 17, and the same number indexes Picture1 and PicPath.
            const int i = page * 7 + k;
            auto* p = new QLabel(w);
            p->setObjectName(QStringLiteral("Picture1_%1").arg(i));
            p->setAccessibleName(QStringLiteral("Thumbnail %1").arg(i + 1));
            p->setFrameShape(QFrame::Box);
            p->setFocusPolicy(Qt::StrongFocus);
            p->setAlignment(Qt::AlignCenter);
            placeTw(p, 60 + k * 1320, 60, 1250, 1150);
            // QLabel has no click signal, so presses on the thumbnails are picked up in
            // eventFilter.
            p->installEventFilter(this);
            Picture1[size_t(i)] = p;
        }
        SSTab1->addTab(w, QStringLiteral("Pic %1").arg(page + 1));
    }

    connect(BTX, &QPushButton::clicked, this, [this] { BTX_Click(); });
    connect(BRX, &QPushButton::clicked, this, [this] { BRX_Click(); });
    connect(BRESYNC, &QPushButton::clicked, this, [this] { BRESYNC_Click(); });
    connect(BTUNE, &QPushButton::clicked, this, [this] { BTUNE_Click(); });
    connect(BCPY, &QPushButton::clicked, this, [this] { KC_Click(); });
    connect(CbRX, &ui::ComboBox::Click, this, [this] { CbRX_Click(); });
    connect(CbTX, &ui::ComboBox::Click, this, [this] { CbTX_Click(); });
    connect(TabStrip, &QTabBar::currentChanged, this, [this] { TabStrip_Click(); });

    resize(ui::toPixels(kDesignWidth), ui::toPixels(kDesignHeight));
}

QVKSSTVF::~QVKSSTVF()
{
    // The child widgets are deleted by the base class after this body has run. Taking the filters
    // off now keeps their last events from reaching a form that is already partly destroyed.
    for (QObject* o : std::initializer_list<QObject*>{TabStrip, BTUNE, Text1})
        o->removeEventFilter(this);
    for (QLabel* p : Picture1)
        p->removeEventFilter(this);
}

platform::sstv::SstvEngine& QVKSSTVF::eng() { return platform::sstv::engine(); }

bool QVKSSTVF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int b = qtButton(me->button());
        // The press is not swallowed, so the tab bar still changes its tab after
        // TabStrip_MouseDown has run.
        if (watched == TabStrip)
            TabStrip_MouseDown();
        // Only the right button is taken here. A left press passes on to the button and arrives as
        // an ordinary click in BTUNE_Click.
        if (watched == BTUNE && b == 2) {
            BTUNE_MouseDown(b, 0, 0, 0);
            return true;
        }
        for (int i = 0; i < 21; ++i)
            if (watched == Picture1[size_t(i)]) {
                // A right press loads a picture into the slot through Picture1_MouseDown, while a
                // left press also runs Picture1_Click. Presses on thumbnails are consumed whatever
                // the button.
                Picture1_MouseDown(i, b, 0, int(me->position().x()), int(me->position().y()));
                if (b == 1)
                    Picture1_Click(i);
                return true;
            }
    }
    if (event->type() == QEvent::KeyPress && watched == Text1) {
        // Return is translated to 13, the code Text1_KeyPress expects. Other keys become 0 here
        // and go on to the line edit untouched.
        int key = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ? 13 : 0;
        if (key == 13) {
            Text1_KeyPress(key);
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- life cycle

void QVKSSTVF::readPositionFile()
{
    // The values come one per line in the order writePositionFile puts them: top, left, height,
    // width, TX mode, RX mode, 21 picture paths and the Front state. Both methods must change
    // together.
    posfile::Reader pos(QStringLiteral("QVKSSTVF.POS"));
    if (!pos.exists())
        return;
    QString txName, rxName;
    auto num = [&] { return conv::Val(pos.text().trimmed()); };
    try {
        double v = num();
        if (v > 0)
            setTop(conv::CLng(v));
        // The end is tested between values, so a short file applies what it holds and leaves the
        // remaining settings as they were.
        if (pos.atEnd())
            return;
        v = num();
        if (v > 0)
            setLeft(conv::CLng(v));
        if (pos.atEnd())
            return;
        v = num();
        // Height must exceed 5000 and width 9000 to be taken over; smaller or unreadable numbers
        // keep the size the constructor gave.
        if (v > 5000)
            setHeight(conv::CLng(v));
        if (pos.atEnd())
            return;
        v = num();
        if (v > 9000)
            setWidth(conv::CLng(v));
        if (pos.atEnd())
            return;
        txName = pos.text().trimmed();
        // The mode lists are still empty at this point, so the names are parked as properties and
        // Form_Load selects them once the lists are filled.
        setProperty("savedTx", txName);
        if (pos.atEnd())
            return;
        rxName = pos.text().trimmed();
        setProperty("savedRx", rxName);
        for (int i = 0; i < 21; ++i) {
            // The slot is emptied before its line is examined. A blank line, a missing file or an
            // unreadable image therefore leaves an empty thumbnail, and the next save writes a
            // blank line for it.
            PicPath[size_t(i)].clear();
            Picture1[size_t(i)]->clear();
            if (pos.atEnd())
                return;
            const QString path = pos.text().trimmed();
            if (path.isEmpty() || !QFileInfo(path).isFile())
                continue;
            QImage img(path);
            if (img.isNull())
                continue;
            Picture1[size_t(i)]->setPixmap(QPixmap::fromImage(img));
            PicPath[size_t(i)] = path;
            ZoomPicture(Picture1[size_t(i)], 1.0);
        }
        if (!pos.atEnd())
            Front->setValue(std::trunc(num()) != 0 ? 1 : 0);
    } catch (const std::exception&) {
        // an unreadable line ends the reading; the window opens all the same
    }
}

void QVKSSTVF::Form_Load()
{
    if (ShuttingDown)
        return;
    Timer1->setInterval(200);
    Timer1->setEnabled(true);
    SSTab1->setCurrentIndex(0);
    // This runs before the engine is set up, because the stored mode names and the Front state are
    // used at the end of the load.
    readPositionFile();
    PasteCountdown = 0;
    SpecLow = 700;
    SpecWidth = 2000;
    TxIsPicture = false;
    SSTVSending = 0;
    DigitalSendingOn = 0;
    TuneFreq = 1750;
    ViewTab = 2;
    {
        // ViewTab is always the tab index plus 1, and it was set by hand above. With signals on,
        // TabStrip_Click could paint from drawing surfaces that do not exist yet.
        const QSignalBlocker block(TabStrip);
        TabStrip->setCurrentIndex(1);
    }
    auto& e = eng();
    QString why;
    // The load goes on even if the engine is unusable, so the window still opens with its
    // settings. EngineDown then keeps the timer handler idle and mmsStart from being called.
    EngineDown = !e.usable(&why);
    if (EngineDown) {
        // told once; the pump does nothing until the window opens again
        ui::msgBox(why, ui::vbExclamation, QStringLiteral("QVK SSTV"));
    }
    e.mmsCreate(this, 0);
    // Marks that there is an engine session to take down; Form_Unload tests it and clears it.
    running_ = true;
    e.mmsSetSpecRange(SpecLow, SpecWidth);
    // The values returned for -1 become the local copies of the control words. Handlers change
    // single bits in RxControl and TuneControl and send the whole word back, so a stale copy would
    // overwrite other settings.
    TxControl = e.mmsSetTxControl(-1);
    RxControl = e.mmsSetRxControl(-1);
    TuneControl = e.mmsSetTuneControl(-1);
    EngineStatus = 0;
    RxDib = e.mmsCreateDIB(800, 616);
    e.mmsFillDIB(RxDib, e.mmsGetClearColor());
    TxDib = e.mmsCreateDIB(800, 616);
    SyncDib = e.mmsCreateDIB(kPicW, kPicH);
    // The three tuning surfaces match the inner size of their boxes, so PBSPEC_Paint and its
    // siblings draw with equal source and target rectangles.
    SpecDib = e.mmsCreateDIB(PBSPEC->innerWidth(), PBSPEC->innerHeight());
    WaterDib = e.mmsCreateDIB(PBWATER->innerWidth(), PBWATER->innerHeight());
    LevelDib = e.mmsCreateDIB(PBLEVEL->innerWidth(), PBLEVEL->innerHeight());
    // The 320 by 256 picture area is centred in its box by sharing the spare width and height
    // equally.
    const int left = (PBPIC->innerWidth() - kPicW) / 2;
    const int top = (PBPIC->innerHeight() - kPicH) / 2;
    // These rectangles hold the edge just past the last pixel in right() and bottom(), so
    // RxRect.right() is 320 for a width of 320. QRect's own width() would return 321, which is why
    // drawing goes through edgeRect.
    PicRect = QRect(QPoint(left, top), QPoint(left + kPicW, top + kPicH));
    SyncRect = RxRect = TxRect = QRect(QPoint(0, 0), QPoint(kPicW, kPicH));
    LevelRect = QRect(QPoint(0, 0), QPoint(PBLEVEL->innerWidth(), PBLEVEL->innerHeight()));
    SpecRect = QRect(QPoint(0, 0), QPoint(PBSPEC->innerWidth(), PBSPEC->innerHeight()));
    WaterRect = QRect(QPoint(0, 0), QPoint(PBWATER->innerWidth(), PBWATER->innerHeight()));
    // The surfaces must be created before they are handed over here, and handed over before
    // mmsStart below.
    e.mmsSetBitmap(RxDib, SyncDib, TxDib);
    e.mmsSetTuneBitmap(SpecDib, WaterDib, LevelDib);
    int def = 0;
    {
        // Both lists are filled silently and in the same order, so a position taken from one is
        // valid in the other. Without the blockers the handlers could run on half-filled lists.
        const QSignalBlocker b1(CbTX), b2(CbRX);
        for (int i = 0; i < 100; ++i) {
            const QString name = e.mmsGetModeName(i);
            if (name.isEmpty())
                continue;
            CbTX->addItem(name);
            CbRX->addItem(name);
            if (name == QLatin1String("Scottie 1"))
                def = CbTX->count() - 1;
        }
    }
    RxMode = TxMode = -1; // so that selecting the default takes it
    CbTX->setListIndex(def);
    CbRX->setListIndex(def);
    // Bits 2 and 4 of RxControl belong to buttons 1 and 2; TB_ButtonClick uses the same pairing
    // when it writes them back.
    TBButton[1]->setChecked(RxControl & 2);
    TBButton[2]->setChecked(RxControl & 4);
    TBButton[3]->setEnabled(false);
    SetRxMode();
    SetTxMode();
    ShowState();
    ShowSpecMenu();
    ShowSampleFreq();
    PBFQ_Paint();
    if (!EngineDown)
        e.mmsStart();
    for (auto [list, key] : {std::pair{CbTX, "savedTx"}, std::pair{CbRX, "savedRx"}}) {
        // The saved mode is looked up by name, not by position. A name the engine does not offer
        // is skipped and the default chosen above stays.
        const QString saved = property(key).toString();
        if (saved.isEmpty())
            continue;
        const int at = list->findText(saved, Qt::MatchExactly);
        if (at >= 0)
            list->setListIndex(at);
    }
    if (Front->Value() == 1)
        Module1::SetTopMost(this, -1);
}

void QVKSSTVF::Form_Activate() { SSTVWindowActive = kTrue; }

void QVKSSTVF::writePositionFile()
{
    QStringList v = {posfile::wholeText(Top()), posfile::wholeText(Left()), posfile::wholeText(Height()),
                     posfile::wholeText(Width()), CbTX->currentText(), CbRX->currentText()};
    // Empty paths are written too. They hold the place of their slot, so later pictures return to
    // the same thumbnail.
    for (const QString& p : PicPath)
        v << p;
    v << QString::number(Front->Value() == 1 ? 1 : 0);
    posfile::write(QStringLiteral("QVKSSTVF.POS"), v);
}

void QVKSSTVF::Form_Unload(int&)
{
    // The timer goes first, so that no tick pumps the engine while it is being taken down.
    Timer1->setEnabled(false);
    try {
        writePositionFile();
        if (ui::isLoaded<Kestrion>())
            ui::form<Kestrion>()->SSTVX->setChecked(false);
        if (running_) {
            auto& e = eng();
            // a transmission in progress ends with the window; senders that
            // wait on it go on
            e.mmsSendStop();
            e.mmsDelete();
            for (int d : {RxDib, TxDib, SyncDib, SpecDib, WaterDib, LevelDib})
                e.mmsDeleteDIB(d);
            running_ = false;
        }
        SSTVSending = 0;
        DigitalSendingOn = 0;
        giveBackKeying();
        ui::unload<PictureF>();
    } catch (const std::exception& ex) {
        SSTVSending = 0;
        DigitalSendingOn = 0;
        ui::msgBox(QStringLiteral("Error 55 ") + QString::fromUtf8(ex.what()));
    }
    SSTVWindowActive = kFalse;
}

void QVKSSTVF::UnloadMe() { ui::unload<QVKSSTVF>(); }

void QVKSSTVF::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, -1);
}

// --------------------------------------------------------------- the pump

void QVKSSTVF::Timer1_Timer()
{
    if (EngineDown)
        return;
    try {
        auto& e = eng();
        // The handlers here read the status as bits: 1 a changed receive view, 2 receiving, 4 a
        // mode chosen by the engine, 8 transmitting, 0x10 a new FSK ID and 0x20 new spectrum data.
        const int s = e.mmsDoJob(1);
        if (s & 1) {
            // Tab 3 shows the TX picture, so new receive data needs no repaint there.
            if (ViewTab != 3)
                PBPIC_Paint();
            const int f = e.mmsGetSampleFreq(2);
            if (f != RxSampleFreq && (RxControl & 0x40))
                ShowSampleFreq();
        }
        if (s & 0x20) {
            PBSPEC_Paint();
            PBWATER_Paint();
        }
        PBLEVEL_Paint();
        if (s & 2) {
            // RxPos is refreshed only while bit 2 is set, so after reception ends it still holds
            // the last row reached, which the completeness test below relies on.
            RxPos = e.mmsGetPos(0);
            TBButton[3]->setEnabled(RxPos > 16 && (RxControl & 0x300000));
        }
        if (s & 8) {
            TxPos = e.mmsGetPos(1);
            if (ViewTab == 3)
                UpdateTxMark(true);
        }
        if (s != EngineStatus) {
            const int p = EngineStatus;
            // The new status is stored before ShowState is called, since ShowState reads
            // EngineStatus. The old one survives in p for finding bits that have just dropped.
            EngineStatus = s;
            if (s & 4) {
                // RxMode is set before the list is moved, so CbRX_Click finds no difference and
                // returns. In the other order it would stop and restart the reception under way.
                RxMode = e.mmsGetMode(0);
                CbRX->setListIndex(RxMode);
                SetRxMode();
            }
            // The mask 0xA joins the receive bit 2 and the transmit bit 8; captions are refreshed
            // only when one of them changes.
            if ((p & 0xA) != (s & 0xA)) {
                ShowState();
                // Reception has just ended, and the picture counts as received only beyond 65
                // percent of its height. With a height of 256 the limit is 166.4, so row 167
                // passes and row 166 does not.
                if ((p & 2) && !(s & 2) && RxPos > 0.65 * RxRect.bottom()) {
                    KC_Click();
                    CbTX->setListIndex(RxMode);
                }
                // Bit 8 has dropped, so the transmission is over: the row mark is removed and the
                // keying is given back.
                if ((p & 8) && !(s & 8)) {
                    UpdateTxMark(false);
                    giveBackKeying();
                }
            }
            if (s & 0x10)
                LID->setText(e.mmsGetFSKID());
        }
        // The countdown spreads out the clipboard query. After a query it runs 4, 3, 2, 1, 0 over
        // four ticks and the fifth queries again.
        if (PasteCountdown != 0)
            --PasteCountdown;
        else {
            const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
            BPASTE->setEnabled(mime && mime->hasImage());
            PasteCountdown = 4;
        }
        PictureF* pf = ui::form<PictureF>();
        if (pf->Visible()) {
            // The picture window is moved along with this one while it is visible, always 100
            // right of and 1000 below its corner.
            pf->setLeft(Left() + 100);
            pf->setTop(Top() + 1000);
        }
    } catch (const std::exception& ex) {
        if (ShowErrorDetails)
            ui::msgBox(QString::fromUtf8(ex.what()));
    }
}

// ---------------------------------------------------------- status displays

QString QVKSSTVF::FormatFreq(int n)
{
    // The number is in hundredths. Adding 100 and keeping the last two digits preserves a leading
    // zero: 1102505 gives 11025 and 105, shown as 11025.05.
    return QString::number(n / 100) + QLatin1Char('.') + QString::number(n % 100 + 100).right(2);
}

void QVKSSTVF::ShowState()
{
    if (EngineStatus & 8) {
        BTX->setText(QStringLiteral("Stop"));
        CbTX->setEnabled(false);
        BTUNE->setEnabled(false);
    } else {
        BTX->setText(QStringLiteral("TX"));
        // With no transmission running both sending flags are cleared, so any call of this method
        // while bit 8 is unset ends the sending state.
        SSTVSending = 0;
        DigitalSendingOn = 0;
        CbTX->setEnabled(true);
        BTUNE->setEnabled(true);
    }
    if (EngineStatus & 2) {
        BRX->setText(QStringLiteral("Stop"));
        BRESYNC->setEnabled(true);
    } else {
        // These captions are more than display: BRX_Click reads the text of BTX to learn whether a
        // transmission is running.
        BRX->setText(QStringLiteral("RX"));
        BRESYNC->setEnabled(false);
    }
    BTUNE->setText(QString::number(TuneFreq));
    LID->setEnabled(RxControl & 1);
}

void QVKSSTVF::ShowSampleFreq()
{
    auto& e = eng();
    const int m = e.mmsGetSampleFreq(0);
    const int r = e.mmsGetSampleFreq(2);
    // The shown value is remembered so that Timer1_Timer rewrites the titles only after a change.
    RxSampleFreq = r;
    FrameRX->setTitle(QStringLiteral("RX-") + FormatFreq(r) + QStringLiteral("  Mas-") + FormatFreq(m));
    const int t = e.mmsGetSampleFreq(1);
    // The transmit figure is the sum of values 1 and 0, so value 1 acts as an offset on the master
    // frequency.
    FrameTX->setTitle(QStringLiteral("TX-") + FormatFreq(t + m));
}

void QVKSSTVF::SetRxMode()
{
    RxMode = CbRX->ListIndex();
    // Width is packed in the low 16 bits and height in the bits above. 16777536 splits into
    // 16777536 & 0xFFFF = 320 and 16777536 / 0x10000 = 256.
    const int v = eng().mmsGetImageSize(RxMode);
    RxRect.setRight(v & 0xFFFF);
    RxRect.setBottom(v / 0x10000);
}

void QVKSSTVF::SetTxMode()
{
    auto& e = eng();
    TxMode = CbTX->ListIndex();
    const int v = e.mmsGetImageSize(TxMode);
    TxRect.setRight(v & 0xFFFF);
    TxRect.setBottom(v / 0x10000);
    const int z = e.mmsGetModeSize(TxMode);
    const double d = std::nearbyint(e.mmsGetModeLength(TxMode) / 1000.0); // halves to even
    // The label uses the mode size, which is asked for separately from the image size used for
    // drawing. A size of 320 by 256 and a length of 109624 read as 320x256 (110s).
    LSTX->setText(QStringLiteral("%1x%2 (%3s)").arg(z & 0xFFFF).arg(z / 0x10000).arg(int(d)));
    if (ViewTab == 3)
        PBPIC_Paint();
}

void QVKSSTVF::ShowSpecMenu()
{
    KV1->setChecked(false);
    KV2->setChecked(false);
    KV3->setChecked(false);
    // The view is held in bits 4 and 5 of TuneControl: 0x12 / 16 gives 1 for KV2 and 0x25 / 16
    // gives 2 for KV3. Both 0 and 3 fall back to KV1.
    const int v = (TuneControl / 16) & 3;
    (v == 1 ? KV2 : v == 2 ? KV3 : KV1)->setChecked(true);
}

void QVKSSTVF::TB_ButtonClick(int b)
{
    if (b == 1 || b == 2) {
        const int bit = b == 1 ? 2 : 4;
        // The bit is cleared first and set again only if the button is checked, so the word
        // follows the button whatever it held before.
        RxControl &= ~bit;
        if (TBButton[size_t(b)]->isChecked())
            RxControl |= bit;
        eng().mmsSetRxControl(RxControl);
    } else if (b == 3) {
        eng().mmsCorrectSlant();
        ShowSampleFreq();
    }
}

// -------------------------------------------------------------------- views


void QVKSSTVF::PBPIC_Paint()
{
    // A hidden box is not painted unless the form's paintHidden property is set; the other engine
    // views follow the same rule.
    if (!PBPIC->isVisible() && !property("paintHidden").toBool())
        return;
    QPainter p(&PBPIC->Canvas);
    auto& e = eng();
    if (ViewTab == 1)
        e.mmsDrawDIBdc(p, edgeRect(PicRect), SyncDib, edgeRect(SyncRect), 4);
    else if (ViewTab == 2)
        e.mmsDrawDIBdc(p, edgeRect(PicRect), RxDib, edgeRect(RxRect), 4);
    else {
        e.mmsDrawDIBdc(p, edgeRect(PicRect), TxDib, edgeRect(TxRect), 4);
        // The fresh picture has wiped the row mark. If the old row were kept, the next
        // UpdateTxMark would try to erase a line that is gone and draw it instead.
        TxMarkRow = -1;
    }
    PBPIC->update();
}

void QVKSSTVF::PBSPEC_Paint()
{
    if (!PBSPEC->isVisible() && !property("paintHidden").toBool())
        return;
    QPainter p(&PBSPEC->Canvas);
    eng().mmsDrawDIBdc(p, edgeRect(SpecRect), SpecDib, edgeRect(SpecRect), 4);
    PBSPEC->update();
}

void QVKSSTVF::PBWATER_Paint()
{
    if (!PBWATER->isVisible() && !property("paintHidden").toBool())
        return;
    QPainter p(&PBWATER->Canvas);
    eng().mmsDrawDIBdc(p, edgeRect(WaterRect), WaterDib, edgeRect(WaterRect), 4);
    PBWATER->update();
}

void QVKSSTVF::PBLEVEL_Paint()
{
    if (!PBLEVEL->isVisible() && !property("paintHidden").toBool())
        return;
    QPainter p(&PBLEVEL->Canvas);
    eng().mmsDrawDIBdc(p, edgeRect(LevelRect), LevelDib, edgeRect(LevelRect), 4);
    PBLEVEL->update();
}

void QVKSSTVF::PBFQ_Paint()
{
    PBFQ->Canvas.fill(palette().window().color());
    for (int f : {1200, 1500, 1900, 2300})
        DrawFreqLabel(f);
    PBFQ->update();
}

void QVKSSTVF::DrawFreqLabel(int f)
{
    const QString text = QString::number(f);
    // Maps a frequency to a column. With a width of 240, a low end of 700 and a span of 2000, 1200
    // lands at 240 * 500 / 2000 = 60. The product is formed in long long to avoid overflow.
    const int x = idiv((long long)PBFQ->innerWidth() * (f - SpecLow), SpecWidth);
    QPainter p(&PBFQ->Canvas);
    p.setFont(PBFQ->font());
    p.setPen(palette().windowText().color());
    const QFontMetrics fm(PBFQ->font());
    // Half the text width is taken off so that the label is centred on its column.
    p.drawText(x - fm.horizontalAdvance(text) / 2, fm.ascent(), text);
}

void QVKSSTVF::DrawTxMark(int row)
{
    if (row < 0)
        return;
    TxMarkRow = row;
    const int y = PicRect.top() + row;
    QPainter p(&PBPIC->Canvas);
    // White drawn with XOR inverts the row, and drawing the same row again restores the picture.
    // This lets the mark move without repainting the whole image.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::white);
    // right() is the edge past the picture, hence the minus 1 for the last column.
    p.drawLine(PicRect.left(), y, PicRect.right() - 1, y);
    PBPIC->update();
}

void QVKSSTVF::UpdateTxMark(bool move)
{
    // The mark belongs only to a picture transmission seen on the TX tab. BTUNE_Click clears
    // TxIsPicture, so a tone never shows one.
    if (ViewTab != 3 || !TxIsPicture || (!PBPIC->isVisible() && !property("paintHidden").toBool()))
        return;
    if (move) {
        // The engine's row is scaled to the 256 rows on screen: row 248 of 496 gives 248 * 256 /
        // 496 = 128. For a height of 0, idiv returns 0 instead of dividing.
        const int r = idiv((long long)TxPos * 256, TxRect.bottom());
        if (TxMarkRow >= 0) {
            if (TxMarkRow == r)
                return;
            // This second drawing erases the old mark and must come before the new one, because
            // DrawTxMark overwrites TxMarkRow.
            DrawTxMark(TxMarkRow);
        }
        DrawTxMark(r);
    } else
        PBPIC_Paint();
}

void QVKSSTVF::TabStrip_Click()
{
    // With no current tab the index is -1, nothing matches and ViewTab keeps its value.
    for (int t = 1; t <= 3; ++t)
        if (TabStrip->currentIndex() == t - 1)
            ViewTab = t;
    PBPIC_Paint();
}

void QVKSSTVF::TabStrip_MouseDown()
{
    if (ui::isLoaded<PictureF>())
        ui::form<PictureF>()->Hide();
}

void QVKSSTVF::PBSPEC_MouseDown(int b, int, int x, int)
{
    auto& e = eng();
    if (b == 1) {
        // This is the reverse of the mapping in DrawFreqLabel. For a right edge of 240, a click at
        // x = 60 gives 60 * 2000 / 240 + 700 = 1200.
        NotchFreq = idiv(std::llround(double(x) * SpecWidth), SpecRect.right()) + SpecLow;
        // NotchFreq is kept after the notch is switched off. Another button asks for the current
        // state with -1, then either sets 0 or brings back the frequency last picked with the left
        // button.
        e.mmsSetNotch(NotchFreq);
    } else if (e.mmsSetNotch(-1) != 0)
        e.mmsSetNotch(0);
    else
        e.mmsSetNotch(NotchFreq);
}

void QVKSSTVF::PBSPEC_MouseMove(int b, int shift, int x, int y)
{
    // Only a drag with the left button alone moves the notch. Passing on other buttons would
    // switch it on and off with each mouse movement.
    if (b == 1)
        PBSPEC_MouseDown(b, shift, x, y);
}

// This box has the same width and position across as PBSPEC, so the same column-to-frequency
// mapping serves both.
void QVKSSTVF::PBWATER_MouseDown(int b, int shift, int x, int y) { PBSPEC_MouseDown(b, shift, x, y); }
void QVKSSTVF::PBWATER_MouseMove(int b, int shift, int x, int y) { PBSPEC_MouseMove(b, shift, x, y); }

void QVKSSTVF::Picture1_Click(int i)
{
    if (i < 0 || i > 20 || PicPath[size_t(i)].isEmpty())
        return;
    // The path is put into the overlay settings and the text field first, so both are in place
    // when IMG_Click runs.
    OverlaySettings.PONTIMAGE = PicPath[size_t(i)];
    ui::form<PictureF>()->IMGText->setText(PicPath[size_t(i)]);
    IMG_Click();
}

void QVKSSTVF::Picture1_MouseDown(int i, int b, int, int, int)
{
    if (b == 2)
        LoadP(i);
}

void QVKSSTVF::Text1_KeyPress(int& key)
{
    if (key == 13) {
        key = 0;
        Command2_Click();
    }
}


// ------------------------------------------------------------------ commands

void QVKSSTVF::XMITIT()
{
    auto& e = eng();
    // One command serves for start and stop. EngineStatus is as old as the last tick, so the
    // choice changes only after Timer1_Timer has seen the engine's new state.
    if (EngineStatus & 8) {
        if (ui::isLoaded<PictureF>() && ui::form<PictureF>()->Visible())
            ui::form<PictureF>()->Hide();
        e.mmsSendStop();
        ui::form<Kestrion>()->SendBox->setText(QStringLiteral("ESC"));
    } else {
        e.mmsSendPic(CbTX->ListIndex());
        // Tells UpdateTxMark and BTUNE_Click that a picture is being sent and not a tone.
        TxIsPicture = true;
        SSTVSending = kTrue;
    }
}

void QVKSSTVF::BRX_Click()
{
    auto& e = eng();
    // Transmission is checked before reception, so during sending this button stops the
    // transmitter through BTX_Click. ESC is placed in the send box first.
    if (BTX->text() == QLatin1String("Stop")) {
        ui::form<Kestrion>()->SendBox->setText(QStringLiteral("ESC"));
        BTX_Click();
    } else if (EngineStatus & 2) {
        e.mmsStopScan(-1);
        ui::form<Kestrion>()->SendBox->setText(QStringLiteral("ESC"));
    } else
        e.mmsStartScan(CbRX->ListIndex());
}

void QVKSSTVF::BRESYNC_Click() { eng().mmsReSync(); }

void QVKSSTVF::BTUNE_Click()
{
    auto& e = eng();
    auto startTone = [&] {
        e.mmsSendTone(TuneFreq);
        TxIsPicture = false;
        SSTVSending = 0;
        DigitalSendingOn = 0;
    };
    // There are three cases: when idle the tone starts, during a tone it stops, and during a
    // picture the picture is stopped and the tone starts in its place.
    if (EngineStatus & 8) {
        e.mmsSendStop();
        if (TxIsPicture)
            startTone();
    } else
        startTone();
}

void QVKSSTVF::BTUNE_MouseDown(int b, int, int, int)
{
    if (b & 2) {
        // Switches between the two tune tones, 1750 and 1200. ShowState then puts the new number
        // on the button; a tone already sounding is not restarted here.
        TuneFreq = TuneFreq == 1750 ? 1200 : 1750;
        ShowState();
    }
}

void QVKSSTVF::CbRX_Click()
{
    // Returns when the list was moved to a mode already taken over, as Timer1_Timer does after the
    // engine picked one. A real change during reception restarts the scan in the new mode.
    if (CbRX->ListIndex() == RxMode)
        return;
    SetRxMode();
    if (EngineStatus & 2) {
        eng().mmsStopScan(1);
        eng().mmsStartScan(CbRX->ListIndex());
    }
}

void QVKSSTVF::CbTX_Click()
{
    if (CbTX->ListIndex() != TxMode)
        SetTxMode();
}

void QVKSSTVF::KS_Click()
{
    auto& e = eng();
    // A result of 0 leaves everything as it is. Otherwise the setup may have altered the control
    // words, so the local copies are read again before the display uses them.
    if (e.mmsOption() == 0)
        return;
    TxControl = e.mmsSetTxControl(-1);
    RxControl = e.mmsSetRxControl(-1);
    ShowState();
    ShowSampleFreq();
}

void QVKSSTVF::KV1_Click()
{
    // Only the two view bits are cleared; the rest of the word, including the low bits set by the
    // other two views, stays.
    TuneControl &= ~0x30;
    eng().mmsSetTuneControl(TuneControl);
    ShowSpecMenu();
}

void QVKSSTVF::KV2_Click()
{
    // Clears the view bits 4 and 5 and the low bits 0 to 2, then sets this view's pair. From 0x25
    // the mask leaves 0, and the result is 0x12.
    TuneControl = (TuneControl & ~0x37) | 0x12;
    eng().mmsSetTuneControl(TuneControl);
    ShowSpecMenu();
}

void QVKSSTVF::KV3_Click()
{
    TuneControl = (TuneControl & ~0x37) | 0x25;
    eng().mmsSetTuneControl(TuneControl);
    ShowSpecMenu();
}

// ------------------------------------------------------ practice reception

namespace {

// Practice durations by mode name, for names that carry no duration.
int practiceSeconds(const QString& name)
{
    // The whole name must match, including case. Names not listed get 110 seconds.
    static const std::pair<const char*, int> table[] = {
        {"P3", 110},    {"P4", 140},    {"P5", 160},    {"Martin 1", 110}, {"Martin 2", 50},
        {"PD50", 50},   {"PD90", 90},   {"PD120", 120}, {"PD180", 180},    {"PD240", 240},
        {"PD290", 290}, {"Scottie 1", 110}, {"Scottie 2", 70}};
    for (auto [n, s] : table)
        if (name == QLatin1String(n))
            return s;
    return 110;
}

} // namespace

void QVKSSTVF::FakeRX()
{
    const QString tx = CbTX->currentText();
    const int at = CbRX->findText(tx, Qt::MatchExactly);
    if (at >= 0)
        CbRX->setListIndex(at);
    double d = 0;
    // A number after the blank is taken as the duration in seconds, so "Robot 36" gives 36.
    // "Scottie 1" gives 1, which is below 5 and so goes to the table for 110, as does a name with
    // no blank.
    const int blank = tx.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        d = conv::Val(tx.mid(blank + 1, 255));
    if (d < 5)
        d = practiceSeconds(tx);
    TabStrip->setCurrentIndex(1);
    PictureF* pf = ui::form<PictureF>();
    // The picture gets its full height at once while the window starts at 0. Growing the window
    // then uncovers the picture from the top without scaling it.
    pf->Picture1->setFixedHeight(ui::toPixels(kRevealTwips));
    pf->setHeight(0);
    pf->Show();
    auto rxTab = [&] { return TabStrip->currentIndex() == 1; };
    auto focusEntry = [] {
        if (ui::isLoaded<InpScreen>())
            ui::form<InpScreen>()->ReturnToTheEntry();
    };
    ui::Clock& clk = ui::clock();
    const double t0 = clk.secondsSinceMidnight();
    // The clock restarts at midnight, which would upset the waits below. In the first 100 seconds
    // of the day the practice ends here, and the same test is made before each step.
    if (t0 < 100)
        return;
    bool reveal = true;
    // Waits two seconds before the picture begins. Leaving the RX tab in that time cancels the
    // reveal, and waitForEvents lets the window go on responding.
    while (clk.secondsSinceMidnight() < t0 + 2) {
        if (!rxTab()) {
            reveal = false;
            break;
        }
        clk.waitForEvents(0.05);
    }
    if (reveal) {
        // The reveal runs in quarter-second steps: 110 seconds make 440 steps of 3885 / 440, about
        // 8.8 twips. The height is summed as a double so that rounding does not add up over the
        // steps.
        const int n = int(std::nearbyint(d * 4));
        double height = 0;
        for (int k = 1; k <= n; ++k) {
            const double t = clk.secondsSinceMidnight();
            if (t < 100)
                return;
            height += kRevealTwips / (d * 4);
            pf->setHeight(int(std::lround(height)));
            bool stop = false;
            while (clk.secondsSinceMidnight() < t + 0.25) {
                if (!rxTab()) {
                    stop = true;
                    break;
                }
                QLineEdit* box = ui::form<Kestrion>()->SendBox;
                // ESC in the send box is the stop request, the same text BRX_Click writes. It is
                // cleared once seen, so it cannot also stop something later.
                if (box->text() == QLatin1String("ESC")) {
                    box->clear();
                    stop = true;
                    break;
                }
                // Repeated on each pass, so the entry window is returned to while the picture is
                // still growing.
                focusEntry();
                clk.waitForEvents(0.05);
            }
            if (stop)
                break;
        }
    }
    focusEntry();
}
