// The main window's controls, built in one place.
#include "core/Kestrion.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QVBoxLayout>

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

QAction* toggle(QMenu* menu, const QString& objectName, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(objectName);
    a->setCheckable(true);
    return a;
}

} // namespace

Kestrion::Kestrion()
{
    setObjectName(QStringLiteral("Kestrion"));
    // The title is set once start-up has found no other running copy.
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("QVK"));
    if (!Rnd)
        Rnd = [] { return QRandomGenerator::global()->generateDouble(); };
    buildControls();
    resize(ui::toPixels(11400), ui::toPixels(6495));
}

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
    funcf1AS = toggle(ApplicationsMenu, QStringLiteral("funcf1AS"), QStringLiteral("Auto Start"));
    AStartTwo = toggle(ApplicationsMenu, QStringLiteral("AStartTwo"), QStringLiteral("Auto Start (2)"));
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
    UsingDataBase = textBox(this, QStringLiteral("UsingDataBase"), QStringLiteral("Log"));
    logLabel->setBuddy(UsingDataBase);
    logRow->addWidget(logLabel);
    logRow->addWidget(UsingDataBase, 2);
    auto* contestLabel = new QLabel(QStringLiteral("Contest:"), this);
    ContestCombo = named(new ui::ComboBox(this), QStringLiteral("ContestCombo"), QStringLiteral("Contest"));
    contestLabel->setBuddy(ContestCombo);
    logRow->addWidget(contestLabel);
    logRow->addWidget(ContestCombo, 2);
    auto* countLabel = new QLabel(QStringLiteral("Total Contacts"), this);
    CCount = textBox(this, QStringLiteral("CCount"), QStringLiteral("Total Contacts"));
    CCount->setMaximumWidth(ui::toPixels(900));
    countLabel->setBuddy(CCount);
    logRow->addWidget(countLabel);
    logRow->addWidget(CCount);
    auto* opLabel = new QLabel(QStringLiteral("Operator"), this);
    Op = textBox(this, QStringLiteral("Op"), QStringLiteral("Operator"));
    Op->setMaximumWidth(ui::toPixels(1400));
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
        w->setAccessibleName(caption);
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
    contestGrid->addWidget(HScroll1, 4, 0, 1, 2);
    contestGrid->addWidget(HScroll3, 4, 2, 1, 2);

    auto* rates = new QGridLayout(results);
    rates->addWidget(new QLabel(QStringLiteral("Hourly rate"), results), 0, 0);
    for (int i = 0; i <= 5; ++i) {
        auto* box = textBox(results, QStringLiteral("HrCnt_%1").arg(i), QStringLiteral("Rate %1").arg(i));
        box->setReadOnly(true);
        HrCnt.add(i, box);
        rates->addWidget(box, 0, i + 1);
    }
    HrTot = textBox(results, QStringLiteral("HrTot"), QStringLiteral("Rate total"));
    HrTot->setReadOnly(true);
    rates->addWidget(new QLabel(QStringLiteral("Total"), results), 1, 0);
    rates->addWidget(HrTot, 1, 1);
    rates->setRowStretch(2, 1);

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
    volumeRow->addWidget(volumeLabel);
    volumeRow->addWidget(HScroll4, 1);
    root->addLayout(volumeRow);

    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new ui::Timer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer1->setEnabled(false);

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
}

void Kestrion::changeEvent(QEvent* event)
{
    ui::Form::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

bool Kestrion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == GMT || watched == GMTdate)) {
        auto* m = static_cast<QMouseEvent*>(event);
        int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
        if (watched == GMT)
            GMT_MouseDown(button, 0, m->position().x(), m->position().y());
        else
            GMTdate_MouseDown(button, 0, m->position().x(), m->position().y());
    }
    return ui::Form::eventFilter(watched, event);
}
