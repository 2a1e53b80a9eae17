// The decoder's configuration window: its controls on four tabs, its command
// buttons and keys, the help texts and the time helper.
#include "decoder/RigSpeedF.h"

#include "decoder/Kestrion.h"
#include "decoder/SoundMeter.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimeZone>
#include <QVBoxLayout>

namespace quenodel {

namespace {

// The accessible name is trimmed because a caption may end in a blank, as "CW Skimmer " does; the
// visible text keeps it.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption.trimmed());
    return b;
}

// Fills in the entries only. Where a box needs a starting text, the caller sets it afterwards.
ui::ComboBox* listBox(const QString& name, const QString& caption, const QStringList& items, QWidget* parent)
{
    auto* c = new ui::ComboBox(parent);
    c->setObjectName(name);
    c->setAccessibleName(caption);
    for (const QString& item : items)
        c->AddItem(item);
    return c;
}

// The text goes in through the constructor, before a caller can connect textChanged, so the
// starting value runs no change rule.
QLineEdit* textBox(const QString& name, const QString& caption, const QString& text, QWidget* parent)
{
    auto* t = new QLineEdit(text, parent);
    t->setObjectName(name);
    t->setAccessibleName(caption);
    return t;
}

ui::CheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent)
{
    auto* c = new ui::CheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

// Word wrap lets the long explanations follow the width of the page; without it a label would ask
// for the width of its whole line.
QLabel* textLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// Several frames have an empty caption, so the accessible name is passed separately and gives a
// screen reader something to say.
QGroupBox* frame(const QString& caption, const QString& accessible, QWidget* parent)
{
    auto* g = new QGroupBox(caption, parent);
    g->setAccessibleName(accessible);
    return g;
}

} // namespace

// The button belongs to no group yet. Qt makes radio buttons with the same parent exclude each
// other until they are put into a QButtonGroup, so a caller that forgets the group ties its
// buttons to other ungrouped ones on the same parent.
QRadioButton* RigSpeedF::option(const QString& name, const QString& caption, QWidget* parent)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    r->setAccessibleName(caption.trimmed());
    return r;
}

// Builds the four pages and then the parts that need them all in place. The order of the tabs is
// fixed by SSTab1_Click, which knows them by index: 0 is the port page and 3 the Winkey page. A
// page inserted between them means changing the numbers there.
RigSpeedF::RigSpeedF()
{
    setObjectName(QStringLiteral("RigSpeedF"));
    setCaption(QStringLiteral("Configuration"));
    // The small dialog font the window's size was made for.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setAccessibleName(QStringLiteral("Configuration tabs"));
    // Each page scrolls when the window is smaller than its controls.
    auto page = [](QWidget* content) {
        // Nothing here needs a parent: the scroll area takes over the content, and addTab takes
        // over the scroll area.
        auto* scroll = new QScrollArea;
        scroll->setWidget(content);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // Keeps the Tab key moving from control to control, without a stop on the scroll area
        // itself.
        scroll->setFocusPolicy(Qt::NoFocus);
        return scroll;
    };
    SSTab1->addTab(page(buildPortTab()), QStringLiteral("&Com Port Assignment"));
    SSTab1->addTab(page(buildModeTab()), QStringLiteral("Mode"));
    SSTab1->addTab(page(buildSpeedTab()), QStringLiteral("Adjust CW Speed"));
    SSTab1->addTab(page(buildWinkeyTab()), QStringLiteral("Winkey 2"));
    layout->addWidget(SSTab1);
    // Connected after the pages are added, because adding the first tab already makes it current
    // and raises this signal. Connected earlier, the handler would walk the focus through a window
    // still being built. It also means that the first page gets no walk from being created.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });

    // The window sees Esc and F2 before its controls do.
    for (const auto& [key, code] : {std::pair{Qt::Key_Escape, 27}, std::pair{Qt::Key_F2, 113}}) {
        // Qt's own key values differ from the codes Form_KeyDown compares with, so each shortcut
        // carries its code along: Esc passes 27 and F2 passes 113.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        // The form code = code is needed because a structured binding cannot be captured by its
        // plain name before C++20.
        connect(shortcut, &QShortcut::activated, this, [this, code = code] { Form_KeyDown(code); });
    }
    // Has to come after the addTab calls: until then the pages have no parent, and findChildren on
    // the window would not reach their frames.
    for (QGroupBox* g : findChildren<QGroupBox*>())
        if (QLayout* l = g->layout()) {
            l->setContentsMargins(4, 2, 4, 2);
            l->setSpacing(2);
        }
    setTabInReadingOrder(true);
}

