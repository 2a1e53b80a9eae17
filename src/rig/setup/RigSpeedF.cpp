// The configuration window's controls, built in one place, and how their
// events reach the handlers.
#include "rig/setup/RigSpeedF.h"

#include "rig/window/RIGform.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The speed options by number, in the order of their captions.
constexpr int SpeedOptions[] = {1, 2, 3, 4, 5, 6, 19, 20, 21, 26, 27, 28};
const char* const SpeedCaptions[] = {"1200",  "2400",  "4800",   "9600",   "14400",  "19200",
                                     "38400", "56000", "57600", "115200", "128000", "256000"};
// The "Default" options 7..15 and their captions.
const char* const DefaultCaptions[] = {"Com1", "Com2", "Com3", "Com4", "None", "Com5", "Com6", "Com7", "Com8"};
const char* const KeyerCaptions[] = {"Com 1", "Com 2",        "Com 3", "Lpt 1", "Lpt 2", "None",
                                     "Use Rig Port", "Com 4", "Com 5", "Com 6", "Com 7", "Com 8"};

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

ui::CheckBox* check(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new ui::CheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLineEdit* box(QWidget* parent, const char* name, const QString& label, const QString& text = QString())
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(label);
    return e;
}

ui::ComboBox* list(QWidget* parent, const char* name, const QString& label, const QStringList& items,
                   const QString& text)
{
    auto* c = new ui::ComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setAccessibleName(label);
    for (const QString& item : items)
        c->AddItem(item);
    c->setText(text);
    return c;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

} // namespace

RigSpeedF::RigSpeedF()
{
    setObjectName(QStringLiteral("RigSpeedF"));
    // Titled by what it is, so that the desktop and a reader do not name it
    // by the program alone.
    setWindowTitle(QStringLiteral("Configuration"));
    setAccessibleName(QStringLiteral("Configuration"));
    auto* body = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setAccessibleName(QStringLiteral("Configuration tabs"));
    SSTab1->addTab(buildPortTab(), QStringLiteral("Com Port"));
    SSTab1->addTab(buildModeTab(), QStringLiteral("Mode"));
    SSTab1->addTab(buildSpeedTab(), QStringLiteral("CW Speed"));
    SSTab1->addTab(buildWinkeyTab(), QStringLiteral("Winkey 2"));
    SSTab1->addTab(buildQrzTab(), QStringLiteral("QRZ Setup"));
    body->addWidget(SSTab1);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });

    // The window sees Esc and F2 before its controls.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_F2)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int code = key == Qt::Key_Escape ? 27 : 113;
        connect(shortcut, &QShortcut::activated, this, [this, code] { Form_KeyDown(code); });
    }

    // Focus, right-button, release and mouse-over events of the controls that have handlers.
    for (QWidget* w : watched_)
        w->installEventFilter(this);
}

RigSpeedF::~RigSpeedF()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

QRadioButton* RigSpeedF::option(const QString& name, const QString& caption, QWidget* parent)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    o->setAccessibleName(caption);
    return o;
}

