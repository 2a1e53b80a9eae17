/*
 * Runs the two terminal windows that exchange text with a DX cluster over telnet, the window's own
 * serial port or the rig's port. Received text meets in DisplayRCV, which cuts it into lines for
 * CheckDXSpot, where spots are stored and open band windows redrawn, and then shows it through
 * showChunk. Events run while lines are parsed, so busy keeps DisplayRCV from nesting and
 * pendingTelnet holds what arrives meanwhile. The title of the Telnet menu doubles as the link
 * state, and loggedOut_ tells a wanted close from a drop that must be retried. ClusterTerminal
 * holds the common code; CommForm and commformxx supply keys, file names and dialogs.
 */
#include "cluster/CommForm.h"

#include "cluster/BandWindows.h"
#include "cluster/ClusterState.h"
#include "cluster/PortSettings.h"
#include "cluster/SETCOLOR.h"
#include "cluster/SpotStore.h"
#include "cluster/SpotWindows.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "platform/comms/Callbook.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/comms/Socket.h"
#include "rig/window/RIGform.h"
#include "speech/SpeechState.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Object names for the host entries of the Telnet menu. Entry 0 is a filler, so that the same
// index from 1 to 20 serves this table and Host.
const char* const HostNames[21] = {"",         "one",     "two",      "three",      "four",     "five",    "six",
                                   "seven",    "eight",   "nine",     "ten",        "eleven",   "twelve",  "thirteen",
                                   "fourteen", "fifteenx", "sixteen", "seventeenx", "eighteen", "nineteen", "twenty"};

// One row per button under the send box: the label, and the text that a click puts in the send
// box.
struct CommandButton
{
    const char* caption;
    const char* text; // nullptr: the own call; "" : CLEAR
};
// The position is the button number, and Command_Click tests some numbers directly: 8 clears the
// received text and 10 gets OwnFirstName added. Rows can't be moved without changing those tests.
// Row 0 is a filler, since the buttons run from 1 to 11.
const CommandButton Buttons[12] = {{"", ""},
                                   {"BYE", "BYE"},
                                   {"SH/DX", "SH/DX"},
                                   {"WWV", "SH/WWV"},
                                   {"SH/F", "SH/F"},
                                   {"ACC", "ACC/ANN ALL"},
                                   {"NO VHF", "SET DX FILTER FREQ < 3000"},
                                   {"VHF", "SET DX FILTER FREQ > 3000"},
                                   {"CLEAR", ""},
                                   {"YOU", nullptr},
                                   {"NAME", "SET/NAME "},
                                   {"MUF", "SH/MUF W"}};

// Ties one entry of the Band Map menu to the band window it opens. The name becomes the action's
// object name, the caption is what the menu shows.
struct BandItemInfo
{
    const char* name;
    const char* caption;
    Band band;
    // Spoken when the window opens. A null means that the words differ between the two terminals
    // and come from traits.twelveMeterWords.
    const char* words;
};
// The order here is the order in the menu, and the position is the index handed to BandItem_Click.
const BandItemInfo BandItems[10] = {
    {"SixM", "6 Meters", Band::B6, "6 Meter Display ON"},
    {"TenMeters", "10 Meters", Band::B10, "10 Meter Display ON"},
    {"TM", "12 Meters", Band::B12, nullptr},
    {"fifteen", "15 Meters", Band::B15, "15 Meter Display On"},
    {"seventeen", "17 Meters", Band::B17, "17 Meter Display ON"},
    {"TwentyMeters", "20 Meters", Band::B20, "20 Meter Display ON"},
    {"Thirty", "30 Meters", Band::B30, "30 Meter Display ON"},
    {"FortyMeters", "40 Meters", Band::B40, "40 Meter Display ON"},
    {"EightyMeters", "80 Meters", Band::B80, "80 Meter Display ON"},
    {"OneSix", "160 Meters", Band::B160, "160 Meter Display ON"},
};

QString lineEnd() { return SendCROnly ? QStringLiteral("\r") : QStringLiteral("\r\n"); }

// The title of the Telnet menu is compared with these texts to find the link state: login means
// idle, connecting means Loginhost is waiting, and the logout prefix plus a host means a session
// was set up. Changing a title elsewhere changes what Loginhost, Telnetlogin_Click and
// Timer1_Timer do.
const QString LoginCaption = QStringLiteral("Telnet Login");
const QString ConnectingCaption = QStringLiteral("Connecting");
const QString LogoutPrefix = QStringLiteral("LOGOUT of ");

} // namespace

// ---------------------------------------------------------------- building

ClusterTerminal::ClusterTerminal(const TerminalTraits& t) : traits(t)
{
    setObjectName(t.formName);
    setCaption(t.caption);
    setAccessibleName(t.caption);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(pal);
    setAutoFillBackground(true);
    // The controls come first because buildMenus adds to the MenuBar that buildControls creates.
    buildControls();
    buildMenus();
    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    MSComm1 = new platform::CommPort(this);
    Winsock1 = new platform::Socket(this);
    // Timer1 gets its interval and is started in Form_Activate, so no tick looks at the link
    // before then.
    connect(Timer1, &ui::Timer::Tick, this, &ClusterTerminal::Timer1_Timer);
    connect(Winsock1, &platform::Socket::DataArrival, this, &ClusterTerminal::Winsock1_DataArrival);
    // A reported drop runs the same check as a tick, so it is handled at once. If a tick follows,
    // linkLost has already changed the menu title and the drop isn't announced twice.
    connect(Winsock1, &platform::Socket::ConnectionLost, this, &ClusterTerminal::Timer1_Timer);
    ReconnectTimer = new QTimer(this);
    ReconnectTimer->setSingleShot(true);
    connect(ReconnectTimer, &QTimer::timeout, this, [this] {
        // The state may have changed during the pause: the user may have logged in by hand or
        // logged out, and either one cancels the try.
        if (linked() || loggedOut_ || lastHost_.isEmpty())
            return;
        // Loginhost cuts the port off the string it is given, so it gets a copy and lastHost_
        // stays whole for the next try.
        QString host = lastHost_;
        // Set just for the length of the call. With it a failed connection schedules a further
        // try, while a failed login by hand does not.
        autoTry_ = true;
        Loginhost(host);
        autoTry_ = false;
    });
    connect(MSComm1, &platform::CommPort::received, this, &ClusterTerminal::MSComm1_OnComm);
    resize(ui::toPixels(7335), ui::toPixels(2500));
}

// The panes are children and are destroyed by the QWidget destructor, after this class's part is
// gone. Taking the filters off first keeps their last events from reaching a half-destroyed
// window.
ClusterTerminal::~ClusterTerminal()
{
    PacketRCV->removeEventFilter(this);
    PacketRCV->viewport()->removeEventFilter(this);
    Packetxmt->removeEventFilter(this);
}