// The boxes are child widgets, which the base class deletes after this part of the object has
// ended. With the filter removed first, no event of theirs is sent to this window in between.
RigSpeedF::~RigSpeedF()
{
    for (ui::ComboBox* box : ComPort)
        if (box)
            box->removeEventFilter(this);
}

// Returns a page without a parent, which the constructor puts into a scroll area. The speed, rig,
// beverage and Winkey buttons share the array Option, each at the index that is also in its object
// name, so Option[7] is Com1 of the rig group and not the seventh button on the screen. A number
// must therefore not be given out twice across these groups.
QWidget* RigSpeedF::buildPortTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);

    auto* rows = frame(QString(), QStringLiteral("Com port devices"), tab);
    auto* rowsLayout = new QFormLayout(rows);
    // Captions count from 1 and object names from 0: the box labelled Com1 is ComPort0 at element
    // 0.
    for (size_t i = 0; i < ComPort.size(); ++i) {
        const QString caption = QStringLiteral("Com%1").arg(i + 1);
        ComPort[i] = listBox(QStringLiteral("ComPort%1").arg(i), caption, {}, rows);
        // Together with the size policy set next, this sizes the box for ten characters instead of
        // its longest entry, so a long device name does not widen the page.
        ComPort[i]->setMinimumContentsLength(10);
        ComPort[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The filter reports when a box gets the focus; the destructor takes it off again.
        ComPort[i]->installEventFilter(this);
        const int index = static_cast<int>(i);
        // Qt raises activated when the user picks an entry, also when it is the one already shown,
        // and not when code changes the current index.
        connect(ComPort[i], qOverload<int>(&QComboBox::activated), this, [this, index] { ComPort_Click(index); });
        if (i < 8) {
            rowsLayout->addRow(caption, ComPort[i]);
        } else {
            // Boxes past the eighth are created and connected like the others but get no row. The
            // focus code below likewise stops at eight, so the three places have to change
            // together.
            ComPort[i]->hide();
        }
    }
    grid->addWidget(rows, 0, 0, 3, 1);

    auto* speeds = frame(QString(), QStringLiteral("Port speed"), tab);
    auto* speedLayout = new QGridLayout(speeds);
    speedGroup_ = new QButtonGroup(this);
    // The first number is the index in Option, the end of the object name and the argument of
    // Speed_Click. It goes from 6 to 19 because 7 to 17 are taken by the rig and beverage buttons.
    const std::pair<int, const char*> speedOptions[] = {{1, "1200"},  {2, "2400"},  {3, "4800"},
                                                        {4, "9600"},  {5, "14400"}, {6, "19200"},
                                                        {19, "38400"}, {20, "56000"}, {21, "57600"}};
    int at = 0;
    for (const auto& [n, caption] : speedOptions) {
        QRadioButton* r = option(QStringLiteral("Option%1").arg(n), QString::fromLatin1(caption), speeds);
        Option[static_cast<size_t>(n)] = r;
        speedGroup_->addButton(r);
        // Three buttons to a row: the fifth, with at = 4, lands in row 1, column 1.
        speedLayout->addWidget(r, at / 3, at % 3);
        ++at;
        // In an exclusive group one choice raises toggled twice, for the button that goes off and
        // for the one that comes on. Without the test the rule would also run for the speed just
        // left.
        connect(r, &QRadioButton::toggled, this, [this, n = n](bool on) {
            if (on)
                Speed_Click(n);
        });
    }
    // Design values: chosen before any rule listens.
    {
        // The button's toggled signal is already connected, so without the blocker this check
        // would call Speed_Click(1) in the middle of the construction. The block ends with the
        // braces.
        const QSignalBlocker quiet(Option[1]);
        Option[1]->setChecked(true);
    }
    StartBit = listBox(QStringLiteral("StartBit"), QStringLiteral("Start Bits"), {QStringLiteral("1"), QStringLiteral("2")}, speeds);
    StopBits = listBox(QStringLiteral("StopBits"), QStringLiteral("Stop Bits"), {QStringLiteral("1"), QStringLiteral("2")}, speeds);
    connect(StartBit, qOverload<int>(&QComboBox::activated), this, [this] { StartBit_Click(); });
    connect(StopBits, qOverload<int>(&QComboBox::activated), this, [this] { StopBits_Click(); });
    StartBit->setText(QStringLiteral("1"));
    StopBits->setText(QStringLiteral("1"));
    auto* bits = new QHBoxLayout;
    bits->addWidget(new QLabel(QStringLiteral("Start Bits"), speeds));
    bits->addWidget(StartBit);
    bits->addWidget(new QLabel(QStringLiteral("Stop Bits"), speeds));
    bits->addWidget(StopBits);
    // The nine speed buttons fill rows 0 to 2, so the bit boxes go into row 3 across all three
    // columns.
    speedLayout->addLayout(bits, 3, 0, 1, 3);
    grid->addWidget(speeds, 0, 1);

    auto* rig = frame(QStringLiteral("Select Rig"), QStringLiteral("Select Rig"), tab);
    auto* rigLayout = new QGridLayout(rig);
    rigGroup_ = new QButtonGroup(this);
    // Listed in screen order, which is not number order: Com5 is 12, because 11 belongs to None at
    // the end. The number is what RigPort_Click receives.
    const std::pair<int, const char*> rigOptions[] = {{7, "Com1"},  {8, "Com2"},  {9, "Com3"},
                                                      {10, "Com4"}, {12, "Com5"}, {13, "Com6"},
                                                      {14, "Com7"}, {15, "Com8"}, {11, "None"}};
    at = 0;
    for (const auto& [n, caption] : rigOptions) {
        QRadioButton* r = option(QStringLiteral("Option%1").arg(n), QString::fromLatin1(caption), rig);
        Option[static_cast<size_t>(n)] = r;
        rigGroup_->addButton(r);
        rigLayout->addWidget(r, at / 4, at % 4);
        ++at;
        connect(r, &QRadioButton::toggled, this, [this, n = n](bool on) {
            if (on)
                RigPort_Click(n);
        });
    }
    // Hidden but still in the group, so code can check it to clear the other eight; an exclusive
    // group does not let its checked button simply be switched off.
    Option[11]->hide();
    grid->addWidget(rig, 1, 1);

    auto* keyer = frame(QStringLiteral("Keyer Port"), QStringLiteral("Keyer Port"), tab);
    auto* keyerLayout = new QGridLayout(keyer);
    keyerGroup_ = new QButtonGroup(this);
    // The position in this list is the index passed to Option40_Click: 0 is Com 1, 3 is Lpt 1, 5
    // is None, and Com 4 follows only at 7. Moving a caption changes what its index means.
    const char* keyerCaptions[] = {"Com 1", "Com 2", "Com 3", "Lpt 1", "Lpt 2", "None",
                                   "Use Rig Port", "Com 4", "Com 5", "Com 6", "Com 7", "Com 8"};
    for (int i = 0; i < 12; ++i) {
        QRadioButton* r = option(QStringLiteral("Option40_%1").arg(i), QString::fromLatin1(keyerCaptions[i]), keyer);
        Option40[static_cast<size_t>(i)] = r;
        keyerGroup_->addButton(r);
        keyerLayout->addWidget(r, i / 4, i % 4);
        connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option40_Click(i);
        });
    }
    // The button keeps index 6 although it is hidden, so Com 4 to Com 8 stay at 7 to 11. Its cell
    // in row 1, column 2 is left blank.
    Option40[6]->hide();
    XPser = checkBox(QStringLiteral("XPser"), QStringLiteral("Invert Sig"), keyer);
    keyerLayout->addWidget(XPser, 3, 0, 1, 2);
    grid->addWidget(keyer, 2, 1);

    auto* side = new QHBoxLayout;
    auto* winkey = frame(QStringLiteral("Winkey"), QStringLiteral("Winkey"), tab);
    auto* winkeyLayout = new QHBoxLayout(winkey);
    winkeyGroup_ = new QButtonGroup(this);
    Option[22] = option(QStringLiteral("Option22"), QStringLiteral("KEY1"), winkey);
    Option[23] = option(QStringLiteral("Option23"), QStringLiteral("KEY2"), winkey);
    // Neither key is checked here, so the group has no choice until the operator or other code
    // makes one. Code that reads the two buttons has to allow for both being off.
    for (int n : {22, 23}) {
        winkeyGroup_->addButton(Option[static_cast<size_t>(n)]);
        winkeyLayout->addWidget(Option[static_cast<size_t>(n)]);
    }
    connect(Option[22], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option22_Click();
    });
    connect(Option[23], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option23_Click();
    });
    grid->addWidget(winkey, 3, 0);

    auto* paddle = frame(QString(), QStringLiteral("Parallel port Paddle input Port"), tab);
    auto* paddleLayout = new QGridLayout(paddle);
    paddleLayout->addWidget(new QLabel(QStringLiteral("Parallel port Paddle input Port"), paddle), 0, 0, 1, 3);
    paddleGroup_ = new QButtonGroup(this);
    const char* paddleCaptions[] = {"None", "Lpt1", "Lpt2"};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* r = option(QStringLiteral("Option18_%1").arg(i), QString::fromLatin1(paddleCaptions[i]), paddle);
        Option18[static_cast<size_t>(i)] = r;
        paddleGroup_->addButton(r);
        paddleLayout->addWidget(r, 1, i);
        connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option18_Click(i);
        });
    }
    {
        // Element 2 is Lpt2, the starting choice. As with the port speed, the blocker keeps the
        // click rule from running while the page is being built.
        const QSignalBlocker quiet(Option18[2]);
        Option18[2]->setChecked(true);
    }
    side->addWidget(paddle);

    auto* beverage = frame(QString(), QStringLiteral("Antenna Beverage Port"), tab);
    auto* beverageLayout = new QGridLayout(beverage);
    beverageLayout->addWidget(new QLabel(QStringLiteral("Antenna Beverage Port"), beverage), 0, 0, 1, 2);
    beverageGroup_ = new QButtonGroup(this);
    Option[16] = option(QStringLiteral("Option16"), QStringLiteral("LPT1"), beverage);
    Option[17] = option(QStringLiteral("Option17"), QStringLiteral("LPT2"), beverage);
    for (int n : {16, 17}) {
        beverageGroup_->addButton(Option[static_cast<size_t>(n)]);
        // Turns option numbers 16 and 17 into columns 0 and 1.
        beverageLayout->addWidget(Option[static_cast<size_t>(n)], 1, n - 16);
    }
    connect(Option[16], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option16_Click();
    });
    connect(Option[17], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option17_Click();
    });
    side->addWidget(beverage);

    // The CW Skimmer ports are kept and never shown.
    auto* skimmerGroup = new QButtonGroup(this);
    // Elements 0 to 9 stand for Com 9 to Com 18 through i + 9, and element 10 is None, the one
    // Form_Activate checks.
    for (int i = 0; i < 11; ++i) {
        QRadioButton* r = option(QStringLiteral("Option24_%1").arg(i),
                                 i < 10 ? QStringLiteral("Com %1").arg(i + 9) : QStringLiteral("None"), tab);
        // These buttons are in no layout. If shown, they would lie on top of each other in the
        // corner of the page.
        r->hide();
        Option24[static_cast<size_t>(i)] = r;
        skimmerGroup->addButton(r);
    }
    grid->addLayout(side, 3, 1);

    Label3 = textLabel(QStringLiteral("Label3"),
                       QStringLiteral("Select Rig, Antenna or Packett and then set speed, start, and stop bits"), tab);
    grid->addWidget(Label3, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Save"), tab);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Close"), tab);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Quick Help"), tab);
    Command7 = button(QStringLiteral("Command7"), QStringLiteral("CW Skimmer "), tab);
    // Connected below like the other buttons, but hidden and left out of the button row, so the
    // page does not offer its help text.
    Command7->hide();
    for (QPushButton* b : {Command1, Command3, Command2})
        buttons->addWidget(b);
    grid->addLayout(buttons, 5, 0, 1, 2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    setCancelButton(Command3);
    return tab;
}