QWidget* RigSpeedF::buildPortTab()
{
    auto* tab = new QWidget(this);
    auto* grid = new QGridLayout(tab);

    // The rows COM1 to COM8.
    auto* rows = new QGroupBox(tab);
    auto* rowsLayout = new QGridLayout(rows);
    Label3 = label(tab, "Label3", QStringLiteral("Select Rig, Antenna or Packett and then set speed, start, and stop bits"));
    watched_.push_back(Label3);
    rowsLayout->addWidget(Label3, 0, 0, 1, 2);
    const QStringList devices = serialdevices::present();
    for (size_t i = 0; i < ComPort.size(); ++i) {
        auto* row = new ui::ComboBox(rows);
        row->setObjectName(QStringLiteral("ComPort_%1").arg(i));
        row->setAccessibleName(QStringLiteral("Com%1").arg(i + 1));
        ComPort[i] = row;
        if (i == 8) {
            row->hide();
            continue;
        }
        row->setMinimumWidth(150);
        auto* caption = label(rows, "ComLabel", QStringLiteral("Com%1").arg(i + 1), row);
        rowsLayout->addWidget(caption, static_cast<int>(i) + 1, 0);
        rowsLayout->addWidget(row, static_cast<int>(i) + 1, 1);
        auto* device = new serialdevices::DeviceBox(rows);
        device->setObjectName(QStringLiteral("ComDevice_%1").arg(i));
        device->setPort(static_cast<int>(i) + 1, QStringLiteral("/dev"), devices);
        device->setMinimumWidth(170);
        ComDevice[i] = device;
        connect(device, &serialdevices::DeviceBox::deviceChanged, this, [](int port) {
            if (RIGform* rig = ui::ifLoaded<RIGform>())
                rig->portDeviceChanged(port);
        });
        rowsLayout->addWidget(device, static_cast<int>(i) + 1, 2);
        const int index = static_cast<int>(i);
        connect(row, qOverload<int>(&QComboBox::activated), this, [this, index] { ComPort_Click(index); });
        watched_.push_back(row);
    }
    rowsLayout->setRowStretch(9, 1);
    grid->addWidget(rows, 0, 0, 3, 1);

    // Start and stop bits, and the speeds.
    auto* framing = new QGroupBox(tab);
    framing->setAccessibleName(QStringLiteral("Speed"));
    auto* framingLayout = new QGridLayout(framing);
    StartBit = list(framing, "StartBit", QStringLiteral("Start Bits"), {QStringLiteral("1"), QStringLiteral("2")},
                    QStringLiteral("1"));
    StopBits = list(framing, "StopBits", QStringLiteral("Stop Bits"), {QStringLiteral("1"), QStringLiteral("2")},
                    QStringLiteral("1"));
    framingLayout->addWidget(label(framing, "StartLabel", QStringLiteral("Start Bits"), StartBit), 0, 0);
    framingLayout->addWidget(StartBit, 0, 1);
    framingLayout->addWidget(label(framing, "StopLabel", QStringLiteral("Stop Bits"), StopBits), 1, 0);
    framingLayout->addWidget(StopBits, 1, 1);
    connect(StartBit, qOverload<int>(&QComboBox::activated), this, [this] { StartBit_Click(); });
    connect(StopBits, qOverload<int>(&QComboBox::activated), this, [this] { StopBits_Click(); });
    watched_.push_back(StartBit);
    watched_.push_back(StopBits);
    speedGroup_ = new QButtonGroup(this);
    for (size_t i = 0; i < std::size(SpeedOptions); ++i) {
        const int n = SpeedOptions[i];
        QRadioButton* o = option(QStringLiteral("Option%1").arg(n), QString::fromLatin1(SpeedCaptions[i]), framing);
        Option[static_cast<size_t>(n)] = o;
        speedGroup_->addButton(o);
        framingLayout->addWidget(o, 2 + static_cast<int>(i) % 6, static_cast<int>(i) / 6);
        connect(o, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                Speed_Click(n);
        });
        if (n <= 6)
            watched_.push_back(o);
    }
    grid->addWidget(framing, 0, 1);

    // The rig window's port.
    auto* defaults = new QGroupBox(QStringLiteral("   Default"), tab);
    defaults->setAccessibleName(QStringLiteral("Default"));
    auto* defaultsLayout = new QGridLayout(defaults);
    for (int n = 7; n <= 15; ++n) {
        QRadioButton* o = option(QStringLiteral("Option%1").arg(n), QString::fromLatin1(DefaultCaptions[n - 7]), defaults);
        Option[static_cast<size_t>(n)] = o;
        defaultsLayout->addWidget(o, (n - 7) % 5, (n - 7) / 5);
        connect(o, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                Default_Click(n);
        });
        watched_.push_back(o);
    }
    grid->addWidget(defaults, 1, 1);

    // PTT port, DTR and RTS.
    auto* ptt = new QGroupBox(QStringLiteral("PTT Port"), tab);
    auto* pttLayout = new QGridLayout(ptt);
    InvertPTT = check(ptt, "InvertPTT", QStringLiteral("Invert Sig"));
    pttLayout->addWidget(InvertPTT, 0, 0, 1, 3);
    pttGroup_ = new QButtonGroup(this);
    for (int k = 0; k <= 8; ++k) {
        QRadioButton* o = option(QStringLiteral("Option50_%1").arg(k), k == 0 ? QStringLiteral("None") : QStringLiteral("Com %1").arg(k), ptt);
        Option50[static_cast<size_t>(k)] = o;
        pttGroup_->addButton(o);
        pttLayout->addWidget(o, 1 + k % 3, k / 3);
        connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                Option50_Click(k);
        });
    }
    pttLayout->addWidget(label(ptt, "PttLabel", QStringLiteral("Toggles          RTS")), 4, 0, 1, 3);
    DTRON = check(tab, "DTRON", QStringLiteral("DTR On"));
    RTSON = check(tab, "RTSON", QStringLiteral("RTS On"));
    connect(InvertPTT, &ui::CheckBox::Click, this, &RigSpeedF::InvertPTT_Click);
    connect(DTRON, &ui::CheckBox::Click, this, &RigSpeedF::DTRON_Click);
    connect(RTSON, &ui::CheckBox::Click, this, &RigSpeedF::RTSON_Click);
    auto* lines = new QHBoxLayout;
    lines->addWidget(DTRON);
    lines->addWidget(RTSON);
    auto* pttColumn = new QVBoxLayout;
    pttColumn->addWidget(ptt);
    pttColumn->addLayout(lines);
    grid->addLayout(pttColumn, 2, 1);

    // Keyer port, WinKey outputs, parallel paddle.
    auto* keyer = new QGroupBox(QStringLiteral("Keyer Port"), tab);
    auto* keyerLayout = new QGridLayout(keyer);
    XPser = check(keyer, "XPser", QStringLiteral("Invert Sig"));
    keyerLayout->addWidget(XPser, 0, 0, 1, 2);
    connect(XPser, &ui::CheckBox::Click, this, &RigSpeedF::XPser_Click);
    watched_.push_back(XPser);
    keyerGroup_ = new QButtonGroup(this);
    for (int k = 0; k < 12; ++k) {
        QRadioButton* o = option(QStringLiteral("Option40_%1").arg(k), QString::fromLatin1(KeyerCaptions[k]), keyer);
        Option40[static_cast<size_t>(k)] = o;
        keyerGroup_->addButton(o);
        keyerLayout->addWidget(o, 1 + k % 6, k / 6);
        connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                Option40_Click(k);
        });
        watched_.push_back(o);
    }
    grid->addWidget(keyer, 0, 2);
    auto* winkey = new QGroupBox(QStringLiteral("Winkey"), tab);
    WinkeyFrame = winkey;
    auto* winkeyLayout = new QHBoxLayout(winkey);
    winkeyGroup_ = new QButtonGroup(this);
    Option[22] = option(QStringLiteral("Option22"), QStringLiteral("KEY1"), winkey);
    Option[23] = option(QStringLiteral("Option23"), QStringLiteral("KEY2"), winkey);
    for (int n : {22, 23}) {
        winkeyGroup_->addButton(Option[static_cast<size_t>(n)]);
        winkeyLayout->addWidget(Option[static_cast<size_t>(n)]);
        connect(Option[static_cast<size_t>(n)], &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                n == 22 ? Option22_Click() : Option23_Click();
        });
    }
    auto* paddle = new QGroupBox(tab);
    paddle->setAccessibleName(QStringLiteral("Parallel port Paddle input Port"));
    auto* paddleLayout = new QVBoxLayout(paddle);
    paddleLayout->addWidget(label(paddle, "PaddleLabel", QStringLiteral("Parallel port Paddle input Port")));
    const char* const paddleCaptions[] = {"None", "Lpt1", "Lpt2"};
    auto* paddleGroup = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        QRadioButton* o = option(QStringLiteral("Option18_%1").arg(k), QString::fromLatin1(paddleCaptions[k]), paddle);
        Option18[static_cast<size_t>(k)] = o;
        paddleGroup->addButton(o);
        paddleLayout->addWidget(o);
        connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                Option18_Click(k);
        });
        watched_.push_back(o);
    }
    auto* keyerColumn = new QVBoxLayout;
    keyerColumn->addWidget(winkey);
    keyerColumn->addWidget(paddle);
    grid->addLayout(keyerColumn, 1, 2);

    // Beverage relays, virtual port.
    auto* places = new QGroupBox(tab);
    places->setAccessibleName(QStringLiteral("Virtual Port"));
    auto* placesLayout = new QGridLayout(places);
    auto* beverage = new QWidget(places);
    beverage->setAccessibleName(QStringLiteral("Antenna Beverage Port"));
    auto* beverageLayout = new QHBoxLayout(beverage);
    beverageLayout->addWidget(label(beverage, "BeverageLabel", QStringLiteral("Antenna Beverage Port")));
    Option[16] = option(QStringLiteral("Option16"), QStringLiteral("LPT1"), beverage);
    Option[17] = option(QStringLiteral("Option17"), QStringLiteral("LPT2"), beverage);
    auto* beverageGroup = new QButtonGroup(this);
    for (int n : {16, 17}) {
        beverageGroup->addButton(Option[static_cast<size_t>(n)]);
        beverageLayout->addWidget(Option[static_cast<size_t>(n)]);
        connect(Option[static_cast<size_t>(n)], &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                n == 16 ? Option16_Click() : Option17_Click();
        });
        watched_.push_back(Option[static_cast<size_t>(n)]);
    }
    placesLayout->addWidget(beverage, 0, 0, 1, 4);
    placesLayout->addWidget(label(places, "VirtualLabel", QStringLiteral("  Virtual Port")), 1, 0, 1, 4);
    auto* virtualGroup = new QButtonGroup(this);
    for (int k = 0; k < 12; ++k) {
        const QString caption = k < 10 ? QStringLiteral("Com %1").arg(k + 9) : k == 10 ? QStringLiteral("None") : QStringLiteral("Com 8");
        QRadioButton* o = option(QStringLiteral("Option24_%1").arg(k), caption, places);
        Option24[static_cast<size_t>(k)] = o;
        virtualGroup->addButton(o);
        placesLayout->addWidget(o, 2 + k / 4, k % 4);
        connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                Option24_Click(k);
        });
        watched_.push_back(o);
    }
    VirtualDevice = new serialdevices::DeviceBox(places);
    VirtualDevice->setObjectName(QStringLiteral("VirtualDevice"));
    VirtualDevice->setEnabled(false);
    placesLayout->addWidget(VirtualDevice, 5, 0, 1, 4);
    connect(VirtualDevice, &serialdevices::DeviceBox::deviceChanged, this, [](int port) {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->portDeviceChanged(port);
    });
    grid->addWidget(places, 2, 2);

    // Switches and buttons.
    auto* bottom = new QHBoxLayout;
    UpCWS = check(tab, "UpCWS", QStringLiteral("Update <"));
    UpCWS1 = check(tab, "UpCWS1", QStringLiteral("Update >"));
    connect(UpCWS, &ui::CheckBox::Click, this, &RigSpeedF::UpCWS_Click);
    connect(UpCWS1, &ui::CheckBox::Click, this, &RigSpeedF::UpCWS1_Click);
    watched_.push_back(UpCWS);
    watched_.push_back(UpCWS1);
    UpCWS->setMouseTracking(true);
    UpCWS1->setMouseTracking(true);
    Command1 = button(tab, "Command1", QStringLiteral("Save"));
    Command2 = button(tab, "Command2", QStringLiteral("Quick Help"));
    Command3 = button(tab, "Command3", QStringLiteral("Close"));
    Command7 = button(tab, "Command7", QStringLiteral("CW Skimmer, WSJTX,  or N1MM"));
    for (QWidget* w : {static_cast<QWidget*>(UpCWS), static_cast<QWidget*>(UpCWS1), static_cast<QWidget*>(Command7)})
        bottom->addWidget(w);
    bottom->addStretch();
    for (QPushButton* b : {Command2, Command1, Command3}) {
        bottom->addWidget(b);
        watched_.push_back(b);
    }
    connect(Command1, &QPushButton::clicked, this, &RigSpeedF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RigSpeedF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &RigSpeedF::Command3_Click);
    connect(Command7, &QPushButton::clicked, this, &RigSpeedF::Command7_Click);
    grid->addLayout(bottom, 3, 0, 1, 3);
    return tab;
}