void ClusterTerminal::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    MenuBar = new QMenuBar(this);
    outer->setMenuBar(MenuBar);
    // Positions are given in twips and turned into pixels here.
    auto at = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
    };
    QFont paneFont(QStringLiteral("Terminal"));
    paneFont.setPointSizeF(6);
    paneFont.setBold(true);
    paneFont.setStyleHint(QFont::TypeWriter);
    auto colours = [](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, Qt::white);
        w->setPalette(p);
    };
    PacketRCV = new QPlainTextEdit(this);
    PacketRCV->setObjectName(QStringLiteral("PacketRCV"));
    PacketRCV->setAccessibleName(QStringLiteral("Received"));
    PacketRCV->setReadOnly(true);
    PacketRCV->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PacketRCV->setFont(paneFont);
    colours(PacketRCV);
    at(PacketRCV, 0, 0, 7215, 975);
    Packetxmt = new QLineEdit(this);
    Packetxmt->setObjectName(QStringLiteral("Packetxmt"));
    Packetxmt->setAccessibleName(QStringLiteral("Send"));
    Packetxmt->setFont(paneFont);
    colours(Packetxmt);
    at(Packetxmt, 0, traits.number == 1 ? 1065 : 1080, 7215, 345);
    PacketRCV->installEventFilter(this);
    // Key presses arrive at the text widget itself but mouse presses arrive at its viewport, so
    // eventFilter has to watch both.
    PacketRCV->viewport()->installEventFilter(this);
    Packetxmt->installEventFilter(this);

    QFont small = font();
    small.setPointSize(7);
    for (int i = 1; i <= 11; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(Buttons[i].caption), this);
        b->setObjectName(QStringLiteral("Command%1").arg(i));
        b->setAccessibleName(b->text());
        b->setFont(small);
        // Buttons stand 600 twips apart: button 1 at 120, button 3 at 1320, button 11 at 6120.
        // Resize_Layout later changes the height on the form but keeps these left positions.
        at(b, 120 + (i - 1) * 600, 1800, 615, 255);
        connect(b, &QPushButton::clicked, this, [this, i] { Command_Click(i); });
        Command[static_cast<size_t>(i)] = b;
    }
    Front = new ui::CheckBox(QStringLiteral("F"), this);
    Front->setObjectName(QStringLiteral("Front"));
    Front->setAccessibleName(QStringLiteral("Stay on top"));
    at(Front, 6840, 1800, 375, 255);
    connect(Front, &ui::CheckBox::Click, this, &ClusterTerminal::Front_Click);

    // These controls are hidden holders for settings. Initial fills Cport, Cspeed and UseRig from
    // the settings file, and the port code reads them back from there.
    auto hidden = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        w->setAccessibleName(QString::fromLatin1(name));
        w->hide();
    };
    Cport = new QLineEdit(this);
    hidden(Cport, "Cport");
    Cspeed = new QLineEdit(this);
    hidden(Cspeed, "Cspeed");
    UseRig = new ui::CheckBox(this);
    hidden(UseRig, "UseRig");
    From_SpotLog = new ui::CheckBox(this);
    hidden(From_SpotLog, "From_SpotLog");
}