// Builds the page with the mode buttons, the two check boxes with their explanations, and a save
// button of its own. That button ends in Command14_Click, which saves in another way than the
// other pages' buttons.
QWidget* RigSpeedF::buildModeTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* mode = frame(QStringLiteral("Mode"), QStringLiteral("Mode"), tab);
    auto* modeLayout = new QHBoxLayout(mode);
    // A local pointer is enough: the window owns the group as its parent, and the buttons are kept
    // in Option41.
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"CW/Synth", "Phone", "RTTY"};
    // The index goes to Option41_Click, so the order of the captions counts: 0 is CW/Synth, 1
    // Phone and 2 RTTY. None is checked at the start.
    for (int i = 0; i < 3; ++i) {
        QRadioButton* r = option(QStringLiteral("Option41_%1").arg(i), QString::fromLatin1(captions[i]), mode);
        Option41[static_cast<size_t>(i)] = r;
        group->addButton(r);
        modeLayout->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option41_Click(i);
        });
    }
    layout->addWidget(mode);
    Label14 = textLabel(QStringLiteral("Label14"),
                        QStringLiteral("These values are saved with the contest setup. So this screen is here for "
                                       "convience. You can set the values here and they will be duplicated to the "
                                       "\"Contest Setup Screen\" and then saved with the contest setup. "),
                        tab);
    layout->addWidget(Label14);
    USEQRZ = checkBox(QStringLiteral("USEQRZ"), QStringLiteral("Use QRZ DB"), tab);
    connect(USEQRZ, &ui::CheckBox::Click, this, [this] { USEQRZ_Click(); });
    layout->addWidget(USEQRZ);
    Label16 = textLabel(QStringLiteral("Label16"),
                        QStringLiteral("If you click this box QVK will do a lookup in the QRZ database and fill in "
                                       "the address information of the contact. "),
                        tab);
    layout->addWidget(Label16);
    // Unlike the box above, this one has no click rule connected here; its value is simply there
    // to be read.
    UseP = checkBox(QStringLiteral("UseP"), QStringLiteral("Use Phonetics with Synth "), tab);
    layout->addWidget(UseP);
    Label17 = textLabel(QStringLiteral("Label17"),
                        QStringLiteral("If you click this box QVK will use phonetics. I.E. If the call is W1AW QVK "
                                       "would voice Whiskey One Alpha Whiskey when sending a response"),
                        tab);
    layout->addWidget(Label17);
    Command14 = button(QStringLiteral("Command14"), QStringLiteral("Save Setup"), tab);
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    layout->addWidget(Command14);
    layout->addStretch();
    return tab;
}