QWidget* RigSpeedF::buildModeTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* mode = new QGroupBox(QStringLiteral("Mode"), tab);
    auto* modeLayout = new QVBoxLayout(mode);
    const char* const captions[] = {"CW/Synth", "Phone", "RTTY"};
    auto* group = new QButtonGroup(this);
    for (int k = 2; k >= 0; --k) {
        QRadioButton* o = option(QStringLiteral("Option41_%1").arg(k), QString::fromLatin1(captions[k]), mode);
        Option41[static_cast<size_t>(k)] = o;
        group->addButton(o);
        modeLayout->addWidget(o);
        connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                Option41_Click(k);
        });
        watched_.push_back(o);
    }
    layout->addWidget(mode);
    USEQRZ = check(tab, "USEQRZ", QStringLiteral("Use QRZ DB"));
    UseP = check(tab, "UseP", QStringLiteral("Use Phonetics with Synth "));
    connect(USEQRZ, &ui::CheckBox::Click, this, &RigSpeedF::USEQRZ_Click);
    watched_.push_back(USEQRZ);
    watched_.push_back(UseP);
    Label16 = label(tab, "Label16", QStringLiteral("If checked the program looks the call up in the callbook database and fills in the contact's address."));
    Label17 = label(tab, "Label17", QStringLiteral("If checked the program uses phonetics with the synthesiser, for example Kilo One Alpha Bravo Charlie."));
    Label14 = label(tab, "Label14", QStringLiteral("These values are saved with the contest set-up. This tab is here for convenience: its values are copied to the contest set-up screen and saved with the set-up."));
    layout->addWidget(USEQRZ);
    layout->addWidget(Label16);
    layout->addWidget(UseP);
    layout->addWidget(Label17);
    layout->addWidget(Label14);
    for (QLabel* l : {Label14, Label16, Label17})
        watched_.push_back(l);
    Command14 = button(tab, "Command14", QStringLiteral("Save Setup"));
    connect(Command14, &QPushButton::clicked, this, &RigSpeedF::Command14_Click);
    watched_.push_back(Command14);
    layout->addWidget(Command14);
    layout->addStretch();
    return tab;
}

