// The decoder window's controls at their places, the tuning rows and the
// bottom row, the one-second timer, the row layout on resize, the menus, the
// help and about messages and the tool tips.
#include "decoder/DecoderState.h"
#include "decoder/InpScreen.h"
#include "decoder/MtrForm.h"
#include "decoder/SetupF.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <algorithm>

namespace quenodel {

namespace {

QSlider* makeSlider(QWidget* parent, const QString& name, const QString& spoken, int low, int high, int value)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setAccessibleName(spoken);
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& spoken = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(spoken.isEmpty() ? caption : spoken);
    b->setAutoDefault(false);
    return b;
}

QFrame* makeLamp(QWidget* parent, const QString& name, const QString& spoken)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setAccessibleName(spoken);
    f->setStyleSheet(QStringLiteral("QFrame { background: red; border-radius: 6px; }"));
    f->hide();
    return f;
}

ui::Label* makeLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new ui::Label(caption, parent);
    l->setObjectName(name);
    return l;
}

void setPoints(QWidget* w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

} // namespace

int MtrForm::menuHeight() const { return menuBar ? menuBar->sizeHint().height() : 0; }

void MtrForm::place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::toPixels(left), ui::toPixels(top) + menuHeight(), ui::toPixels(width), ui::toPixels(height));
}

void MtrForm::setTopTwips(QWidget* w, int top) { w->move(w->x(), ui::toPixels(top) + menuHeight()); }

void MtrForm::setHeightTwips(QWidget* w, int height) { w->resize(w->width(), std::max(0, ui::toPixels(height))); }

void MtrForm::buildMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setNativeMenuBar(false);
    FileMenu = menuBar->addMenu(QStringLiteral("File"));
    FileMenu->setObjectName(QStringLiteral("Exit"));
    LDF = FileMenu->addAction(QStringLiteral("Load File"));
    LDF->setObjectName(QStringLiteral("LDF"));
    connect(LDF, &QAction::triggered, this, [this] { LDF_Click(); });
    OSF = FileMenu->addAction(QStringLiteral("Open Sound File"));
    OSF->setObjectName(QStringLiteral("OSF"));
    connect(OSF, &QAction::triggered, this, [this] { OSF_Click(); });
    SCT = FileMenu->addAction(QStringLiteral("Save Copied Text"));
    SCT->setObjectName(QStringLiteral("SCT"));
    connect(SCT, &QAction::triggered, this, [this] { SCT_Click(); });
    EX = FileMenu->addAction(QStringLiteral("Exit"));
    EX->setObjectName(QStringLiteral("EX"));
    connect(EX, &QAction::triggered, this, [this] { EX_Click(); });
    CPY = menuBar->addAction(QStringLiteral("Copy"));
    CPY->setObjectName(QStringLiteral("CPY"));
    connect(CPY, &QAction::triggered, this, [this] { CPY_Click(); });
    HA = menuBar->addAction(QStringLiteral("Help"));
    HA->setObjectName(QStringLiteral("HA"));
    connect(HA, &QAction::triggered, this, [this] { HA_Click(); });
    ABT = menuBar->addAction(QStringLiteral("About"));
    ABT->setObjectName(QStringLiteral("ABT"));
    connect(ABT, &QAction::triggered, this, [this] { ABT_Click(); });
    ConfigItem = menuBar->addAction(QStringLiteral("Configuration"));
    ConfigItem->setObjectName(QStringLiteral("ConfigItem"));
    connect(ConfigItem, &QAction::triggered, this, [this] { ShowConfig(); });
    SpeedItem = menuBar->addAction(QStringLiteral("Adjust CW Speed"));
    SpeedItem->setObjectName(QStringLiteral("SpeedItem"));
    connect(SpeedItem, &QAction::triggered, this, [this] { ReopenConfig(); });
    DV = menuBar->addMenu(QStringLiteral(" Device"));
    DV->setObjectName(QStringLiteral("DV"));
    DF = DV->addAction(QStringLiteral("Default"));
    DF->setObjectName(QStringLiteral("DF"));
    DF->setCheckable(true);
    connect(DF, &QAction::triggered, this, [this] { DeviceClick(-1); });
    for (int i = 0; i <= 20; ++i) {
        QAction* a = DV->addAction(QString());
        a->setObjectName(QStringLiteral("S%1").arg(i));
        a->setCheckable(true);
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { DeviceClick(i); });
        S[static_cast<size_t>(i)] = a;
    }
    CMS = menuBar->addAction(QStringLiteral("Command Setup"));
    CMS->setObjectName(QStringLiteral("CMS"));
    connect(CMS, &QAction::triggered, this, [this] { ShowCmdSetup(); });
    menuBar->adjustSize();
}