void ClusterTerminal::buildMenus()
{
    auto item = [this](QMenu* menu, const char* name, const QString& caption, void (ClusterTerminal::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    setup = MenuBar->addMenu(QStringLiteral("&Setup"));
    setup->setObjectName(QStringLiteral("setup"));
    speed = item(setup, "speed", QStringLiteral("&Port Settings and Host Name"), &ClusterTerminal::speed_Click);
    SpeakerON = item(setup, "SpeakerON", QStringLiteral("&Speaker"), &ClusterTerminal::SpeakerON_Click);
    SpeakerON->setCheckable(true);
    IgnoreClicks = item(setup, "IgnoreClicks", QStringLiteral("Ignore Clicks"), &ClusterTerminal::IgnoreClicks_Click);
    IgnoreClicks->setCheckable(true);

    Spot = MenuBar->addMenu(QStringLiteral("Spot"));
    Spot->setObjectName(QStringLiteral("Spot"));
    SpotEnabled = item(Spot, "SpotEnabled", QStringLiteral("Spot Enabled"), &ClusterTerminal::SpotEnabled_Click);
    SpotEnabled->setCheckable(true);
    // The tick isn't kept in the position file, so a new window starts with spot storing on.
    SpotEnabled->setChecked(true);
    ClearSpotFile = item(Spot, "ClearSpotFile", QStringLiteral("Clear Spot File"), &ClusterTerminal::ClearSpotFile_Click);
    CEA = item(Spot, "CEA", QStringLiteral("Clear Spot File Except Local Adds"), &ClusterTerminal::CEA_Click);
    SSS = item(Spot, "SSS", QStringLiteral("Clear Spots by Band"), &ClusterTerminal::SSS_Click);

    GraphDisp = MenuBar->addMenu(QStringLiteral("Band Map"));
    GraphDisp->setObjectName(QStringLiteral("GraphDisp"));
    for (int i = 0; i < 10; ++i) {
        QAction* a = GraphDisp->addAction(QString::fromLatin1(BandItems[i].caption));
        a->setObjectName(QString::fromLatin1(BandItems[i].name));
        connect(a, &QAction::triggered, this, [this, i] { BandItem_Click(i); });
        BandItem[static_cast<size_t>(i)] = a;
    }
    fonts = MenuBar->addAction(QStringLiteral("&Font"));
    fonts->setObjectName(QStringLiteral("fonts"));
    connect(fonts, &QAction::triggered, this, &ClusterTerminal::fonts_Click);
    Colorit = MenuBar->addAction(QStringLiteral("&Color"));
    Colorit->setObjectName(QStringLiteral("Colorit"));
    connect(Colorit, &QAction::triggered, this, &ClusterTerminal::Colorit_Click);

    Telnetlogin = MenuBar->addMenu(QStringLiteral("Telnet"));
    Telnetlogin->setObjectName(QStringLiteral("Telnetlogin"));
    // This signal comes before an entry can be picked. Choosing a host while linked therefore logs
    // out first, and Loginhost then finds the login title and connects.
    connect(Telnetlogin, &QMenu::aboutToShow, this, &ClusterTerminal::Telnetlogin_Click);
    Reconnect = Telnetlogin->addAction(QStringLiteral("Reconnect"));
    Reconnect->setObjectName(QStringLiteral("Reconnect"));
    Reconnect->setVisible(false);
    connect(Reconnect, &QAction::triggered, this, &ClusterTerminal::Reconnect_Click);
    NoHosts = Telnetlogin->addAction(QStringLiteral("No hosts yet: Setup, Port Settings and Host Name"));
    NoHosts->setObjectName(QStringLiteral("NoHosts"));
    NoHosts->setEnabled(false);
    // All twenty entries are made once, empty and hidden. setHosts fills and shows as many as the
    // settings name.
    for (int i = 1; i <= 20; ++i) {
        QAction* a = Telnetlogin->addAction(QString());
        a->setObjectName(QString::fromLatin1(HostNames[i]));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { Host_Click(i); });
        Host[static_cast<size_t>(i)] = a;
    }
    QHH = MenuBar->addAction(QStringLiteral("Help"));
    QHH->setObjectName(QStringLiteral("QHH"));
    connect(QHH, &QAction::triggered, this, &ClusterTerminal::QHH_Click);
    CLLL = MenuBar->addAction(QStringLiteral("CALL"));
    CLLL->setObjectName(QStringLiteral("CLLL"));
    connect(CLLL, &QAction::triggered, this, &ClusterTerminal::CLLL_Click);
}

// ---------------------------------------------------------------- life cycle

void ClusterTerminal::report(const QString& tag, const QString& description)
{
    ui::msgBox(tag.isEmpty() ? description : tag + description);
}

void ClusterTerminal::Form_Load()
{
    if (ShuttingDown)
        return;
    try {
        posfile::Reader pos(traits.posFile);
        // The values must be read in the order Form_Unload writes them: top, left, height, the
        // Front value, then TRUE or FALSE. A file that ends early leaves the remaining controls as
        // they were built.
        if (posfile::placeByRuleA(*this, pos) && !pos.atEnd()) {
            setHeight(std::max(1, static_cast<int>(pos.number())));
            if (!pos.atEnd())
                Front->setValue(static_cast<int>(pos.number()));
            if (!pos.atEnd())
                IgnoreClicks->setChecked(pos.text().trimmed() == QLatin1String("TRUE"));
        }
    } catch (const std::exception& e) {
        // A bad position file is reported but doesn't stop the load; the font, ports and hosts are
        // still set up below.
        report(QStringLiteral("Error 65 "), QString::fromUtf8(e.what()));
    }
    // The width isn't in the position file because it follows from the font. Initial calls this
    // again once it has applied the saved font.
    SetWidth();
    Initial();
    if (Front->Value() == 1)
        Module1::SetTopMost(this, -1);
    CLLL->setText(QStringLiteral("Send ") + OwnCall);
}

// Closes the port dialog, resets the main window's XMTing and starts the watch on the link.
void ClusterTerminal::Form_Activate()
{
    unloadPortDialog();
    if (auto* k = ui::ifLoaded<Kestrion>())
        k->XMTing->setValue(0);
    // Arrivals are handled as they come; the tick only watches the link.
    Timer1->setInterval(100);
    Timer1->setEnabled(true);
}

void ClusterTerminal::Form_Unload(int& cancel)
{
    (void)cancel;
    Timer1->setEnabled(false);
    ReconnectTimer->stop();
    // Set before the socket closes. If the close is noticed as a drop, linkLost sees the flag and
    // starts no new connection for a window that is going away.
    loggedOut_ = true;
    Winsock1->Close();
    // The spot files are not held open while no terminal feeds them.
    spotstore::releaseConnections();
    try {
        // Nothing is written unless the window passes this test, and then the file from the last
        // good unload stays in place.
        if (posfile::passesWriteTest(*this))
            posfile::write(traits.posFile, {posfile::singleText(Top()), posfile::singleText(Left()),
                                            posfile::singleText(Height()), posfile::wholeText(Front->Value()),
                                            IgnoreClicks->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE")});
    } catch (const std::exception& e) {
        report(QStringLiteral("Error 33 "), QString::fromUtf8(e.what()));
    }
    uncheckMainMenu();
}

void ClusterTerminal::UnloadMe() { ui::unload(this); }

// Cuts both sources while the window stays open, and drops text that still waited. The menu title
// is not touched here; the next tick finds the link down, and linkLost puts the login title back
// without a retry because loggedOut_ is set.
void ClusterTerminal::StopFeed()
{
    ReconnectTimer->stop();
    loggedOut_ = true;
    Winsock1->Close();
    if (MSComm1->isOpen())
        MSComm1->close();
    pendingTelnet.clear();
}

// Reads the settings file, applies the font, opens the serial port if this window has its own, and
// colours the panes. An open port ends it at once, so a port in use isn't set up a second time. A
// missing settings file leaves everything as built, the colours included.
void ClusterTerminal::Initial()
{
    if (MSComm1->isOpen())
        return;
    const QString ini = platform::resolveCase(Kestrion::IniPath);
    if (!QFileInfo::exists(ini))
        return;
    QString fontName, fontSize;
    try {
        std::vector<settings::Line> lines;
        if (!settings::readFile(ini, lines))
            throw std::runtime_error("Path/File access error");
        // Each line is tried against every key, so the order of lines in the file doesn't matter;
        // if a key appears twice, the later line wins.
        for (const settings::Line& line : lines) {
            if (auto v = settings::valueOf(line, traits.speedKey, 10))
                Cspeed->setText(*v);
            if (auto v = settings::valueOf(line, QStringLiteral("HOSTNAME="), 2255))
                setHosts(v->split(QLatin1Char(',')));
            if (auto v = settings::valueOf(line, QStringLiteral("SPOTPATH=")))
                SpotPath = *v;
            // CTIMEOUT= is read just by terminal 1. The value is in seconds, as Loginhost adds it
            // to its clock.
            if (traits.number == 1)
                if (auto v = settings::valueOf(line, QStringLiteral("CTIMEOUT=")))
                    ConnectTimeout = conv::CInt(conv::Val(*v));
            if (auto v = settings::valueOf(line, traits.portKey, 10))
                Cport->setText(*v);
            if (auto v = settings::valueOf(line, traits.fontNameKey))
                fontName = *v;
            if (auto v = settings::valueOf(line, traits.fontSizeKey))
                fontSize = *v;
            // Any number other than 0 counts as on and is stored as 1, because the rest of the
            // code compares the value with 0 and 1.
            if (auto v = settings::valueOf(line, QStringLiteral("PACKETUSERIG=")))
                UseRig->setValue(conv::CInt(conv::Val(*v)) != 0 ? 1 : 0);
        }
        if (fontName.isEmpty())
            fontName = QStringLiteral("Terminal");
        if (fontSize.isEmpty())
            fontSize = QStringLiteral("6");
        for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(PacketRCV),
                           static_cast<QWidget*>(Packetxmt)}) {
            QFont f = w->font();
            f.setFamily(fontName);
            // A size that can't be read gives 0, and Qt takes no point size of 0 or below, hence
            // the floor of 1.
            f.setPointSizeF(std::max(1.0, conv::Val(fontSize)));
            w->setFont(f);
        }
        SetWidth();
    } catch (const std::exception& e) {
        report(QString(), QString::fromUtf8(e.what()));
        return;
    }
    // A speed of 9600 gives "9600,n,8,1": no parity, 8 data bits, 1 stop bit.
    const QString settingsText = Cspeed->text() + QStringLiteral(",n,8,1");
    // The own port is opened when a port number is set and the rig's port isn't shared. With
    // UseRig on, text goes out through RIGform's port and comes in through the argument of
    // DisplayRCV.
    if (conv::Val(Cport->text()) > 0 && UseRig->Value() == 0) {
        MSComm1->close();
        MSComm1->setCommPort(static_cast<int>(conv::Val(Cport->text())));
        MSComm1->setRts(true);
        MSComm1->setSettings(settingsText);
        MSComm1->open();
        if (MSComm1->isOpen())
            MSComm1->setRts(true);
    }
    QFile colours(platform::resolveCase(traits.colorFile));
    if (colours.open(QIODevice::ReadOnly)) {
        // All four colours are read before any is used, so a short or damaged file changes nothing
        // instead of painting one pane.
        QList<QColor> c;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            const double v = QString::fromLatin1(colours.readLine()).trimmed().toDouble(&ok);
            if (!ok)
                return;
            const auto rgb = static_cast<quint32>(std::llround(v));
            // The number holds red in its lowest byte, then green, then blue: 255 is pure red,
            // 65280 pure green and 16711680 pure blue.
            c.append(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
        }
        auto paint = [](QWidget* w, const QColor& back, const QColor& fore) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, back);
            p.setColor(QPalette::Text, fore);
            w->setPalette(p);
        };
        // The file's order is background and text of the send box, then background and text of the
        // received pane. The colour file is matched by position, with no keys.
        paint(Packetxmt, c[0], c[1]);
        paint(PacketRCV, c[2], c[3]);
    }
}