// Builds the page with the two speed adjustments. Their boxes start empty, and the change rules
// are connected only once both exist, so a rule may use either box.
QWidget* RigSpeedF::buildSpeedTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* form = new QFormLayout;
    Speed_Adj = textBox(QStringLiteral("Speed_Adj"), QStringLiteral("CW Keyer Speed Adjust:"), QString(), tab);
    Paddle_Adj = textBox(QStringLiteral("Paddle_Adj"), QStringLiteral("CW Paddle Speed Adjust:"), QString(), tab);
    form->addRow(QStringLiteral("CW Keyer Speed Adjust:"), Speed_Adj);
    form->addRow(QStringLiteral("CW Paddle Speed Adjust:"), Paddle_Adj);
    layout->addLayout(form);
    // textChanged comes for typing and for a text set by code alike, so filling these boxes from
    // the program runs the change rules as well.
    connect(Speed_Adj, &QLineEdit::textChanged, this, [this] { Speed_Adj_Change(); });
    connect(Paddle_Adj, &QLineEdit::textChanged, this, [this] { Paddle_Adj_Change(); });
    Label15 = textLabel(
        QStringLiteral("Label15"),
        QStringLiteral("These values were calculated the first time you started the system. If you want to adjust "
                       "the speed simply change the number. A smaller number will increase the speed and a larger "
                       "number will slow the speed. These values are also duplicated on the \"CW Practice\" screen "
                       "and will be saved when QVK is terminated."),
        tab);
    layout->addWidget(Label15);
    ADJCW = checkBox(QStringLiteral("ADJCW"), QStringLiteral("Adjust CW for XP (Only 16 Bit version of QVK)"), tab);
    connect(ADJCW, &ui::CheckBox::Click, this, [this] { ADJCW_Click(); });
    // A layout gives a hidden widget no room, so this box and Label18 can be added below without
    // leaving a gap on the page.
    ADJCW->hide();
    Label18 = textLabel(
        QStringLiteral("Label18"),
        QStringLiteral("This may be needed on some XP's and only if you notice a lag when you first start using the "
                       "paddel. If this checkbox is checked the system will send a space before each CW group and "
                       "will tell the system to send a space when you touch the space bar. This will only occur when "
                       "you are in the RUN or S and P mode. You should hit the space bar before you use the paddle. "
                       "Also don't forget to set NTVDM to a low priority in the task manager.  See the help file for "
                       "more details."),
        tab);
    Label18->hide();
    layout->addWidget(ADJCW);
    layout->addWidget(Label18);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Save"), tab);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    layout->addWidget(Command4);
    layout->addStretch();
    return tab;
}