QWidget* RigSpeedF::buildSpeedTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QGridLayout(tab);
    Speed_AdjX = box(tab, "Speed_AdjX", QStringLiteral("CW Keyer Speed Adjust"));
    Paddle_AdjX = box(tab, "Paddle_AdjX", QStringLiteral("CW Paddle Speed Adjust"));
    PracSpeed = box(tab, "PracSpeed", QStringLiteral("CW practice Speed Adjust"), QStringLiteral(".00045"));
    layout->addWidget(label(tab, "SpeedLabel", QStringLiteral("CW Keyer Speed Adjust (Has no effect on Winkeyer)"), Speed_AdjX), 0, 0);
    layout->addWidget(Speed_AdjX, 0, 1);
    layout->addWidget(label(tab, "PaddleAdjLabel", QStringLiteral("CW Paddle Speed Adjust:. Larger number slows speed"), Paddle_AdjX), 1, 0);
    layout->addWidget(Paddle_AdjX, 1, 1);
    layout->addWidget(label(tab, "PracLabel", QStringLiteral("CW  practice Speed Adjust:"), PracSpeed), 2, 0);
    layout->addWidget(PracSpeed, 2, 1);
    layout->addWidget(label(tab, "PracHelp", QStringLiteral("The above speed only applies to the practice mode. Small changes make a big difference. So .00046 would be slower than .00045")), 3, 0, 1, 2);
    ADJCW = check(tab, "ADJCW", QStringLiteral("Adjust CW for XP (Only 16 Bit version of QVK)"));
    layout->addWidget(ADJCW, 4, 0, 1, 2);
    Label15 = label(tab, "Label15", QStringLiteral("The adjust values were calculated the first time the program started. A smaller number sends faster, a larger one slower. The values also appear on the CW practice window and are saved when the program ends."));
    Label18 = label(tab, "Label18", QStringLiteral("The XP adjustment may be needed on some XP computers when the paddle lags at first use. With it a space is sent ahead of each CW group and the space bar sends a space, only in run and search-and-pounce modes. Touch the space bar before using the paddle, and give the NTVDM process a low priority in the task manager."));
    layout->addWidget(Label15, 5, 0, 1, 2);
    layout->addWidget(Label18, 6, 0, 1, 2);
    Command4 = button(tab, "Command4", QStringLiteral("Save"));
    layout->addWidget(Command4, 7, 1);
    layout->setRowStretch(8, 1);
    connect(Speed_AdjX, &QLineEdit::textChanged, this, &RigSpeedF::Speed_AdjX_Change);
    connect(Paddle_AdjX, &QLineEdit::textChanged, this, &RigSpeedF::Paddle_AdjX_Change);
    connect(PracSpeed, &QLineEdit::textChanged, this, &RigSpeedF::PracSpeed_Change);
    connect(ADJCW, &ui::CheckBox::Click, this, &RigSpeedF::ADJCW_Click);
    connect(Command4, &QPushButton::clicked, this, &RigSpeedF::Command4_Click);
    for (QWidget* w : {static_cast<QWidget*>(Speed_AdjX), static_cast<QWidget*>(Paddle_AdjX),
                       static_cast<QWidget*>(ADJCW), static_cast<QWidget*>(Label15), static_cast<QWidget*>(Label18),
                       static_cast<QWidget*>(Command4)})
        watched_.push_back(w);
    return tab;
}