// Makes the window 84 capital A's wide and the panes 83, measured in the form's font. If an A is
// 120 twips wide, the window gets 10080 and the panes 9960. Resize_Layout takes one A off the
// window width and so arrives at the same 83.
void ClusterTerminal::SetWidth()
{
    const int a = ui::toTwips(QFontMetrics(font()).horizontalAdvance(QLatin1Char('A')));
    if (a <= 0)
        return;
    setWidth(84 * a);
    PacketRCV->setFixedWidth(ui::toPixels(83 * a));
    Packetxmt->setFixedWidth(ui::toPixels(83 * a));
}

void ClusterTerminal::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    Resize_Layout();
}

void ClusterTerminal::Resize_Layout()
{
    // A minimised or maximised window is left alone. The pointer test covers a resize that arrives
    // before the controls exist.
    if (WindowState() != 0 || !PacketRCV)
        return;
    const int h = Height();
    const int w = Width();
    const int menu = ui::toTwips(MenuBar->sizeHint().height());
    // Measured from below the menu bar. At a height of 2500 the send box starts at 1020 and the
    // button row 390 lower, at 1410. The floor of 1 keeps a very low window from giving zero or
    // negative sizes.
    const int xmtTop = std::max(1, h - 1480);
    Packetxmt->move(0, ui::toPixels(menu + xmtTop));
    Packetxmt->show();
    PacketRCV->setGeometry(0, ui::toPixels(menu), PacketRCV->width(), ui::toPixels(std::max(1, h - 1470)));
    const int a = ui::toTwips(QFontMetrics(font()).horizontalAdvance(QLatin1Char('A')));
    PacketRCV->setFixedWidth(ui::toPixels(std::max(1, w - a)));
    Packetxmt->setFixedWidth(ui::toPixels(std::max(1, w - a)));
    const int frontTop = menu + xmtTop + 390;
    Front->move(ui::toPixels(std::max(1, w - 800)), ui::toPixels(frontTop));
    for (int i = 1; i <= 11; ++i)
        Command[static_cast<size_t>(i)]->move(Command[static_cast<size_t>(i)]->x(), ui::toPixels(frontTop));
}

void ClusterTerminal::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, -1);
}

void ClusterTerminal::fonts_Click()
{
    try {
        SpeechEcho(QStringLiteral("Display Fonts"));
        PacketRCV->clear();
        const ui::FontChoice chosen = ui::fontDialog({font().family(), font().pointSizeF(), font().bold()});
        const QString name = chosen.name;
        // Str puts a space before a positive number, so 8 comes out as " 8"; the trim keeps that
        // space out of the settings file.
        const QString size = conv::Str(chosen.size).trimmed();
        // Copied into locals so that the lambdas below hold their own strings and don't capture
        // this through traits.
        const QString nameKey = traits.fontNameKey;
        const QString sizeKey = traits.fontSizeKey;
        std::vector<settings::LineRule> rules{
            {{}, [=](const QString&) { return nameKey + name; }, false, nameKey, nameKey},
            {{}, [=](const QString&) { return sizeKey + size; }, false, sizeKey, sizeKey},
        };
        std::vector<settings::AppendLine> appends{{nameKey, [=] { return nameKey + name; }},
                                                  {sizeKey, [=] { return sizeKey + size; }}};
        // The file is rewritten before the font is applied. If that fails, the window keeps its
        // present font and screen and file don't drift apart.
        if (!settings::SettingsRewrite(Kestrion::IniPath, rules, appends))
            return;
        QFont f = font();
        f.setFamily(name);
        f.setPointSizeF(std::max(1.0, chosen.size));
        setFont(f);
        // The panes were given fonts of their own, so a change to the form's font doesn't reach
        // them and each is set by hand.
        for (QWidget* w : {static_cast<QWidget*>(PacketRCV), static_cast<QWidget*>(Packetxmt)}) {
            QFont pf = w->font();
            pf.setFamily(f.family());
            pf.setPointSizeF(f.pointSizeF());
            w->setFont(pf);
        }
        SetWidth();
    } catch (const std::exception& e) {
        report(QStringLiteral("Error 32 "), QString::fromUtf8(e.what()));
    }
}

void ClusterTerminal::Colorit_Click()
{
    openColorWindow();
    SpeechEcho(QStringLiteral("Set Color"));
}

void ClusterTerminal::speed_Click() { openPortDialog(); }

// ---------------------------------------------------------------- link

bool ClusterTerminal::linked() const { return Winsock1->State() == platform::Socket::Connected; }