// Builds the Winkey page. Some of its controls are never placed in a layout and serve only as
// holders of a value; the others are rows of the form or boxes below it.
QWidget* RigSpeedF::buildWinkeyTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* form = new QFormLayout;
    // The caption given here is the visible one; the same words were given to the control as its
    // accessible name. The two are separate strings and have to be changed together.
    auto row = [form](const QString& caption, QWidget* w) { form->addRow(caption, w); };
    KEYMODEx = listBox(QStringLiteral("KEYMODEx"), QStringLiteral("Keying Mode"),
                       {QStringLiteral("Iambic A"), QStringLiteral("Iambic B"), QStringLiteral("Ultimatic"),
                        QStringLiteral("Semi-Automatic")},
                       tab);
    KEYMODEx->setText(QStringLiteral("Iambic A"));
    SideToneF = listBox(QStringLiteral("SideToneF"), QStringLiteral("Side Tone Frequency"),
                        {QStringLiteral("4000"), QStringLiteral("2000"), QStringLiteral("1333"), QStringLiteral("1000"),
                         QStringLiteral("800"), QStringLiteral("666"), QStringLiteral("571"), QStringLiteral("500"),
                         QStringLiteral("444"), QStringLiteral("400")},
                        tab);
    SideToneF->setText(QStringLiteral("469"));
    HangTimex = listBox(QStringLiteral("HangTimex"), QStringLiteral("Hang Time"),
                        {QStringLiteral("1.00"), QStringLiteral("1.33"), QStringLiteral("1.66"), QStringLiteral("2.00")},
                        tab);
    HangTimex->setText(QStringLiteral("1.00"));
    PIN5x = listBox(QStringLiteral("PIN5x"), QStringLiteral("Pin 5 Function"),
                    {QStringLiteral("PTT"), QStringLiteral("Side Tone")}, tab);
    PIN5x->setText(QStringLiteral("None"));
    KeyingCompx = textBox(QStringLiteral("KeyingCompx"), QStringLiteral("Keying Compensation (0-250) in msec"),
                          QStringLiteral("0"), tab);
    PTTLead = textBox(QStringLiteral("PTTLead"), QStringLiteral("PTT Lead Time (0x250)  x 10 msec"), QStringLiteral("0"), tab);
    PTTtail = textBox(QStringLiteral("PTTtail"), QStringLiteral("PTT Tail Time (0x250)  x 10 msec"), QStringLiteral("0"), tab);
    row(QStringLiteral("Keying Mode"), KEYMODEx);
    row(QStringLiteral("Side Tone Frequency"), SideToneF);
    row(QStringLiteral("Hang Time"), HangTimex);
    row(QStringLiteral("Pin 5 Function"), PIN5x);
    row(QStringLiteral("Keying Compensation (0-250) in msec"), KeyingCompx);
    row(QStringLiteral("PTT Lead Time (0x250)  x 10 msec"), PTTLead);
    row(QStringLiteral("PTT Tail Time (0x250)  x 10 msec"), PTTtail);
    layout->addLayout(form);
    // Carried from the file through the window back into the file.
    LeadTimex = textBox(QStringLiteral("LeadTimex"), QStringLiteral("Lead time"), QStringLiteral("0"), tab);
    TailTimex = textBox(QStringLiteral("TailTimex"), QStringLiteral("Tail time"), QStringLiteral("0"), tab);
    FirstCharz = textBox(QStringLiteral("FirstCharz"), QStringLiteral("First character"), QStringLiteral("0"), tab);
    SecOutput = checkBox(QStringLiteral("SecOutput"), QStringLiteral("Use 2nd output"), tab);
    TwoLeads = checkBox(QStringLiteral("TwoLeads"), QStringLiteral("Pot is wired with two leads"), tab);
    // The list mixes line edits and check boxes, so its element type has to be written out as
    // QWidget*. The controls are in no layout, and hiding them keeps them from being drawn in the
    // corner of the page.
    for (QWidget* w : std::initializer_list<QWidget*>{LeadTimex, TailTimex, FirstCharz, SecOutput, TwoLeads})
        w->hide();
    Sidetone2x = checkBox(QStringLiteral("Sidetone2x"), QStringLiteral("Sidetone"), tab);
    PaddleOnly = checkBox(QStringLiteral("PaddleOnly"), QStringLiteral("Paddle only sidetone"), tab);
    RevPaddlex = checkBox(QStringLiteral("RevPaddlex"), QStringLiteral("Reverse Paddle"), tab);
    IgnoreSpeedPot = checkBox(QStringLiteral("IgnoreSpeedPot"), QStringLiteral("Ignore Winkey Speed Pot"), tab);
    for (ui::CheckBox* box : {Sidetone2x, PaddleOnly}) {
        // Lives for one pass of the loop, so each box is silent while it gets its starting value
        // and signals again right after.
        const QSignalBlocker quiet(box);
        box->setValue(1);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Sidetone2x, PaddleOnly, RevPaddlex, IgnoreSpeedPot})
        layout->addWidget(w);
    auto* buttons = new QHBoxLayout;
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("Save"), tab);
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("Save and Initialize Winkey"), tab);
    buttons->addWidget(Command5);
    buttons->addWidget(Command6);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    return tab;
}