QWidget* RigSpeedF::buildWinkeyTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QGridLayout(tab);
    KEYMODEx = list(tab, "KEYMODEx", QStringLiteral("Keying Mode"),
                    {QStringLiteral("Iambic A"), QStringLiteral("Iambic B"), QStringLiteral("Ultimatic"), QStringLiteral("Semi-Automatic")},
                    QStringLiteral("Iambic A"));
    SideToneF = list(tab, "SideToneF", QStringLiteral("Side Tone Frequency"),
                     {QStringLiteral("4000"), QStringLiteral("2000"), QStringLiteral("1333"), QStringLiteral("1000"),
                      QStringLiteral("800"), QStringLiteral("666"), QStringLiteral("571"), QStringLiteral("500"),
                      QStringLiteral("444"), QStringLiteral("400")},
                     QStringLiteral("469"));
    HangTimex = list(tab, "HangTimex", QStringLiteral("Hang Time"),
                     {QStringLiteral("1.00"), QStringLiteral("1.33"), QStringLiteral("1.66"), QStringLiteral("2.00")},
                     QStringLiteral("1.00"));
    KeyingCompx = box(tab, "KeyingCompx", QStringLiteral("Keying Compensation (0-250) in msec"), QStringLiteral("0"));
    LeadTimex = box(tab, "LeadTimex", QStringLiteral("Lead Time"), QStringLiteral("0"));
    TailTimex = box(tab, "TailTimex", QStringLiteral("Tail Time"), QStringLiteral("0"));
    FirstCharz = box(tab, "FirstCharz", QStringLiteral("First Character Extension"), QStringLiteral("0"));
    PTTLead = box(tab, "PTTLead", QStringLiteral("PTT Lead Time (0x250)  x 10 msec"), QStringLiteral("0"));
    PTTtail = box(tab, "PTTtail", QStringLiteral("PTT Tail Time (0x250)  x 10 msec"), QStringLiteral("0"));
    int row = 0;
    for (QWidget* w : {static_cast<QWidget*>(KEYMODEx), static_cast<QWidget*>(SideToneF), static_cast<QWidget*>(HangTimex),
                       static_cast<QWidget*>(KeyingCompx), static_cast<QWidget*>(LeadTimex), static_cast<QWidget*>(TailTimex),
                       static_cast<QWidget*>(FirstCharz), static_cast<QWidget*>(PTTLead), static_cast<QWidget*>(PTTtail)}) {
        layout->addWidget(label(tab, "WinkeyLabel", w->accessibleName(), w), row, 0);
        layout->addWidget(w, row++, 1);
    }
    RevPaddlex = check(tab, "RevPaddlex", QStringLiteral("Reverse Paddle"));
    IgnoreSpeedPot = check(tab, "IgnoreSpeedPot", QStringLiteral("Ignore Winkey Speed Pot"));
    TwoLeads = check(tab, "TwoLeads", QStringLiteral("Pot is wired with two leads"));
    connect(TwoLeads, &ui::CheckBox::Click, this, &RigSpeedF::TwoLeads_Click);
    for (QWidget* w : {static_cast<QWidget*>(RevPaddlex), static_cast<QWidget*>(IgnoreSpeedPot), static_cast<QWidget*>(TwoLeads)})
        layout->addWidget(w, row++, 0, 1, 2);
    auto* one = new QGroupBox(QStringLiteral("Winkey"), tab);
    auto* oneLayout = new QHBoxLayout(one);
    PIN5x = list(one, "PIN5x", QStringLiteral("Pin 5 Function"), {QStringLiteral("PTT"), QStringLiteral("Side Tone")},
                 QStringLiteral("Side Tone"));
    oneLayout->addWidget(label(one, "Pin5Label", QStringLiteral("Pin 5 Function"), PIN5x));
    oneLayout->addWidget(PIN5x);
    layout->addWidget(one, 0, 2, 2, 1);
    auto* two = new QGroupBox(QStringLiteral("Winkey 2"), tab);
    auto* twoLayout = new QVBoxLayout(two);
    Sidetone2x = check(two, "Sidetone2x", QStringLiteral("Sidetone"));
    SecOutput = check(two, "SecOutput", QStringLiteral("Use 2nd output"));
    PaddleOnly = check(two, "PaddleOnly", QStringLiteral("Paddle only sidetone"));
    Sidetone2x->setValue(1);
    PaddleOnly->setValue(1);
    for (QWidget* w : {static_cast<QWidget*>(Sidetone2x), static_cast<QWidget*>(SecOutput), static_cast<QWidget*>(PaddleOnly)})
        twoLayout->addWidget(w);
    layout->addWidget(two, 2, 2, 3, 1);
    Command5 = button(tab, "Command5", QStringLiteral("Save"));
    Command6 = button(tab, "Command6", QStringLiteral("Save and Initialize Winkey"));
    Command10 = button(tab, "Command10", QStringLiteral("Init Com Port"));
    layout->addWidget(Command10, row, 0);
    layout->addWidget(Command6, row, 1);
    layout->addWidget(Command5, row, 2);
    layout->setRowStretch(row + 1, 1);
    connect(Command5, &QPushButton::clicked, this, &RigSpeedF::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &RigSpeedF::Command6_Click);
    connect(Command10, &QPushButton::clicked, this, &RigSpeedF::Command10_Click);
    return tab;
}