// Connects to "name" or "name:port" and sends the own call once the link is up. The argument is
// changed: the port is cut off it, so callers pass a copy. If the menu title isn't the login
// title, the call works as a logout instead. The method waits inside its own loop, so other
// handlers of this window can run before it returns.
void ClusterTerminal::Loginhost(QString& host)
{
    try {
        if (host.isEmpty()) {
            ui::msgBox(QStringLiteral("Please click on setup and enter a host name for the telnet session."));
            return;
        }
        // Port 23 is the telnet default. "name:7300" gives port 7300 and leaves "name" as the
        // host.
        int port = 23;
        const qsizetype colon = host.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            port = conv::CLng(conv::Val(host.mid(colon + 1, 255)));
            host.truncate(colon);
        }
        // A session or a connection attempt already stands, so this closes it. After a session the
        // title still says LOGOUT, and the next tick puts the login title back through linkLost.
        if (ui::withoutAccessKey(Telnetlogin->title()) != LoginCaption) {
            loggedOut_ = true;
            ReconnectTimer->stop();
            Winsock1->Close();
            PacketRCV->clear();
            showReconnect();
            return;
        }
        // Kept with the port, so that a later reconnect reaches the same service; telnetHost_
        // below holds the bare name for messages.
        lastHost_ = colon >= 0 ? host + u':' + QString::number(port) : host;
        loggedOut_ = false;
        ReconnectTimer->stop();
        Reconnect->setVisible(false);
        Telnetlogin->setTitle(ConnectingCaption);
        Winsock1->Close();
        // The filter's state belongs to one session, so what the last one left must not touch the
        // first bytes of the new one.
        telnet_.reset();
        // The clamp keeps the cast from wrapping: 70000 becomes 65535 and not 4464.
        Winsock1->Connect(host, static_cast<quint16>(std::clamp(port, 0, 65535)));
        telnetHost_ = host;
        // A monotonic clock is used, so setting the system time during the wait neither shortens
        // nor stretches it.
        const double deadline = ui::monotonicSeconds() + ConnectTimeout;
        for (;;) {
            // A connection completed as the deadline passes still logs in.
            const bool late = ui::monotonicSeconds() >= deadline;
            if (Winsock1->State() == platform::Socket::Connected)
                break;
            // An error or the deadline ends the wait. A socket that just reads Closed doesn't: the
            // loop goes on until the state changes or time runs out.
            if (late || Winsock1->State() == platform::Socket::Closed || Winsock1->State() == platform::Socket::Error) {
                if (late || Winsock1->State() == platform::Socket::Error) {
                    Telnetlogin->setTitle(LoginCaption);
                    Winsock1->Close();
                    // An automatic try after a drop keeps trying.
                    tellLinkFailure(QStringLiteral("Could not connect with ") + host, autoTry_);
                    return;
                }
            }
            // Waits up to 20 ms for events on each round, so the window stays alive and the socket
            // can report its progress.
            ui::clock().waitForEvents(0.02);
            ui::clock().afterEvents();
        }
        Telnetlogin->setTitle(LogoutPrefix + host);
        // A login that worked makes the next drop start again with the shortest pause.
        reconnectAttempts = 0;
        // The cluster wants a call before anything else; it goes out by the same path as a typed
        // line.
        sendLine(OwnCall);
    } catch (const std::exception& e) {
        report(QString(), QString::fromUtf8(e.what()));
    }
}

// Runs when the Telnet menu is about to open. With the login title showing there is nothing to
// close, so the menu simply opens with its hosts.
void ClusterTerminal::Telnetlogin_Click()
{
    if (ui::withoutAccessKey(Telnetlogin->title()) == LoginCaption)
        return;
    // Opening the menu of a link that is up logs out of it.
    loggedOut_ = true;
    ReconnectTimer->stop();
    Winsock1->Close();
    PacketRCV->clear();
    Telnetlogin->setTitle(LoginCaption);
    showReconnect();
}

// Fills the menu from the list without gaps: "a,,b" puts a in slot 1 and b in slot 2. Blank names
// are skipped, names after the twentieth are ignored, and leftover slots are emptied and hidden,
// so the method can be called again with a shorter list.
void ClusterTerminal::setHosts(const QStringList& hosts)
{
    int n = 0;
    for (const QString& h : hosts) {
        const QString host = h.trimmed();
        if (host.isEmpty() || n == 20)
            continue;
        ++n;
        Host[static_cast<size_t>(n)]->setText(host);
        Host[static_cast<size_t>(n)]->setVisible(true);
    }
    for (int i = n + 1; i <= 20; ++i) {
        Host[static_cast<size_t>(i)]->setText(QString());
        Host[static_cast<size_t>(i)]->setVisible(false);
    }
    // With no host at all, the greyed hint on where to enter one takes their place.
    NoHosts->setVisible(n == 0);
}

void ClusterTerminal::showReconnect()
{
    Reconnect->setText(QStringLiteral("Reconnect to ") + lastHost_);
    Reconnect->setVisible(!lastHost_.isEmpty() && !linked());
}

void ClusterTerminal::Reconnect_Click()
{
    if (lastHost_.isEmpty() || linked())
        return;
    QString host = lastHost_;
    Loginhost(host);
}

// Tells of a failed or lost link in the received pane and by speech, and with retry set also
// starts the timer for the next try. The text goes straight to showChunk, so it never enters
// partialLine and can't be parsed as a spot.
void ClusterTerminal::tellLinkFailure(const QString& text, bool retry)
{
    QString said = text + u'.';
    if (retry) {
        constexpr int LongestPauseMs = 5 * 60 * 1000;
        // The pause doubles with each failure up to five minutes. With a base of 5000 ms it runs
        // 5, 10, 20, 40, 80, 160 and then 300 seconds. The 64-bit shift, held to 16 places, keeps
        // many failures from overflowing before the cap applies.
        const int pause = static_cast<int>(
            std::min<qint64>(static_cast<qint64>(reconnectPauseMs) << std::min(reconnectAttempts, 16), LongestPauseMs));
        ++reconnectAttempts;
        ReconnectTimer->start(pause);
        // Rounded up to whole seconds: 1500 ms is told as 2.
        said += QStringLiteral(" Trying again in %1 seconds.").arg((pause + 999) / 1000);
    }
    showReconnect();
    if (!lastHost_.isEmpty())
        said += QStringLiteral(" Telnet, Reconnect to ") + lastHost_ + QStringLiteral(" tries now.");
    showChunk(QStringLiteral("\r\n*** ") + said + QStringLiteral("\r\n"));
    SpeechEcho(said);
}

void ClusterTerminal::linkLost()
{
    // The title changes before the socket is closed. A further tick or signal then no longer sees
    // the logout prefix and doesn't come back here.
    Telnetlogin->setTitle(LoginCaption);
    Winsock1->Close();
    // The user or the program closed this link on purpose, so nothing is said and no retry starts.
    if (loggedOut_)
        return;
    tellLinkFailure(QStringLiteral("The connection with ") + telnetHost_ + QStringLiteral(" was lost"), true);
}

void ClusterTerminal::Timer1_Timer()
{
    const QString caption = ui::withoutAccessKey(Telnetlogin->title());
    // The title says a session is up but the socket disagrees, which means the link dropped. While
    // Loginhost waits the title is the connecting one, so an unfinished attempt isn't taken for a
    // loss.
    if (!linked() && caption.startsWith(LogoutPrefix)) {
        linkLost();
        return;
    }
    if (!linked() && caption != ConnectingCaption && caption != LoginCaption)
        Telnetlogin->setTitle(LoginCaption);
    // Picks up telnet text that was left waiting while nobody was displaying.
    if (linked() && !pendingTelnet.isEmpty() && !busy) {
        QString none;
        DisplayRCV(none);
    }
}

void ClusterTerminal::Winsock1_DataArrival() { receiveTelnet(Winsock1->readAll()); }

// Queues telnet text and has it displayed, unless DisplayRCV is already running further up the
// stack. In that case the running loop takes the text on its next pass.
void ClusterTerminal::receiveTelnet(const QByteArray& received)
{
    if (ShuttingDown)
        return;
    // Text that comes while earlier text waits is added to it, never put in
    // its place; the pending text stays bounded.
    const QByteArray bytes = telnet_.filter(received);
    pendingTelnet += platform::fromFileText(bytes);
    // Past the limit the oldest text is lost and the newest stays.
    if (pendingTelnet.size() > PendingLimit)
        pendingTelnet = pendingTelnet.right(PendingLimit);
    if (!busy) {
        QString none;
        DisplayRCV(none);
    }
}