void MtrForm::buildControls()
{
    // The window was laid out for a small dialog font.
    setPoints(this, 8);
    buildMenus();

    // The picture area.
    LiveView = new QLabel(this);
    LiveView->setObjectName(QStringLiteral("LiveView"));
    LiveView->setAccessibleName(QStringLiteral("Spectrum"));
    LiveView->setStyleSheet(QStringLiteral("background: black"));
    place(LiveView, 0, 0, 5520, 1910);
    LiveView->hide();
    Picture5 = new QLabel(this);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setAccessibleName(QStringLiteral("Level picture"));
    Picture5->setStyleSheet(QStringLiteral("background: black"));
    place(Picture5, 0, 0, 5520, 1910);
    Picture5->hide();
    Picture4 = new QLabel(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setAccessibleName(QStringLiteral("Level"));
    Picture4->setStyleSheet(QStringLiteral("background: black"));
    Picture4->setScaledContents(true);
    place(Picture4, 0, 960, 5520, 540);
    Picture4->hide();
    strip_ = QImage(kPictureWidth, 64, QImage::Format_RGB32);
    strip_.fill(Qt::black);
    for (QLabel** marker : {&Picture1, &Picture2}) {
        *marker = new QLabel(this);
        (*marker)->setStyleSheet(QStringLiteral("background: white"));
        (*marker)->hide();
    }
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->resize(ui::toPixels(240), 1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->resize(ui::toPixels(37) + 1, ui::toPixels(135));
    Picture6 = new QFrame(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setStyleSheet(QStringLiteral("QFrame#Picture6 { background: white; }"));
    place(Picture6, 5145, 30, 255, 195);
    Label3 = makeLabel(Picture6, QStringLiteral("Label3"), QStringLiteral("1"));
    Label3->setAccessibleName(QStringLiteral("View mode"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(0, 0, Picture6->width(), Picture6->height());
    connect(Label3, &ui::Label::Change, this, [this] { Label3_Change(); });

    // Tuning rows.
    SeperateCB = new ui::CheckBox(QStringLiteral("Seperate"), this);
    SeperateCB->setObjectName(QStringLiteral("SeperateCB"));
    place(SeperateCB, 105, 2025, 975, 210);
    setPoints(SeperateCB, 7);
    CompoundCB = new ui::CheckBox(QStringLiteral("Gather"), this);
    CompoundCB->setObjectName(QStringLiteral("CompoundCB"));
    CompoundCB->setValue(1);
    place(CompoundCB, 105, 2355, 855, 210);
    setPoints(CompoundCB, 7);
    Command19 = makeButton(this, QStringLiteral("Command19"), QStringLiteral("AGC"));
    place(Command19, 1170, 2025, 630, 195);
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    Label9 = makeLabel(this, QStringLiteral("Label9"), QStringLiteral("6"));
    Label9->setAccessibleName(QStringLiteral("AGC step"));
    place(Label9, 1920, 2010, 210, 225);
    Command17 = makeButton(this, QStringLiteral("Command17"), QStringLiteral("<"), QStringLiteral("Threshold down"));
    place(Command17, 2145, 2010, 150, 210);
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    Slider1 = makeSlider(this, QStringLiteral("Slider1"), QStringLiteral("Background elimination"), 0, 150, 75);
    place(Slider1, 2280, 2040, 1635, 225);
    Command18 = makeButton(this, QStringLiteral("Command18"), QStringLiteral(">"), QStringLiteral("Threshold up"));
    place(Command18, 3840, 2010, 150, 210);
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
    Command13 = makeButton(this, QStringLiteral("Command13"), QStringLiteral("Hold"), QStringLiteral("Threshold hold"));
    place(Command13, 4080, 2025, 525, 195);
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    Shape4 = makeLamp(this, QStringLiteral("Shape4"), QStringLiteral("Threshold held"));
    place(Shape4, 4680, 2000, 210, 210);
    Command14 = makeButton(this, QStringLiteral("Command14"), QStringLiteral("Mode"));
    place(Command14, 4920, 2025, 525, 255);
    Command14->hide();
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    Command10 = makeButton(this, QStringLiteral("Command10"), QStringLiteral("Zoom"));
    place(Command10, 1200, 2295, 645, 255);
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    Label11 = makeLabel(this, QStringLiteral("Label11"), QStringLiteral("3"));
    Label11->setAccessibleName(QStringLiteral("Sensitivity value"));
    place(Label11, 1920, 2280, 210, 225);
    Command21 = makeButton(this, QStringLiteral("Command21"), QStringLiteral("<"), QStringLiteral("Sensitivity down"));
    place(Command21, 2160, 2280, 150, 210);
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    Slider3 = makeSlider(this, QStringLiteral("Slider3"), QStringLiteral("Sensitivity"), 1, 10, 3);
    place(Slider3, 2280, 2280, 1635, 225);
    connect(Slider3, &QSlider::valueChanged, this, [this] { Slider3_Change(); });
    Command22 = makeButton(this, QStringLiteral("Command22"), QStringLiteral(">"), QStringLiteral("Sensitivity up"));
    place(Command22, 3840, 2280, 150, 210);
    connect(Command22, &QPushButton::clicked, this, [this] { Command22_Click(); });
    Command9 = makeButton(this, QStringLiteral("Command9"), QStringLiteral("Clear"), QStringLiteral("Clear received text"));
    place(Command9, 4080, 2310, 525, 255);
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    Command20 = makeButton(this, QStringLiteral("Command20"), QStringLiteral("Avg"), QStringLiteral("Gain"));
    place(Command20, 4800, 2310, 645, 255);
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    Command12 = makeButton(this, QStringLiteral("Command12"), QStringLiteral("S"), QStringLiteral("Noise level"));
    place(Command12, 10515, 2880, 270, 195);
    Command12->hide();
    connect(Command12, &QPushButton::pressed, this, [this] { Command12_MouseDown(); });
    connect(Command12, &QPushButton::released, this, [this] { Command12_MouseUp(); });

    // Received text.
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setAccessibleName(QStringLiteral("Received text"));
    RichTextBox1->setTabChangesFocus(true);
    place(RichTextBox1, 375, 2595, 4710, 2700);
    received_ = std::make_unique<ReceivedText>(RichTextBox1->document());
    VScroll2 = new ui::ScrollBar(Qt::Vertical, this);
    VScroll2->setObjectName(QStringLiteral("VScroll2"));
    VScroll2->setAccessibleName(QStringLiteral("S p a c e"));
    VScroll2->setMin(10);
    VScroll2->setMax(90);
    VScroll2->setValue(50);
    place(VScroll2, 135, 2595, 180, 1260);
    Label8 = new QLabel(QStringLiteral("S\np\na\nc\ne"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    {
        // Five stacked letters in a narrow strip: a small fixed face.
        QFont f(QStringLiteral("Monospace"));
        f.setPixelSize(8);
        f.setBold(true);
        Label8->setFont(f);
        Label8->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    }
    place(Label8, 15, 2970, 135, 660);
    Picture7 = new QFrame(this);
    Picture7->setObjectName(QStringLiteral("Picture7"));
    place(Picture7, 360, 2640, 4695, 495);
    Picture7->hide();
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(QStringLiteral("Hint"));
    Text2->setReadOnly(true);
    {
        QFont f = Text2->font();
        f.setPointSizeF(8.25);
        f.setBold(true);
        Text2->setFont(f);
    }
    place(Text2, 360, 2640, 4695, 495);
    Text2->hide();
    connect(Text2, &QLineEdit::returnPressed, this, [this] { Text2_Click(); });
    Label13 = new QLabel(this);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setAccessibleName(QStringLiteral("Pause"));
    place(Label13, 5160, 4920, 375, 375);

    // Bottom row.
    Label1 = new QLabel(QStringLiteral("CW Speed"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    place(Label1, 405, 5325, 870, 240);
    CWsP = makeLabel(this, QStringLiteral("CWsP"), QString());
    CWsP->setAccessibleName(QStringLiteral("CW Speed"));
    {
        QFont f = CWsP->font();
        f.setPointSizeF(9.75);
        f.setBold(true);
        CWsP->setFont(f);
    }
    place(CWsP, 1305, 5280, 405, 315);
    connect(CWsP, &ui::Label::Change, this, [this] { CWsP_Change(); });
    Command15 = makeButton(this, QStringLiteral("Command15"), QStringLiteral("<"), QStringLiteral("Speed down"));
    place(Command15, 405, 5490, 150, 210);
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    Slider2 = makeSlider(this, QStringLiteral("Slider2"), QStringLiteral("Speed"), 5, 50, 5);
    place(Slider2, 510, 5520, 1305, 315);
    Command16 = makeButton(this, QStringLiteral("Command16"), QStringLiteral(">"), QStringLiteral("Speed up"));
    place(Command16, 1770, 5535, 150, 210);
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    Command4 = makeButton(this, QStringLiteral("Command4"), QStringLiteral("Hold"), QStringLiteral("Speed hold"));
    place(Command4, 2055, 5415, 540, 375);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Shape1 = makeLamp(this, QStringLiteral("Shape1"), QStringLiteral("Speed held"));
    place(Shape1, 2610, 5475, 210, 210);
    Command6 = makeButton(this, QStringLiteral("Command6"), QStringLiteral("Copy CW"));
    place(Command6, 2880, 5400, 855, 375);
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    Command3 = makeButton(this, QStringLiteral("Command3"), QStringLiteral("Sync"));
    place(Command3, 3885, 5385, 525, 375);
    connect(Command3, &QPushButton::pressed, this, [this] { Command3_MouseDown(); });
    connect(Command3, &QPushButton::released, this, [this] { Command3_MouseUp(); });
    Command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("Close"));
    place(Command2, 4485, 5385, 600, 375);
    connect(Command2, &QPushButton::clicked, this, [this] { EX_Click(); });
    Label12 = makeLabel(this, QStringLiteral("Label12"), QStringLiteral("0"));
    Label12->setAccessibleName(QStringLiteral("Mark length"));
    place(Label12, 7140, 5460, 795, 315);
    Label12->hide();

    // The copy panel, right of the window's normal width, and the keyer's
    // controls in its bottom row.
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Copy"));
    Text1->setTabChangesFocus(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(Text1, 5895, -15, 3825, 5100);
    Command5 = makeButton(this, QStringLiteral("Command5"), QStringLiteral("Clear"), QStringLiteral("Clear copy"));
    place(Command5, 8310, 5445, 1050, 375);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    Shape3 = makeLamp(this, QStringLiteral("Shape3"), QStringLiteral("Sending stopped"));
    place(Shape3, 3810, 1515, 210, 210);
    Command8 = makeButton(this, QStringLiteral("Command8"), QStringLiteral("Tune"));
    place(Command8, 5895, 5400, 600, 375);
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    TuneLamp = makeLamp(this, QStringLiteral("TuneLamp"), QStringLiteral("Tuning"));
    place(TuneLamp, 6525, 5475, 210, 210);
    Label6 = makeButton(this, QStringLiteral("Label6"), QStringLiteral("<"), QStringLiteral("Send copy"));
    Label6->setFlat(true);
    place(Label6, 6780, 5400, 240, 375);
    connect(Label6, &QPushButton::clicked, this, [this] { Label6_Click(); });
    Label5 = makeButton(this, QStringLiteral("Label5"), QStringLiteral(">"), QStringLiteral("Open keyer port"));
    Label5->setFlat(true);
    place(Label5, 7050, 5400, 240, 375);
    connect(Label5, &QPushButton::clicked, this, [this] { Label5_Click(); });
    Command7 = makeButton(this, QStringLiteral("Command7"), QStringLiteral("Update F2"));
    place(Command7, 7320, 5400, 930, 375);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });

    VScroll1 = new ui::ScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(QStringLiteral("Sending speed"));
    VScroll1->setMin(5);
    VScroll1->setMax(50);
    VScroll1->setValue(5);
    VScroll1->hide();
    connect(VScroll1, &ui::ScrollBar::Change, this, [this] { VScroll1_Change(); });
    Label7 = makeLabel(this, QStringLiteral("Label7"), QString());
    Label7->hide();
    connect(Label7, &ui::Label::Change, this, [this] { Label7_Change(); });

    Timer1 = new ui::Timer(this);
    Timer1->setInterval(10);
    connect(Timer1, &ui::Timer::Tick, this, [this] { Timer1_Timer(); });
    Timer1->setEnabled(true);
    Timer2 = new ui::Timer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &ui::Timer::Tick, this, [this] { Timer2_Timer(); });
    Timer2->setEnabled(true);

    for (QWidget* w : std::initializer_list<QWidget*>{Picture4, Picture5, LiveView, Slider1, Slider2, Command19,
                                                      Command5, Label13, Text2, Text1, RichTextBox1})
        w->installEventFilter(this);
    setToolTips();
}

void MtrForm::setToolTips()
{
    // Shown whenever the pointer rests on the control.
    const std::initializer_list<std::pair<QWidget*, const char*>> tips{
        {Command10, "This will Zoom the contents of each text box as well as the send text box"},
        {Command12, "Hold down this button while no one is sending to set the slider to the noise level. "},
        {Command13, "This is the hold button for the background elimination slider. If it is on then you can "
                    "manually control the background elimination by moving the slider. "},
        {Command14, "Click this button to change modes or right click on the screen."},
        {Command19, "Sets AGC 1-10. A higher number is a slower response."},
        {Command20, "Low, Med, and High Gain"},
        {Command3, "Hold this button to force the system to auto adjust the CW speed"},
        {Command4, "If you click this button the system will not try to auto adjust to the CW speed unless you "
                   "press the sync button"},
        {Command6, "This button will open a window so you can manually copy code"},
        {Command9, "This will clear the receive text box"},
        {CompoundCB, "If this is checked the system will try to remove spaces from words."},
        {SeperateCB, "If this is checked the system will try to seperate words that have no space."},
        {Label8, "Set this slide to adjust for spaces between words. "},
        {Slider1, "Move the slider to the right until the background noise goes away on the screen."},
        {Slider3, "Sensitivity. Default is 5. Set on 3 for signals with no background."},
    };
    for (const auto& [w, tip] : tips)
        w->setToolTip(QString::fromLatin1(tip));
}

bool MtrForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress && (watched == Text1 || watched == RichTextBox1))
        return copyKey(watched, static_cast<QKeyEvent*>(event));
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::KeyRelease)
        return ui::Form::eventFilter(watched, event);
    if (t == QEvent::KeyRelease) {
        // The speed slider moved by the keyboard takes effect as a drag does.
        if (watched == Slider2 && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            Slider2_MouseUp();
        return false;
    }
    auto* m = static_cast<QMouseEvent*>(event);
    const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
    const int shift = (m->modifiers() & Qt::ShiftModifier ? 1 : 0) | (m->modifiers() & Qt::ControlModifier ? 2 : 0) |
                      (m->modifiers() & Qt::AltModifier ? 4 : 0);
    const QPointF p = m->position();
    const bool press = t == QEvent::MouseButtonPress;
    // A release on a picture is its own and does not reach the window too.
    if (watched == Picture4 && !press) {
        Picture4_MouseUp(button, shift, ui::toTwips(1) * p.x(), ui::toTwips(1) * p.y());
        return true;
    }
    if (watched == Picture5 && !press) {
        Picture5_MouseUp(button, shift, ui::toTwips(1) * p.x(), ui::toTwips(1) * p.y());
        return true;
    }
    if (watched == LiveView && !press) {
        // The live views are drawn on the window itself.
        const QPointF w = LiveView->mapTo(this, p) - QPointF(0, menuHeight());
        Form_MouseUp(button, shift, ui::toTwips(1) * w.x(), ui::toTwips(1) * w.y());
        return true;
    }
    if (watched == Slider1 && press)
        Slider1_MouseDown();
    else if (watched == Slider2 && !press)
        Slider2_MouseUp();
    else if (watched == Command19 && press)
        Command19_MouseDown(button);
    else if (watched == Command5 && press)
        Command5_MouseDown(button);
    else if (watched == Label13)
        press ? Label13_MouseDown() : Label13_MouseUp();
    else if (watched == Text2 && press)
        Text2_Click();
    return false;
}

void MtrForm::mouseReleaseEvent(QMouseEvent* m)
{
    const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
    const QPointF p = m->position() - QPointF(0, menuHeight());
    Form_MouseUp(button, 0, ui::toTwips(1) * p.x(), ui::toTwips(1) * p.y());
}

void MtrForm::Command17_Click()
{
    if (Slider1->value() > 2)
        Slider1->setValue(Slider1->value() - 1);
}

void MtrForm::Command18_Click()
{
    if (Slider1->value() < 150)
        Slider1->setValue(Slider1->value() + 1);
}

void MtrForm::Slider1_MouseDown()
{
    if (!Shape4->isHidden())
        Run.LastLevel = Slider1->value();
}

void MtrForm::Command13_Click() { Shape4->setVisible(Shape4->isHidden()); }

void MtrForm::Command12_MouseDown()
{
    if (command12Held_)
        return;
    Run.PeakLevel = 60.0;
    command12Held_ = true;
}

void MtrForm::Command12_MouseUp() { command12Held_ = false; }

void MtrForm::Slider3_Change() { Label11->setCaption(QString::number(Slider3->value())); }

void MtrForm::Command21_Click()
{
    if (Slider3->value() > 1)
        Slider3->setValue(Slider3->value() - 1);
}

void MtrForm::Command22_Click()
{
    if (Slider3->value() < 10)
        Slider3->setValue(Slider3->value() + 1);
}

void MtrForm::Command19_Click()
{
    auto& step = Run.AgcStep[static_cast<size_t>(Run.ViewMode + 1)];
    step = static_cast<int16_t>(step + 1 > 10 ? 0 : step + 1);
    Label9->setCaption(QString::number(step));
}

void MtrForm::Command19_MouseDown(int button)
{
    if (button != 2)
        return;
    Command14->show();
    ui::form<SetupF>()->Show();
}

void MtrForm::Command20_Click()
{
    const QString preset = Command20->text();
    if (preset == QLatin1String("Avg")) {
        Command20->setText(QStringLiteral("High"));
        Label13->hide();
    } else if (preset == QLatin1String("High")) {
        Command20->setText(QStringLiteral("Med"));
    } else if (preset == QLatin1String("Med")) {
        Command20->setText(QStringLiteral("Low"));
    } else if (preset == QLatin1String("Low")) {
        Command20->setText(QStringLiteral("Avg"));
        Label13->show();
    }
}

void MtrForm::Label13_MouseDown() { Run.LoopPaused = true; }
void MtrForm::Label13_MouseUp() { Run.LoopPaused = false; }

void MtrForm::SpeedRecompute()
{
    // The slider's words a minute: a dot of 1200 / v ms (4 ticks a ms).
    const int v = Slider2->value();
    Cw.Timing.setDotMs(1200.0 / std::max(1, v));
    Cw.DitTime = 4 * Cw.Timing.dotMs();
    Cw.DahTime = 3 * Cw.DitTime;
    CWsP->setCaption(conv::Str(v).trimmed());
    Label12->setCaption(conv::Str(Cw.DahTime).trimmed());
}

void MtrForm::Slider2_MouseUp() { SpeedRecompute(); }

void MtrForm::Command15_Click()
{
    if (Slider2->value() > 5)
        Slider2->setValue(Slider2->value() - 1);
    SpeedRecompute();
}

void MtrForm::Command16_Click()
{
    if (Slider2->value() < 50)
        Slider2->setValue(Slider2->value() + 1);
    SpeedRecompute();
}

void MtrForm::Command4_Click() { Shape1->setVisible(Shape1->isHidden()); }

void MtrForm::Command3_MouseDown()
{
    // The speed heard so far is forgotten: the next marks set it afresh.
    Cw.Timing.sync();
    Run.LastLevel = 0;
    Label12->setCaption(QStringLiteral("0"));
    Shape1->hide();
    Shape4->hide();
    Slider3->setValue(3);
}

void MtrForm::Command3_MouseUp() {}

void MtrForm::Command5_MouseDown(int button)
{
    if (button == 2)
        Label12->setVisible(Label12->isHidden());
}

void MtrForm::Command14_Click()
{
    Run.PeakLevel = 0;
    NextViewMode();
}

void MtrForm::Label3_Change()
{
    Label9->setCaption(QString::number(Run.AgcStep[static_cast<size_t>(Run.ViewMode + 1)]));
    if (Run.NoPrompts)
        return;
    static const char* const hints[] = {
        "Click on peak just above noise level", "Click on bar just above noise level",
        "Click on the signal to be copied",     "Click on freeze to copy very fast code",
        "Click hold then move slider to right to minimize noise"};
    const double mode = conv::Val(Label3->Caption());
    if (mode < 1 || mode > 5 || mode != static_cast<int>(mode)) {
        Text2->hide();
        return;
    }
    Text2->setText(QString::fromLatin1(hints[static_cast<int>(mode) - 1]));
    Text2->show();
    Text2->raise();
    HintPending = true;
}

void MtrForm::Text2_Click() { Text2->hide(); }

void MtrForm::Command10_Click()
{
    Run.ZoomOn = !Run.ZoomOn;
    const double points = Run.ZoomOn ? 14 : 8;
    setPoints(RichTextBox1, points);
    setPoints(Text1, points);
    if (InpScreen* send = ui::ifLoaded<InpScreen>(); send && send->isVisible())
        setPoints(send->SendBox, points);
}

void MtrForm::Command9_Click() { RichTextBox1->setPlainText(QStringLiteral(" ")); }

void MtrForm::Timer2_Timer()
{
    const double now = ui::secondsSinceMidnight();
    if (!Run.DoTimer)
        Run.DoTimer = true;
    if (!(HintUntil > now && now >= 20)) {
        HintUntil = 0;
        Text2->hide();
    }
    if (HintUntil == 0 && HintPending) {
        HintUntil = now + 5;
        HintPending = false;
        Text2->show();
        Text2->raise();
    }
    const int step = Run.AgcStep[static_cast<size_t>(Run.ViewMode + 1)];
    if (step != 0)
        Timer2->setInterval(step * 100);
    if (Run.ResetTimer)
        Run.PeakLevel = 0;
}

void MtrForm::ResizeMe()
{
    if (WindowState() == 1)
        return;
    // Compared in whole pixels: 4700 twips is no whole number of them.
    if (ui::toPixels(Height()) < ui::toPixels(4700)) {
        setHeight(4700);
        return;
    }
    const int r = Height() - 1400;
    setTopTwips(Command4, r);
    setTopTwips(Label1, r - 70);
    setTopTwips(CWsP, r - 80);
    for (QWidget* w : {static_cast<QWidget*>(Slider2), static_cast<QWidget*>(Command15), static_cast<QWidget*>(Command16)})
        setTopTwips(w, r + 150);
    setTopTwips(Shape1, r + 50);
    for (QWidget* w : {Command6, Command3, Command2, Command5})
        setTopTwips(w, r);
    // The keyer's controls beside the copy panel's Clear keep to its row.
    for (QWidget* w : {Command8, Label6, Label5, Command7})
        setTopTwips(w, r);
    setTopTwips(TuneLamp, r + 50);
    setHeightTwips(RichTextBox1, r - 2850);
    setHeightTwips(Text1, r - 300);
    setTopTwips(Label12, r + 60);
}

void MtrForm::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    if (menuBar)
        menuBar->setGeometry(0, 0, width(), menuHeight());
    ResizeMe();
}

void MtrForm::HA_Click()
{
    const QString text = QStringLiteral(
        "If you do not click the Hold button the program will try to automatically set the slider "
        "to  the appropriate volume sensitivity. To manually set the sensitivity click the hold button and "
        "move the slider until you can see the code being displayed. The AGC button will set how quick  the "
        "slider tries to set the sensitivity. A higher number is slower. The AGC button is ignored if hold is "
        "pressed. The CW slider will try to "
        "find the correct speed and lock in on it. Once that happens you should click the lock "
        "Button so that random noise does not affect the setting. Once locked you can manually set "
        "the speed by moving the slider back and forth. "
        " The 'Gather' checkbox will cause QVK to remove spaces from words. The 'Seperate' check "
        "box will cause QVK to seprate words.  "
        "For best results turn the RF gain down to minimize background noise.");
    ui::msgBox(text);
}

void MtrForm::ABT_Click() { ui::msgBox(QStringLiteral("Quenodel Version 1.53")); }

} // namespace quenodel