QWidget* RigSpeedF::buildQrzTab()
{
    auto* tab = new QWidget(this);
    // The page holds the choice of the call-book source.
    tab->setAccessibleName(QStringLiteral("QRZ Setup"));
    auto* layout = new QGridLayout(tab);
    layout->addWidget(label(tab, "QrzHelp",
                            QStringLiteral("To use the QRZ XML service you first need a subscription from QRZ. Enter the login "
                                           "name and password you use there in the fields below and press Get New Key. With "
                                           "the callbook on CD, put CALLBKC.DAT and CALLBKC.IDX into the folder CALLBK and "
                                           "choose Use Local Data.")),
                      0, 0, 1, 2);
    QRZNameY = box(tab, "QRZNameY", QStringLiteral("QRZ Login Name:"));
    QRZPass = box(tab, "QRZPass", QStringLiteral("QRZ Password:"));
    QRZPass->setEchoMode(QLineEdit::Password);
    QRZKey1 = box(tab, "QRZKey1", QStringLiteral("Key:"));
    QRZSub = box(tab, "QRZSub", QStringLiteral("QRZ Subscription good through:"));
    int row = 1;
    for (QLineEdit* e : {QRZNameY, QRZPass, QRZKey1, QRZSub}) {
        layout->addWidget(label(tab, "QrzLabel", e->accessibleName(), e), row, 0);
        layout->addWidget(e, row++, 1);
    }
    auto* group = new QButtonGroup(this);
    Option25[0] = option(QStringLiteral("Option25_0"), QStringLiteral("Use Local Data (NO LONGER AVAILABLE FROM QRZ)"), tab);
    Option25[1] = option(QStringLiteral("Option25_1"), QStringLiteral("Use the QRZ XML service (you need a subscription to it)"), tab);
    for (int k = 0; k < 2; ++k) {
        group->addButton(Option25[static_cast<size_t>(k)]);
        layout->addWidget(Option25[static_cast<size_t>(k)], row++, 0, 1, 2);
        connect(Option25[static_cast<size_t>(k)], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                Option25_Click(k);
        });
    }
    Option25[0]->setChecked(true);
    Command8 = button(tab, "Command8", QStringLiteral("Get New Key"));
    Command9 = button(tab, "Command9", QStringLiteral("Save"));
    layout->addWidget(Command8, row, 0);
    layout->addWidget(Command9, row, 1);
    layout->setRowStretch(row + 1, 1);
    connect(Command8, &QPushButton::clicked, this, &RigSpeedF::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &RigSpeedF::Command9_Click);
    return tab;
}