void ClusterTerminal::MSComm1_OnComm()
{
    // Nothing is lost by returning: the bytes stay in the port's buffer, and the running loop asks
    // for the buffer count on each pass that has no telnet text.
    if (busy)
        return;
    QString none;
    DisplayRCV(none);
}

// Keeps the codes 45 to 122, from the hyphen to small z, plus space, #, bell, LF and CR. "A+B (5)"
// becomes "AB 5", since the plus and the brackets lie below 45.
QString ClusterTerminal::rigPortText(const QString& text)
{
    QString taken;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 45 && u <= 122) || u == 32 || u == 35 || u == 7 || u == 10 || u == 13)
            taken.append(c);
    }
    return taken;
}

// The one place where received text is split, checked for spots and shown. Each pass takes a chunk
// from one source, with telnet first, then either the own port or the text handed in, and the loop
// ends when a pass finds nothing. The caller's string is used as a work buffer and its content
// changes.
void ClusterTerminal::DisplayRCV(QString& text)
{
    // DoEvents below can bring in new data and lead back here. A nested run would mix its lines
    // into partialLine in the middle of the split.
    if (busy)
        return;
    busy = true;
    try {
        // The text handed in is taken once: the line loop below leaves the
        // last line parsed in it.
        bool textTaken = false;
        for (;;) {
            QString chunk;
            if (!pendingTelnet.isEmpty()) {
                // The swap empties the queue in the same step, so text arriving during this pass
                // starts a fresh queue for the next one.
                chunk.swap(pendingTelnet);
            } else if (UseRig->Value() == 0) {
                if (MSComm1->isOpen() && MSComm1->inBufferCount() > 0)
                    chunk = platform::fromFileText(MSComm1->input());
            } else if (!textTaken) {
                textTaken = true;
                chunk = rigPortText(text);
                text.clear();
            }
            if (chunk.isEmpty() || ShuttingDown)
                break;
            // Lines are parsed in capitals while showChunk gets the chunk as it came. A line may
            // be spread over several chunks; its beginning waits here until the CR arrives.
            partialLine += chunk.toUpper();
            for (qsizetype cr = partialLine.indexOf(QLatin1Char('\r')); cr >= 0;
                 cr = partialLine.indexOf(QLatin1Char('\r'))) {
                // The CR stays on the line and a following LF opens the next one: "AB\r\nCD" gives
                // "AB\r" and leaves "\nCD" waiting.
                text = partialLine.left(cr + 1);
                partialLine = partialLine.mid(cr + 1, 26000);
                // Keeps the program responsive during a long listing. Shutdown can begin in here,
                // which is why it is tested again before the line is used.
                ui::DoEvents();
                if (ShuttingDown)
                    break;
                CheckDXSpot(text);
            }
            // Input without any CR can't grow without bound: the first 26000 characters stay and
            // the rest is cut.
            if (partialLine.size() > 26000)
                partialLine.truncate(26000);
            showChunk(chunk);
        }
    } catch (const std::exception& e) {
        report(QString(), QString::fromUtf8(e.what()));
    }
    // After a normal run the queue is already empty. After an error or at shutdown this drops what
    // was still waiting. busy is cleared last, on the failing path too, or the terminal would take
    // no more text.
    pendingTelnet.clear();
    busy = false;
}

// Writes text to the received pane and sounds the bell. It does no parsing and keeps nothing
// between calls.
void ClusterTerminal::showChunk(const QString& chunk)
{
    if (chunk.contains(QChar(7)) && SpeakerON->isChecked()) {
        auto* k = ui::ifLoaded<Kestrion>();
        // The bell is held back while the main window is visible and transmitting.
        const bool transmitting = k && k->isVisible() && k->XMTing->Value() == 1;
        if (!transmitting)
            ui::form<Kestrion>()->SendChar1(40, 69, 600, 1, 3, 2000);
    }
    QString shown;
    shown.reserve(chunk.size());
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const QChar c = chunk[i];
        // CR LF becomes one line break and a CR alone becomes one too: "A\r\nB\rC" shows as three
        // lines. Other control codes except LF and tab are left out, the bell included.
        if (c == QLatin1Char('\r')) {
            if (i + 1 < chunk.size() && chunk[i + 1] == QLatin1Char('\n'))
                continue;
            shown.append(QLatin1Char('\n'));
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || (c.unicode() >= 32 && c.unicode() != 127)) {
            shown.append(c);
        }
    }
    const QString old = PacketRCV->toPlainText();
    // Past 8000 characters the oldest 1999 go: 8100 become 6101. Cutting a large piece at a time
    // means that the whole text isn't set anew for every chunk.
    if (old.size() > 8000)
        PacketRCV->setPlainText(old.mid(1999, 9000));
    // Replacing the text resets the caret, and the user may have moved it, so it is put at the end
    // before inserting.
    QTextCursor cur = PacketRCV->textCursor();
    cur.movePosition(QTextCursor::End);
    PacketRCV->setTextCursor(cur);
    PacketRCV->insertPlainText(shown);
    PacketRCV->verticalScrollBar()->setValue(PacketRCV->verticalScrollBar()->maximum());
}

// ---------------------------------------------------------------- panes

void ClusterTerminal::sendLine(const QString& text)
{
    // Goes by way of the send box, so anything half typed there is replaced.
    Packetxmt->setText(text);
    Packetxmt_Enter();
}

// Sends the content of the send box to one destination: the telnet link if it is up, else the
// rig's port if UseRig is set, else the own port. Telnet and the rig's port get capitals, the own
// port gets the text as typed. With no open destination, or when sending fails, the text is
// dropped without a message and the box is still cleared.
void ClusterTerminal::Packetxmt_Enter()
{
    const QString text = Packetxmt->text();
    try {
        if (linked()) {
            Winsock1->SendData(text.toUpper() + lineEnd());
        } else if (UseRig->Value() == 1) {
            RIGform* rig = ui::ifLoaded<RIGform>();
            if (rig && rig->MSComm1->isOpen())
                rig->MSComm1->output(platform::toFileText(text.toUpper() + lineEnd()));
        } else if (MSComm1->isOpen()) {
            MSComm1->output(platform::toFileText(text + lineEnd()));
        }
    } catch (const std::exception&) {
    }
    Packetxmt->clear();
}

// Sends a Ctrl-C and a CR to the serial port in use, the rig's or the own one. The telnet link
// isn't served by this.
void ClusterTerminal::breakIn()
{
    platform::CommPort* port = MSComm1;
    if (UseRig->Value() == 1) {
        RIGform* rig = ui::ifLoaded<RIGform>();
        port = rig ? rig->MSComm1 : nullptr;
    }
    if (port && port->isOpen())
        port->output(QByteArray("\x03\r", 2));
}