// Takes a null pointer and does nothing with it. On a button that is already checked nothing
// happens either, because toggled comes only with a change; on another one, the rule connected to
// it runs.
void RigSpeedF::choose(QRadioButton* option)
{
    if (option)
        option->setChecked(true);
}

// Element 10 is None. Its group is exclusive, so a Com port checked there before is cleared each
// time this runs.
void RigSpeedF::Form_Activate()
{
    choose(Option24[10]);
}

// Takes the same way out as the Close button and leaves DiscardOnClose as it stands, unlike the
// save commands, which clear it first. Codes other than Esc and F2 do nothing.
void RigSpeedF::Form_KeyDown(int keyCode)
{
    if (keyCode == 27 || keyCode == 113)
        UnloadMe();
}

// The callers here make this their last step, so they touch no member after the window has been
// told to go. New callers should keep to that.
void RigSpeedF::UnloadMe() { ui::unload(this); }

QDateTime RigSpeedF::NowPlusTZBias() const
{
    // The standard bias only: summer time is not taken off.
    const QDateTime now = ui::clock().now();
    // Seconds east of UTC, so it is negative west of Greenwich. In a zone five hours behind UTC it
    // is -18000, in summer as in winter.
    const int standardOffset = QTimeZone::systemTimeZone().standardTimeOffset(now);
    // With -18000 this adds five hours: a clock at 12:00 gives 17:00. Only the reading moves; the
    // result keeps the time zone setting of now and is not marked as UTC.
    return now.addSecs(-standardOffset);
}