void RigSpeedF::choose(QRadioButton* option)
{
    if (option)
        option->setChecked(true);
}

bool RigSpeedF::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!walking_) {
            for (size_t i = 0; i < 8; ++i)
                if (w == ComPort[i])
                    ComPort_GotFocus(static_cast<int>(i));
            if (w == StartBit)
                StartBit_GotFocus();
            if (w == StopBits)
                StopBits_GotFocus();
        }
        break;
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(event);
        const int button = m->button() == Qt::RightButton ? 2 : m->button() == Qt::LeftButton ? 1 : 4;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            Label_Click(l);
            break;
        }
        for (int n = 1; n <= 17; ++n)
            if (w == Option[static_cast<size_t>(n)]) {
                Option_MouseDown(n, button);
                return false;
            }
        Control_MouseDown(w, button);
        break;
    }
    case QEvent::MouseButtonRelease:
        // The reminder comes after the click has chosen the port: a box
        // shown from inside the release would swallow it.
        for (size_t k = 0; k < Option24.size(); ++k)
            if (w == Option24[k])
                QTimer::singleShot(0, this, [this, k] { Option24_MouseUp(static_cast<int>(k)); });
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (w == UpCWS)
            UpCWS_MouseMove();
        else if (w == UpCWS1)
            UpCWS1_MouseMove();
        break;
    default:
        break;
    }
    return false;
}