// Returning true swallows the event, false lets the widget handle it as usual. The received pane
// is read-only, so what is typed there is passed to the send box.
bool ClusterTerminal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Packetxmt && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Packetxmt_Enter();
            return true;
        }
        // In the send box Ctrl+C means a break to the port, not a copy. In the received pane the
        // same keys fall under the test for keys that type nothing, so copying works there.
        if (key->text() == QString(QChar(3)) || (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier))) {
            breakIn();
            return true;
        }
    }
    if (watched == PacketRCV && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves on, and the keys that type nothing read through the
        // received text (a screen reader follows the caret).
        const bool typesNothing = key->text().isEmpty() || key->text()[0].unicode() < 32;
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            (typesNothing && key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Left &&
             key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        // The received pane has no caret for the send box, so both keys just take off its last
        // character; on an empty box nothing happens.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Left) {
            QString t = Packetxmt->text();
            t.chop(1);
            Packetxmt->setText(t);
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Packetxmt_Enter();
        } else {
            // Typing goes on into the typing pane; letters as capitals.
            const QString typed = key->text().toUpper();
            if (!typed.isEmpty() && typed[0].unicode() >= 32)
                Packetxmt->setText(Packetxmt->text() + typed);
        }
        return true;
    }
    if ((watched == PacketRCV->viewport() || watched == Packetxmt) && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QString text = watched == Packetxmt ? Packetxmt->text() : PacketRCV->toPlainText();
            if (!text.isEmpty())
                SpeechEcho(text);
            return true;
        }
        if (mouse->button() == Qt::LeftButton && watched == PacketRCV->viewport()) {
            // The press hasn't moved the caret yet, so the position is worked out from the mouse.
            // The event then goes on to the pane, which sets its caret itself.
            PacketRCV_LeftClick(PacketRCV->cursorForPosition(mouse->position().toPoint()).position());
            return false;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Finds the clicked line and hands it to GetSPT. In "AB\nCD" a caret of 4 looks back from index 2,
// finds the LF there and passes "\nCD". A caret of 3 stands just behind the LF, so the search
// starts at 1, finds none and passes the text from its beginning.
void ClusterTerminal::PacketRCV_LeftClick(int caret)
{
    const QString text = PacketRCV->toPlainText();
    // The line holding the character before the caret, from the LF in front of it.
    qsizetype start = 0;
    if (caret >= 2) {
        const qsizetype lf = text.lastIndexOf(QLatin1Char('\n'), caret - 2);
        start = lf < 0 ? 0 : lf;
    }
    GetSPT(text.mid(start, 100));
}

void ClusterTerminal::SpeakerON_Click()
{
    // The item's check has already turned when this runs.
    SpeechEcho(SpeakerON->isChecked() ? QStringLiteral("Speaker On") : QStringLiteral("Speaker Off"));
}

void ClusterTerminal::IgnoreClicks_Click() {}

void ClusterTerminal::QHH_Click()
{
    const QString cr(QChar(13));
    ui::msgBox(
        QStringLiteral("This window will automatically switch from the modem input to telnet when you log into telnet. ") + cr +
        QStringLiteral("Setup.... Use this menu to configure the com port to a modem and add Telnet hosts to the list. ") + cr +
        QStringLiteral("Spot .... Enable spot storing as well as deleting. ") + cr + traits.bandMapHelp + cr +
        QStringLiteral("Font... Set the font size and type ") + cr +
        QStringLiteral("Color... Set the font color and background color ") + cr +
        QStringLiteral("Telnet... Select a Host from the drop down list. ") + cr + cr +
        QStringLiteral("NOTE: On most hosts you can type SH/DX/100 to list the last 100 dx spots. If you do this QVK will add the ") +
        QStringLiteral("spots to the band mapic displays. Also to connect to CW SKIMMER use address 127.0.0.1:7300"));
}

// ---------------------------------------------------------------- spots

void ClusterTerminal::CheckDXSpot(QString line)
{
    // With storing off the line isn't parsed at all, so the rig doesn't follow either.
    if (!SpotEnabled->isChecked())
        return;
    const bool follow = !IgnoreClicks->isChecked() && RigFollowsSkimmer != 0;
    const spotparse::LineResult r = spotparse::parseLine(std::move(line), follow);
    // The dial is set even when the line holds no spot to store. Writing FreqDisp tunes the rig,
    // so this happens just when the parser was told to follow.
    if (r.clickFreq)
        ui::form<RIGform>()->FreqDisp->setText(*r.clickFreq);
    if (!r.spot)
        return;
    try {
        spotstore::StoreRequest req;
        req.spotDb = platform::resolveCase(SpotPath + QStringLiteral("DXSPOT.MDB"));
        req.prefixDb = platform::resolveCase(QStringLiteral("PREFIX.MDB"));
        req.masterDb = platform::resolveCase(QStringLiteral("MASTER.MDB"));
        req.spot = *r.spot;
        if (auto* k = ui::ifLoaded<Kestrion>()) {
            req.utcDate = k->GMTdate->text();
            req.utcTime = k->GMT->text();
        }
        // Before the main clock has written its first time the clock is read.
        if (req.utcDate.isEmpty() || req.utcTime.isEmpty()) {
            const QDateTime now = ui::clock().utcNow();
            req.utcDate = now.toString(QStringLiteral("MM/dd/yyyy"));
            req.utcTime = now.toString(QStringLiteral("hh:mm:ss"));
        }
        // A skimmer spot is one its line marks as such, wherever it came from.
        req.skimmer = r.spot->skimmer;
        req.callbookEntity = [this](const QString& call) { return GetQrzPref(call); };
        req.afterSave = [](double kHz) {
            const spotparse::SpotBand* b = spotparse::refreshBand(spotparse::spotBands(), kHz);
            // Only a window that is open is asked; none is created here.
            if (!b || !bandWindowOpen(b->band))
                return;
            BandWindow* w = bandWindow(b->band, false);
            // The window is redrawn just if its own automatic refresh is ticked.
            if (w && w->AutoRef->Value() == 1)
                w->DisplayDX(QString());
        };
        spotstore::storeSpot(req);
    } catch (const std::exception&) {
        // A line that cannot be stored is dropped without a word.
    }
}

// Looks up a call in the callbook and gives the text of field 10. QRZField returns a length, and
// that many characters are taken from the start of the answer. An empty result covers every other
// case: lookup switched off, main window not loaded, no hit, or an error.
QString ClusterTerminal::GetQrzPref(const QString& call)
{
    auto* k = ui::ifLoaded<Kestrion>();
    if (!k || k->USEQRZ->Value() == 0)
        return QString();
    try {
        QString answer;
        if (QRZSearch(call, answer) < 1)
            return QString();
        const int n = QRZField(10, answer);
        return n >= 1 ? answer.left(n) : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

// Takes a clicked spot over into the rig window and the entry screen, each just if it is loaded
// and visible. A line that isn't a spot does nothing.
void ClusterTerminal::GetSPT(const QString& text)
{
    const auto spot = spotparse::parseClicked(text);
    if (!spot)
        return;
    try {
        RIGform* rig = ui::ifLoaded<RIGform>();
        if (rig && Module::IsFormVisible(rig)) {
            // Writing the dial tunes the rig; the mode follows the spot.
            rig->FreqDisp->setText(spot->freq.trimmed());
            rig->SpotMode(spot->comment);
            rig->Command1->setFocus();
            // Brings this terminal back to the front after the rig window took the focus. If the
            // entry screen is open it is activated later and ends up with the focus in its call
            // field.
            activateWindow();
        }
        InpScreen* entry = ui::ifLoaded<InpScreen>();
        if (entry && Module::IsFormVisible(entry)) {
            entry->ECall->setText(spot->call);
            entry->activateWindow();
            entry->ECall->setFocus();
        }
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void ClusterTerminal::SpotEnabled_Click()
{
    // The item's check has already turned when this runs.
    if (!SpotEnabled->isChecked()) {
        From_SpotLog->setValue(0);
        SpeechEcho(QStringLiteral("Spot not enabled"));
    } else {
        SpeechEcho(QStringLiteral("Spot enabled"));
    }
}

void ClusterTerminal::SSS_Click() { ui::form<ShowSpotsF>()->Show(); }

// ---------------------------------------------------------------- buttons and menus

void ClusterTerminal::Command_Click(int index)
{
    // CLEAR sends nothing, so it leaves before the send box is touched.
    if (index == 8) {
        PacketRCV->clear();
        return;
    }
    const char* fixed = Buttons[index].text;
    // A null text stands for the own call, which isn't known when the table is built.
    QString text = fixed ? QString::fromLatin1(fixed) : OwnCall;
    if (index == 10)
        text += OwnFirstName;
    Packetxmt->setText(text);
    // Shows the command for a second before it goes out. Events run meanwhile, and Packetxmt_Enter
    // reads the box afresh, so a change made during the pause is what gets sent.
    ui::PauseWithEvents(1.0);
    Packetxmt_Enter();
}

void ClusterTerminal::CLLL_Click()
{
    Packetxmt->setText(OwnCall);
    ui::PauseWithEvents(1.0);
    Packetxmt_Enter();
}

// Opens the band window, creating it if needed, which is what the true asks for; the refresh code
// passes false. RefreshEm then redraws, so the new window starts with its spots.
void ClusterTerminal::BandItem_Click(int index)
{
    BandWindow* w = bandWindow(BandItems[index].band, true);
    w->Show();
    SpeechEcho(BandItems[index].words ? QString::fromLatin1(BandItems[index].words) : traits.twelveMeterWords);
    RefreshEm();
}

void ClusterTerminal::Host_Click(int index)
{
    // A fresh string with the access-key mark removed, since the menu text may carry one and
    // Loginhost changes what it is given.
    QString host = ui::withoutAccessKey(Host[static_cast<size_t>(index)]->text());
    Loginhost(host);
}

void ClusterTerminal::spotToolDone()
{
    SpeechEcho(QStringLiteral("Spot File is clear"));
    ui::msgBox(QStringLiteral("Spot File is clear."));
}

// Deletes all stored spots after a Yes. The question is spoken first because the message box holds
// up the code until it is answered.
void ClusterTerminal::ClearSpotFile_Click()
{
    SpeechEcho(QStringLiteral("Are you sure you want to clear the spot file? Enter Y or N"));
    if (ui::msgBox(QStringLiteral("Are you sure you want to clear the file?"), ui::vbYesNo) != ui::vbYes)
        return;
    try {
        spotstore::deleteSpots(platform::resolveCase(SpotPath + QStringLiteral("DXSPOT.MDB")));
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("The spot file could not be cleared: ") + QString::fromUtf8(e.what()));
        return;
    }
    spotToolDone();
}

// Works like ClearSpotFile_Click, but the final true tells deleteSpots to spare the spots added
// locally.
void ClusterTerminal::CEA_Click()
{
    SpeechEcho(QStringLiteral("Are you sure you want to clear the file? Enter Y or N"));
    if (ui::msgBox(QStringLiteral("Are you sure you want to clear the file?"), ui::vbYesNo) != ui::vbYes)
        return;
    try {
        spotstore::deleteSpots(platform::resolveCase(SpotPath + QStringLiteral("DXSPOT.MDB")), {}, true);
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("The spot file could not be cleared: ") + QString::fromUtf8(e.what()));
        return;
    }
    spotToolDone();
}

// ---------------------------------------------------------------- the two terminals

CommForm::CommForm()
    : ClusterTerminal({1, QStringLiteral("CommForm"), QStringLiteral("Packet or Telnet 1"), QStringLiteral("COMMSPEED="),
                       QStringLiteral("COMMPORT="), QStringLiteral("FONTNAME="), QStringLiteral("FONTSIZE="),
                       QStringLiteral("CommForm.Pos"), QStringLiteral("Colors.Dat"),
                       QStringLiteral("12 Meter Display On"),
                       QStringLiteral("band map..... Choose the band mapic display that will be displayed. ")})
{
}

// Redraws those of the ten band windows that are open. The shared paging values go back to 0
// first, so the windows draw from the first page.
void CommForm::RefreshEm()
{
    try {
        SpotLogImported = 0;
        PageStart = 0;
        for (Band b : {Band::B6, Band::B10, Band::B12, Band::B15, Band::B17, Band::B20, Band::B30, Band::B40, Band::B80,
                       Band::B160})
            if (bandWindowOpen(b))
                if (BandWindow* w = bandWindow(b, false))
                    w->DisplayDX(QString());
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void CommForm::openColorWindow() { ui::form<SETCOLOR>()->Show(); }
void CommForm::openPortDialog() { ui::form<SetSpeed>()->Show(); }
void CommForm::unloadPortDialog() { ui::unload<SetSpeed>(); }
void CommForm::uncheckMainMenu()
{
    if (auto* k = ui::ifLoaded<Kestrion>())
        k->commwindow->setChecked(false);
}

// The second terminal uses the same settings file as the first. Its speed, port and font keys end
// in X and its position and colour files have their own names, so the two don't overwrite each
// other. The host list and spot path are read from common keys.
commformxx::commformxx()
    : ClusterTerminal({2, QStringLiteral("commformxx"), QStringLiteral("Packet or Telnet 2"), QStringLiteral("COMMSPEEDX="),
                       QStringLiteral("COMMPORTX="), QStringLiteral("FONTNAMEX="), QStringLiteral("FONTSIZEX="),
                       QStringLiteral("commformxx.Pos"), QStringLiteral("colorsx.dat"),
                       QStringLiteral("12 Meter Display ON"),
                       QStringLiteral("Band map..... Choose the band mapic display that will be displayed. ")})
{
}

void commformxx::openColorWindow() { ui::form<setcolorx>()->Show(); }
void commformxx::openPortDialog() { ui::form<setspeedx>()->Show(); }
void commformxx::unloadPortDialog() { ui::unload<setspeedx>(); }
// Unticks this window's own entry, TN2, in the main menu; the first terminal's entry is
// commwindow. Nothing is done if the main window isn't loaded.
void commformxx::uncheckMainMenu()
{
    if (auto* k = ui::ifLoaded<Kestrion>())
        k->TN2->setChecked(false);
}
// Errors that the common code hands to report are dropped for the second terminal, whereas the
// first shows a message box. Link failures don't come this way and are told in both windows.
void commformxx::report(const QString&, const QString&) {}