// Asks only for unload mode 0, the value closeEvent passes, and only while the rig port is Com1.
// The question is whether the operator wants to change the port, so Yes is the answer that stops
// the close and No lets it go on.
void RigSpeedF::Form_QueryUnload(int& cancel, int unloadMode)
{
    if (unloadMode != 0 || !Option[7]->isChecked())
        return;
    if (ui::msgBox(QStringLiteral("Are you sure COM1 is the default com port. The default port should match your rig "
                                  "port. Do you want to change it?"),
                   ui::vbYesNo) == ui::vbYes)
        cancel = 1;
}

void RigSpeedF::closeEvent(QCloseEvent* event)
{
    // While the window is already unloading the question is skipped; Command1_Click, for one, has
    // put the same question itself before it unloads.
    if (!isUnloading()) {
        int cancel = 0;
        Form_QueryUnload(cancel, 0);
        if (cancel != 0) {
            // The window stays open, and the return keeps the base class from handling a close
            // that does not take place.
            event->ignore();
            return;
        }
    }
    ui::Form::closeEvent(event);
}

// Runs the focus rule when one of the first eight port boxes gets the focus by mouse or keyboard.
// While walkFocus is moving the focus it holds back, because that method calls the rule itself and
// the box would get it twice. The event is not used up here: the base class decides what is
// returned.
bool RigSpeedF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && !walking_)
        for (size_t i = 0; i < 8; ++i)
            if (watched == ComPort[i])
                ComPort_GotFocus(static_cast<int>(i));
    return ui::Form::eventFilter(watched, event);
}

// Moves the focus through the controls in the given order and leaves it on the last one. For each
// of the first eight port boxes on the way, ComPort_GotFocus runs once. The pointers must not be
// null, since setFocus is called on them without a test.
void RigSpeedF::walkFocus(const std::vector<QWidget*>& controls)
{
    // A focus rule can run other code, even code that ends with this window deleted. The QPointer
    // then turns null, and the test at the head of the loop ends the walk before the next control
    // is taken.
    QPointer<RigSpeedF> self(this);
    for (QWidget* w : controls) {
        if (!self)
            return;
        // Raised just for the setFocus call, in which an active window delivers its focus event at
        // once. Left raised, it would silence eventFilter for the operator's own moves.
        walking_ = true;
        w->setFocus();
        walking_ = false;
        // The focus rules run as the focus reaches each box, also while the
        // window system holds the focus elsewhere.
        for (size_t i = 0; i < 8; ++i)
            if (w == ComPort[i])
                ComPort_GotFocus(static_cast<int>(i));
    }
}

// Runs when the current page changes, not when the page already in front is clicked again. Page 0
// visits the eight visible port boxes and the two bit boxes and ends on the Quick Help button.
// Page 3 visits three lists and returns to the first, so the operator starts at the keying mode.
// The other two pages leave the focus where it is.
void RigSpeedF::SSTab1_Click(int tab)
{
    if (tab == 0) {
        // Begins with elements 0 to 7; the boxes after them are hidden.
        std::vector<QWidget*> walk(ComPort.begin(), ComPort.begin() + 8);
        walk.insert(walk.end(), {StartBit, StopBits, Command2});
        walkFocus(walk);
    } else if (tab == 3) {
        walkFocus({KEYMODEx, SideToneF, HangTimex, KEYMODEx});
    }
}

// The common end of the save commands. It writes nothing itself: it clears the flag and unloads.
// The flag has to be cleared first, so that code run by the unload already finds it false.
void RigSpeedF::closeBySave()
{
    DiscardOnClose = false;
    UnloadMe();
}

// Puts the same question as Form_QueryUnload, but before anything has changed. On Yes it returns
// with DiscardOnClose untouched, so the window stays as it was and a later plain close is not
// taken for a save. With another rig port chosen, the first condition fails and no message
// appears.
void RigSpeedF::Command1_Click()
{
    if (Option[7]->isChecked() &&
        ui::msgBox(QStringLiteral("Are you sure COM1 is the default com port. The default port should match your rig "
                                  "port. Do you want to change it?"),
                   ui::vbYesNo) == ui::vbYes)
        return;
    closeBySave();
}

void RigSpeedF::Command2_Click() { ui::msgBox(quickHelp()); }

void RigSpeedF::Command3_Click() { UnloadMe(); }

// Neither this command nor Command5_Click asks about COM1, although both end in the same
// closeBySave as Command1_Click.
void RigSpeedF::Command4_Click() { closeBySave(); }

void RigSpeedF::Command5_Click() { closeBySave(); }

void RigSpeedF::Command6_Click()
{
    // Set before closeBySave, since that call unloads the window and a flag set after it would
    // come too late for code run by the unload.
    InitWinKeyOnSave = true;
    closeBySave();
}

void RigSpeedF::Command7_Click() { ui::msgBox(skimmerHelp()); }

// Does not use closeBySave, because SaveSet has to run between clearing the flag and the unload,
// while the window and its controls still exist.
void RigSpeedF::Command14_Click()
{
    DiscardOnClose = false;
    ui::form<Kestrion>()->SaveSet(QString());
    UnloadMe();
}

QString RigSpeedF::quickHelp()
{
    // The parts are decoded as Latin-1 below, so a new line of help must keep to characters of
    // that set.
    static const char* parts[] = {
        "You can determine what device is assigned to what com port by: ",
        "Clicking on the drop down list associated with the com port, ",
        "selecting the device that is on the port, for example 'rig name', ",
        "antenna, or packet and then setting the speed, start, and stop bits.",
        "To change the keyer port simply click on the device",
        "that has been selected in the drop down, ",
        "then click on the keyer port that you want to associate with that rig.",
        "To change the speed simply click on the device",
        "that has been selected in the drop down, ",
        "then change the speed or start and stop bits.",
        "You can also change the parallel port that is used by ",
        "the antenna control by selecting LPT1 or LPT2 on the right.",
        "If you are using the parallel port instead of a comm port for paddle input then ",
        "select LPT1 or LPT2. Finally click on the comm port in the Select Rig column.",
    };
    QString text;
    // The separator goes in front of each part but the first, so fourteen parts get thirteen
    // separators and the text does not end with one.
    for (size_t i = 0; i < std::size(parts); ++i) {
        if (i > 0)
            text += QStringLiteral("\n\r");
        text += QString::fromLatin1(parts[i]);
    }
    return text;
}

QString RigSpeedF::skimmerHelp()
{
    return QStringLiteral(
        "To set up cw skimmer you first must install some virtual serial port emulator such as com0com (free on the "
        "internet). Once you have a pair of virtual ports defined you can continue. In QVK simply select the port in "
        "the above list. In CW Skimmer select the other virtual port and a rig type of PowerSDR. NOTE: To connect to "
        "CW Skimmer through TELNET use address 127.0.0.1:7300. See the CW Skimmer doumentation that describes "
        "setting up CW Skimmer as a Telnet Server.");
}

} // namespace quenodel
