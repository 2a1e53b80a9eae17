// The station defaults window: its controls, tabs, load, keys and closing.
#include "core/startup/SetDef.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationDefaults.h"
#include "core/startup/StationSettings.h"
#include "speech/SpeechState.h"
#include "ui/MouseCodes.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <QVBoxLayout>

namespace {

const QString kLabel62 = QStringLiteral(
    "This section is used to tell QVK how to interface with external software such as RTTY, PSK, and other digital "
    "programs. To use this feature simply enter the appropriate commands in these fields, enter the program name and "
    "path in the applications section (Be sure to enter /XMT after the title if QVK will be communicating with this "
    "app) , and then start the digital program from the applications drop down menu on the main QVK screen. This "
    "application should be the last application that you start form the menu. Once you have started the program by "
    "using the applications menu QVK will be aware of the program and send the transmission to the program and then "
    "use the functions keys that you entered to start transmitting.  SEE HELP for further details. ");
const QString kLabel63 = QStringLiteral(
    "By default QVK is set up to emulate Ham Radio Deluxe as a DDE Server.  Programs such as PowerSDR will work with "
    "QVK as long as you set up PowerSDR to inteface with Ham Radio Deluxe."
    "As of this revision QVK does not support 6 meters with PowerSDR.");

QLabel* note(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

template <class W> W* SetDef::named(W* widget, const QString& name, const QString& accessible)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessible.trimmed());
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    controls_[name] = widget;
    return widget;
}

QWidget* SetDef::control(const QString& name) const
{
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

SetDef::SetDef()
{
    setObjectName(QStringLiteral("SetDef"));
    setCaption(QStringLiteral("Setup"));
    setAccessibleName(QStringLiteral("Setup"));
    auto* root = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setAccessibleName(QStringLiteral("Setup tabs"));
    const char* titles[] = {"Station Info", "Applications", "Digital Interface", "Defaults", "DDE Interface"};
    std::array<QWidget*, 5> pages{};
    for (int t = 0; t < 5; ++t) {
        auto* scroll = new QScrollArea(SSTab1);
        scroll->setWidgetResizable(true);
        pages[static_cast<size_t>(t)] = new QWidget(scroll);
        scroll->setWidget(pages[static_cast<size_t>(t)]);
        SSTab1->addTab(scroll, QString::fromLatin1(titles[t]));
    }
    root->addWidget(SSTab1);
    buildStationInfo(pages[0]);
    buildApplications(pages[1]);
    buildDigital(pages[2]);
    buildDefaults(pages[3]);
    auto* ddeLayout = new QVBoxLayout(pages[4]);
    Label63 = named(note(kLabel63, pages[4]), QStringLiteral("Label63"), QStringLiteral("DDE Interface help"));
    ddeLayout->addWidget(Label63);
    ddeLayout->addStretch();

    auto* bottom = new QHBoxLayout;
    Command1 = named(new QPushButton(QStringLiteral("Save"), this), QStringLiteral("Command1"), QStringLiteral("Save"));
    EndIt = named(new QPushButton(QStringLiteral("Close"), this), QStringLiteral("EndIt"), QStringLiteral("Close"));
    bottom->addStretch();
    bottom->addWidget(Command1);
    bottom->addWidget(EndIt);
    root->addLayout(bottom);
    connectHandlers();
    // As wide as the widest page, so that no caption of a page is cut at
    // the window's default size (the pages still scroll down).
    resize(pagesWidth(pages), ui::toPixels(8400));
}

// The pages are measured as they are built, before the settings fill
// them: the same controls with the same captions at every load, so their
// width depends only on what draws them (the font, the style and the
// screen's resolution). Laying the captions out is most of a load's time,
// and the start loads this window each time, hidden.
int SetDef::pagesWidth(const std::array<QWidget*, 5>& pages) const
{
    // font, style, scroll bar width, resolution across and down
    using DrawnBy = std::tuple<QString, QString, int, int, int>;
    static std::optional<std::pair<DrawnBy, int>> measured;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    DrawnBy now{font().key(), style()->name(), scrollBar, logicalDpiX(), logicalDpiY()};
    if (measured && measured->first == now)
        return measured->second;
    int wide = ui::toPixels(11400);
    for (QWidget* page : pages)
        wide = std::max(wide, page->sizeHint().width() + scrollBar + 40);
    measured = std::pair{std::move(now), wide};
    return wide;
}

void SetDef::buildStationInfo(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    int row = 0;
    int column = 0;
    auto box = [&](const char* name, const QString& label) {
        auto* e = named(new QLineEdit(page), QString::fromLatin1(name), label);
        auto* l = new QLabel(label, page);
        l->setBuddy(e);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(e, row, column * 2 + 1);
        if (++column == 2) {
            column = 0;
            ++row;
        }
        return e;
    };
    auto heading = [&](const QString& text) {
        if (column != 0) {
            column = 0;
            ++row;
        }
        grid->addWidget(new QLabel(text, page), row++, 0, 1, 4);
    };
    MCall = box("MCall", QStringLiteral("My Call:"));
    FName = box("FName", QStringLiteral("First Name:"));
    LName = box("LName", QStringLiteral("Last Name:"));
    heading(QStringLiteral("Address used for Cabrillo file and Labels (Number and Street)"));
    Addr1 = box("Addr1", QStringLiteral(" Address 1:"));
    Addr2 = box("Addr2", QStringLiteral(" Address 2:"));
    Addr3 = box("Addr3", QStringLiteral(" Address 3:"));
    Addr4 = box("Addr4", QStringLiteral(" Address 4:"));
    heading(QStringLiteral("City State and Zip"));
    CTY = box("CTY", QStringLiteral("City:"));
    MState = box("MState", QStringLiteral("State:"));
    MSection = box("MSection", QStringLiteral("ARRL/RAC Section:"));
    ZP = box("ZP", QStringLiteral("Zip Code:"));
    Cnty = box("Cnty", QStringLiteral("County:"));
    MyCountry = box("MyCountry", QStringLiteral("DX Entity"));
    MyCountry->setPlaceholderText(QStringLiteral("entity code: K, VE, DL ..."));
    if (const std::optional<Tip> tip = ToolTipOf(MyCountry)) {
        MyCountry->setToolTip(tip->text);
        MyCountry->setAccessibleDescription(tip->text);
    }
    MGrid = box("MGrid", QStringLiteral("Grid:"));
    heading(QStringLiteral("Be sure to include the minus sign if needed"));
    Ltitude = box("Ltitude", QStringLiteral(" Latitude:"));
    Lgitude = box("Lgitude", QStringLiteral(" Longitude:"));
    ITUZone = box("ITUZone", QStringLiteral(" ITU Zone :"));
    CQZone = box("CQZone", QStringLiteral("CQ Zone:"));
    MyCont = box("MyCont", QStringLiteral("Continent:"));
    {
        License = named(new ui::ComboBox(page), QStringLiteral("License"), QStringLiteral("License:"));
        License->setEditable(true);
        for (const char* c : {"TECH", "GENERAL", "ADVANCED", "EXTRA"})
            License->AddItem(QString::fromLatin1(c));
        License->setText(QString());
        auto* l = new QLabel(QStringLiteral("License:"), page);
        l->setBuddy(License);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(License, row, column * 2 + 1);
        if (++column == 2) {
            column = 0;
            ++row;
        }
    }
    Antenna = box("Antenna", QStringLiteral("Antenna:"));
    AntennaHeight = box("AntennaHeight", QStringLiteral("Antenna Height:"));
    heading(QStringLiteral("Contact defaults"));
    DmyRST = box("DmyRST", QStringLiteral("My RST:"));
    DHisRST = box("DHisRST", QStringLiteral("His RST:"));
    DFreq = box("DFreq", QStringLiteral(" Band"));
    DPower = box("DPower", QStringLiteral("Power:"));
    DGMT = box("DGMT", QStringLiteral("Time + (hours) =  GMT"));
    Dmode = box("Dmode", QStringLiteral("Mode"));
    heading(QStringLiteral("Log in use"));
    LogName = box("LogName", QStringLiteral("Log:"));
    LogName->setReadOnly(true);
    auto* buttons = new QHBoxLayout;
    NewLog = named(new QPushButton(QStringLiteral("Create or Choose Log"), page), QStringLiteral("NewLog"),
                   QStringLiteral("Create or Choose Log"));
    Command2 = named(new QPushButton(QStringLiteral("Quick Help"), page), QStringLiteral("Command2"),
                     QStringLiteral("Quick Help"));
    Command15 = named(new QPushButton(QStringLiteral("Restore Previous Version"), page), QStringLiteral("Command15"),
                      QStringLiteral("Restore Previous Version"));
    Command16 = named(new QPushButton(QStringLiteral("Save Setup before upgrade"), page), QStringLiteral("Command16"),
                      QStringLiteral("Save Setup before upgrade"));
    for (QPushButton* b : {NewLog, Command2, Command15, Command16})
        buttons->addWidget(b);
    if (column != 0)
        ++row;
    grid->addLayout(buttons, row + 1, 0, 1, 4);
    grid->setRowStretch(row + 2, 1);
}

void SetDef::buildApplications(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->addWidget(note(QStringLiteral("Apps to be started. IMPORTANT Enter /XMT after the title if the app will be "
                                        "communicating with QVK via virtual ports set up in config"),
                         page),
                    0, 0, 1, 4);
    for (int n = 1; n <= 9; ++n) {
        const QString pathLabel = QStringLiteral("Path %1:").arg(n);
        const QString titleLabel = QStringLiteral("Title %1").arg(n);
        auto* path = named(new QLineEdit(page), QStringLiteral("Text%1").arg(n), pathLabel);
        auto* title = named(new QLineEdit(page), QStringLiteral("Text%1").arg(n + 9), titleLabel);
        Text[static_cast<size_t>(n)] = path;
        Text[static_cast<size_t>(n + 9)] = title;
        auto* pl = new QLabel(pathLabel, page);
        pl->setBuddy(path);
        auto* tl = new QLabel(titleLabel, page);
        tl->setBuddy(title);
        grid->addWidget(pl, n, 0);
        grid->addWidget(path, n, 1);
        grid->addWidget(tl, n, 2);
        grid->addWidget(title, n, 3);
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    Command7 = named(new QPushButton(QStringLiteral("Quick Help"), page), QStringLiteral("Command7"),
                     QStringLiteral("Quick Help"));
    grid->addWidget(Command7, 10, 3);
    grid->setRowStretch(11, 1);
}

void SetDef::buildDigital(QWidget* page)
{
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("RTTY/BPSK Setup"), page));
    auto* form = new QFormLayout;
    auto box = [&](const char* name, const QString& label) {
        auto* e = named(new QLineEdit(page), QString::fromLatin1(name), label);
        form->addRow(label, e);
        return e;
    };
    AppName = box("AppName", QStringLiteral(" App Name"));
    PrefixChar = box("PrefixChar", QStringLiteral("Prefix String"));
    StartXmt = box("StartXmt", QStringLiteral(" Start Xmt"));
    EndXmt = box("EndXmt", QStringLiteral("  End Xmt"));
    SufixStr = box("SufixStr", QStringLiteral("Suffix String"));
    RTime = box("RTime", QStringLiteral("Time MS per char"));
    SPause = box("SPause", QStringLiteral("Pause response"));
    v->addLayout(form);
    auto check = [&](const char* name, const QString& caption) {
        auto* c = named(new ui::CheckBox(caption, page), QString::fromLatin1(name), caption);
        return c;
    };
    DDECheck = check("DDECheck", QStringLiteral("Use DDE"));
    SendLower = check("SendLower", QStringLiteral("Send Lower Case"));
    AlphaBravo = check("AlphaBravo", QStringLiteral("PTT On/Off  (Sent to the rig via the PTT 1 and PTT 0 buttons)"));
    for (QWidget* w : {static_cast<QWidget*>(DDECheck), static_cast<QWidget*>(SendLower),
                       static_cast<QWidget*>(AlphaBravo)})
        v->addWidget(w);
    auto* delay = new QHBoxLayout;
    DelayKeyOff = check("DelayKeyOff", QStringLiteral("Delay key off by"));
    DelaySecs = named(new QLineEdit(page), QStringLiteral("DelaySecs"), QStringLiteral("Delay key off seconds"));
    delay->addWidget(DelayKeyOff);
    delay->addWidget(DelaySecs);
    delay->addWidget(new QLabel(QStringLiteral("seconds"), page));
    delay->addStretch();
    v->addLayout(delay);
    RTTYCRx = check("RTTYCRx", QStringLiteral("Emter CR after clicking on RTTY contact in dropdown box"));
    v->addWidget(RTTYCRx);
    auto* presets = new QGridLayout;
    auto button = [&](QPushButton*& member, const char* name, const QString& caption, int index) {
        member = named(new QPushButton(caption, page), QString::fromLatin1(name), caption);
        presets->addWidget(member, index / 3, index % 3);
    };
    const auto& table = stationdefaults::digitalPresets();
    auto caption = [&table](int row) { return QString::fromLatin1(table[static_cast<size_t>(row)].caption); };
    button(Command3, "Command3", caption(0), 0);
    button(Command4, "Command4", caption(1), 1);
    button(Command5, "Command5", caption(2), 2);
    button(Command6, "Command6", caption(3), 3);
    button(Command9, "Command9", caption(4), 4);
    button(Command10, "Command10", caption(5), 5);
    button(Command11, "Command11", caption(6), 6);
    button(Command13, "Command13", caption(7), 7);
    button(Command14, "Command14", caption(8), 8);
    v->addLayout(presets);
    Command8 = named(new QPushButton(QStringLiteral("Quick Help"), page), QStringLiteral("Command8"),
                     QStringLiteral("Quick Help"));
    v->addWidget(Command8, 0, Qt::AlignRight);
    Label62 = named(note(kLabel62, page), QStringLiteral("Label62"), QStringLiteral("Digital Interface help"));
    v->addWidget(Label62);
    v->addWidget(note(QStringLiteral("NOTE: If you are running PSK63 instead of PSK31 then cut the times in half. "
                                     "After clicking into the digital program, click its transmit field again."),
                      page));
    v->addWidget(note(QStringLiteral("PTT On/Off applies to all digital modes and to voice and synthesized voice "
                                     "keying: PTT on before and PTT off after transmitting, so VOX is not needed."),
                      page));
    v->addStretch();
}

void SetDef::buildDefaults(QWidget* page)
{
    auto* v = new QVBoxLayout(page);
    auto group = [&](const QString& title) {
        auto* g = new QGroupBox(title, page);
        auto* grid = new QGridLayout(g);
        v->addWidget(g);
        return std::make_pair(g, grid);
    };
    // A check box placed in a group's grid.
    auto check = [this](QGroupBox* g, QGridLayout* grid, const char* name, const QString& caption, int r, int c,
                        int span = 1) {
        auto* box = named(new ui::CheckBox(caption, g), QString::fromLatin1(name), caption);
        grid->addWidget(box, r, c, 1, span);
        return box;
    };
    auto text = [this](QGroupBox* g, QGridLayout* grid, const char* name, const QString& label, int r, int c,
                       const QString& design = QString()) {
        auto* e = named(new QLineEdit(design, g), QString::fromLatin1(name), label);
        auto* l = new QLabel(label, g);
        l->setBuddy(e);
        grid->addWidget(l, r, c);
        grid->addWidget(e, r, c + 1);
        return e;
    };
    auto combo = [this](QGroupBox* g, QGridLayout* grid, const char* name, const QString& label,
                        std::initializer_list<const char*> items, const QString& design, int r, int c) {
        auto* box = named(new ui::ComboBox(g), QString::fromLatin1(name), label);
        box->setEditable(true);
        for (const char* i : items)
            box->AddItem(QString::fromLatin1(i));
        box->setText(design);
        auto* l = new QLabel(label, g);
        l->setBuddy(box);
        grid->addWidget(l, r, c);
        grid->addWidget(box, r, c + 1);
        return box;
    };

    {
        auto [g, grid] = group(QStringLiteral("Network"));
        LagTimex = text(g, grid, "LagTimex", QStringLiteral("WIFI Latency in ms"), 0, 0);
        RLYPort = text(g, grid, "RLYPort", QStringLiteral("Relay above Port to Port"), 0, 2, QStringLiteral("2337"));
        FNPolling = check(g, grid, "FNPolling", QStringLiteral("Force Net Polling"), 1, 0);
        FT8LookupChk = check(g, grid, "FT8LookupChk", QStringLiteral("QRZ lookup when WSJT-X sends log"), 1, 1);
        FT8PortTxt = text(g, grid, "FT8PortTxt", QStringLiteral("WSJT-X Port"), 1, 2, QStringLiteral("2333"));
        Check2 = check(g, grid, "Check2", QStringLiteral("This log is Networked"), 2, 0);
        RevC = check(g, grid, "RevC", QStringLiteral("Reverse Connect"), 2, 1);
        CHPort = text(g, grid, "CHPort", QStringLiteral("Chat Port"), 2, 2, QStringLiteral("7302"));
        FT2 = check(g, grid, "FT2", QStringLiteral("Server is FT2000RC"), 3, 0);
        FT2000RCCall = text(g, grid, "FT2000RCCall", QStringLiteral("FT2000RC Login Call Sign"), 3, 2);
        FT2000RCPass = text(g, grid, "FT2000RCPass", QStringLiteral("FT2000RC Password"), 4, 2);
        FT2000RCPass->setEchoMode(QLineEdit::Password);
        Command18 = named(new QPushButton(QStringLiteral("Network Setup"), g), QStringLiteral("Command18"),
                          QStringLiteral("Network Setup"));
        grid->addWidget(Command18, 4, 0);
    }
    {
        auto [g, grid] = group(QStringLiteral("Spots"));
        CWSHeaderbox = text(g, grid, "CWSHeaderbox", QStringLiteral("CW Skmmer Header"), 0, 0);
        UpdateCWS = check(g, grid, "UpdateCWS", QStringLiteral("Update CW Skimmer when Band Map is clicked   "), 0, 2, 2);
        ChgSkim = check(g, grid, "ChgSkim", QStringLiteral("Auto fill call field with spot when frequency changes"), 1,
                        0, 2);
        AutoDSpots = check(g, grid, "AutoDSpots",
                           QStringLiteral("Auto delete spots from band map that have been worked"), 1, 2, 2);
        SpotDelCB = check(g, grid, "SpotDelCB", QStringLiteral("Prompt before deleting spots"), 2, 0, 2);
        SpotDelCB->setValue(1);
        OOB = check(g, grid, "OOB", QStringLiteral("Notify out of band for your license"), 2, 2, 2);
        // The spot folder: empty is the program's own folder.
        SpotP = text(g, grid, "SpotP", QStringLiteral("Path to Logs:"), 3, 0);
    }
    {
        auto [g, grid] = group(QStringLiteral("Shared log"));
        SFromS = check(g, grid, "SFromS", QStringLiteral("This log is multiuser"), 0, 0);
        UseADIF = check(g, grid, "UseADIF", QStringLiteral("Use ADIF real time file"), 0, 1);
        SerialPathBox = text(g, grid, "SerialPathBox", QStringLiteral("ADIF real time file"), 1, 0);
        Command17 = named(new QPushButton(QStringLiteral("Create Initial ADIF File"), g), QStringLiteral("Command17"),
                          QStringLiteral("Create Initial ADIF File"));
        grid->addWidget(Command17, 1, 2);
        AutoRef = check(g, grid, "AutoRef", QStringLiteral("Auto refresh statistic screens every "), 2, 0);
        RefreshTime = named(new QLineEdit(g), QStringLiteral("RefreshTime"),
                            QStringLiteral("Auto refresh statistic screens every seconds"));
        grid->addWidget(RefreshTime, 2, 1);
        grid->addWidget(new QLabel(QStringLiteral("seconds"), g), 2, 2);
    }
    {
        auto [g, grid] = group(QStringLiteral("Operating"));
        Check1 = check(g, grid, "Check1", QStringLiteral("No previous contact check on daily log"), 0, 0, 2);
        NoSpAdv = check(g, grid, "NoSpAdv", QStringLiteral("No Space Advance on input screen"), 0, 2, 2);
        AUTORST = check(g, grid, "AUTORST", QStringLiteral("Auto RST"), 1, 0);
        AutoSw = check(g, grid, "AutoSw", QStringLiteral("Automatically switch to SandP when rigs dial is moved"), 1, 1,
                       3);
        SO2RCheck = check(g, grid, "SO2RCheck", QStringLiteral("SO2R Mode On/Off"), 2, 0);
        SO2VCheck = check(g, grid, "SO2VCheck", QStringLiteral(" SO2V Mode On/Off"), 2, 1);
        const std::initializer_list<const char*> ports = {"COM1", "COM2", "COM3", "COM4",
                                                          "COM5", "COM6", "COM7", "COM8"};
        RunCombo = combo(g, grid, "RunCombo", QStringLiteral("Run COM"), ports, QStringLiteral("COM1"), 3, 0);
        OneKey1 = check(g, grid, "OneKey1", QStringLiteral("Key 1"), 3, 2);
        OneKey2 = check(g, grid, "OneKey2", QStringLiteral("Key 2"), 3, 3);
        SPCombo = combo(g, grid, "SPCombo", QStringLiteral("S_P COM"), ports, QStringLiteral("COM3"), 4, 0);
        TwoKey1 = check(g, grid, "TwoKey1", QStringLiteral("Key 1"), 4, 2);
        TwoKey2 = check(g, grid, "TwoKey2", QStringLiteral("Key 2"), 4, 3);
        OneKey1->setAccessibleName(QStringLiteral("Run Key 1"));
        OneKey2->setAccessibleName(QStringLiteral("Run Key 2"));
        TwoKey1->setAccessibleName(QStringLiteral("S_P Key 1"));
        TwoKey2->setAccessibleName(QStringLiteral("S_P Key 2"));
        LPTPort = combo(g, grid, "LPTPort", QStringLiteral("LPT Port"), {"1", "2"}, QStringLiteral("1"), 5, 0);
        const std::initializer_list<const char*> bits = {"0", "1", "2", "3", "4", "5", "6", "7"};
        LPTRun = combo(g, grid, "LPTRun", QStringLiteral("Run.... Bit will toggle high"), bits, QStringLiteral("0"), 6, 0);
        LPTS_P = combo(g, grid, "LPTS_P", QStringLiteral("S_P ....Bit will toggle Low"), bits, QStringLiteral("1"), 6, 2);
        CheckBrenlo = check(g, grid, "CheckBrenlo",
                            QStringLiteral("Compensate for RF interferring with RTTY                Relay above Port "
                                           "to Port"),
                            7, 0, 4);
        // The caption's second half is a hint about the relay port box
        // beside it, not the box's name.
        CheckBrenlo->setAccessibleName(QStringLiteral("Compensate for RF interferring with RTTY"));
        CheckBrenlo->setAccessibleDescription(QStringLiteral("Relay above Port to Port"));
    }
    {
        auto [g, grid] = group(QStringLiteral("Practice"));
        Stutter = check(g, grid, "Stutter", QStringLiteral("Fix QRN practice mode CW hesitation"), 0, 0);
        MasterCheck = check(g, grid, "MasterCheck", QStringLiteral("Generate practice repoonses from the Master List "),
                            0, 1);
        MQuery = check(g, grid, "MQuery", QStringLiteral("Check Master DB for every char on QVK RTTY screen"), 1, 0);
        ScreenScrape = check(g, grid, "ScreenScrape", QStringLiteral("Screen Scrape callsign from QVK RTTY screen"), 1,
                             1);
    }
    {
        auto [g, grid] = group(QStringLiteral("Speech and help"));
        VRCB = check(g, grid, "VRCB", QStringLiteral("Voice Recognition"), 0, 0);
        VImpared = check(g, grid, "VImpared", QStringLiteral("Visually Impaired Support"), 0, 1);
        DisplayP = check(g, grid, "DisplayP", QStringLiteral("Display Prompts"), 0, 2);
        Command12 = named(new QPushButton(QStringLiteral("Quick Help"), g), QStringLiteral("Command12"),
                          QStringLiteral("Quick Help"));
        grid->addWidget(Command12, 0, 3);
    }
    v->addStretch();
}

void SetDef::connectHandlers()
{
    auto click = [this](ui::CheckBox* box, void (SetDef::*handler)()) {
        connect(box, &ui::CheckBox::Click, this, [this, handler] { (this->*handler)(); });
    };
    click(AutoDSpots, &SetDef::AutoDSpots_Click);
    click(AutoRef, &SetDef::AutoRef_Click);
    click(AutoSw, &SetDef::AutoSw_Click);
    click(Check1, &SetDef::Check1_Click);
    click(Check2, &SetDef::Check2_Click);
    click(CheckBrenlo, &SetDef::CheckBrenlo_Click);
    click(ChgSkim, &SetDef::ChgSkim_Click);
    click(DDECheck, &SetDef::DDECheck_Click);
    click(DelayKeyOff, &SetDef::DelayKeyOff_Click);
    click(DisplayP, &SetDef::DisplayP_Click);
    click(FNPolling, &SetDef::FNPolling_Click);
    click(FT2, &SetDef::FT2_Click);
    click(FT8LookupChk, &SetDef::FT8LookupChk_Click);
    click(MasterCheck, &SetDef::MasterCheck_Click);
    click(NoSpAdv, &SetDef::NoSpAdv_Click);
    click(OneKey1, &SetDef::OneKey1_Click);
    click(OneKey2, &SetDef::OneKey2_Click);
    click(TwoKey1, &SetDef::TwoKey1_Click);
    click(TwoKey2, &SetDef::TwoKey2_Click);
    click(OOB, &SetDef::OOB_Click);
    click(RevC, &SetDef::RevC_Click);
    click(RTTYCRx, &SetDef::RTTYCRx_Click);
    click(SFromS, &SetDef::SFromS_Click);
    click(SO2RCheck, &SetDef::SO2RCheck_Click);
    click(SO2VCheck, &SetDef::SO2VCheck_Click);
    click(SpotDelCB, &SetDef::SpotDelCB_Click);
    click(Stutter, &SetDef::Stutter_Click);
    click(UpdateCWS, &SetDef::UpdateCWS_Click);
    click(UseADIF, &SetDef::UseADIF_Click);
    click(VRCB, &SetDef::VRCB_Click);
    // The speech box acts when a mouse button (or the space bar) is released
    // over it, after the box has changed; the right button is seen by the
    // event filter.
    connect(VImpared, &QAbstractButton::released, this, [this] { VImpared_MouseUp(1); });

    auto change = [this](QLineEdit* box, void (SetDef::*handler)()) {
        connect(box, &QLineEdit::textChanged, this, [this, handler] { (this->*handler)(); });
    };
    change(Antenna, &SetDef::Antenna_Change);
    change(AntennaHeight, &SetDef::AntennaHeight_Change);
    change(CHPort, &SetDef::CHPort_Change);
    change(DelaySecs, &SetDef::DelaySecs_Change);
    change(FT2000RCCall, &SetDef::FT2000RCCall_Change);
    change(FT2000RCPass, &SetDef::FT2000RCPass_Change);
    change(FT8PortTxt, &SetDef::FT8PortTxt_Change);
    change(LagTimex, &SetDef::LagTimex_Change);
    change(SpotP, &SetDef::SpotP_Change);
    connect(License, &ui::ComboBox::Change, this, [this] { License_Change(); });
    connect(RunCombo, &ui::ComboBox::Change, this, [this] { RunCombo_Change(); });
    connect(SPCombo, &ui::ComboBox::Change, this, [this] { SPCombo_Change(); });

    auto press = [this](QPushButton* b, void (SetDef::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    press(Command1, &SetDef::Command1_Click);
    press(EndIt, &SetDef::EndIt_Click);
    press(Command2, &SetDef::Command2_Click);
    press(Command7, &SetDef::Command7_Click);
    press(Command8, &SetDef::Command8_Click);
    press(Command12, &SetDef::Command12_Click);
    press(Command18, &SetDef::Command18_Click);
    press(Command3, &SetDef::Command3_Click);
    press(Command4, &SetDef::Command4_Click);
    press(Command5, &SetDef::Command5_Click);
    press(Command6, &SetDef::Command6_Click);
    press(Command9, &SetDef::Command9_Click);
    press(Command10, &SetDef::Command10_Click);
    press(Command11, &SetDef::Command11_Click);
    press(Command13, &SetDef::Command13_Click);
    press(Command14, &SetDef::Command14_Click);
    press(Command15, &SetDef::Command15_Click);
    press(Command16, &SetDef::Command16_Click);
    press(Command17, &SetDef::Command17_Click);
    press(NewLog, &SetDef::NewLog_Click);

    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(-1); });
}

bool SetDef::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const int button = ui::buttonCode(static_cast<QMouseEvent*>(event)->button());
        Control_MouseDown(w, button);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (w == VImpared && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            VImpared_MouseUp(2);
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        Control_MouseMove(w);
        break;
    case QEvent::FocusOut:
        if (w == AppName)
            AppName_LostFocus();
        else if (w == Ltitude)
            Ltitude_LostFocus();
        else if (w == Lgitude)
            Lgitude_LostFocus();
        else if (w == MCall)
            MCall_LostFocus();
        else if (w == MState)
            MState_LostFocus();
        else if (w == MSection)
            MSection_LostFocus();
        else if (w == SerialPathBox)
            SerialPathBox_LostFocus();
        else if (w == SpotP)
            SpotP_LostFocus();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (w == SerialPathBox && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            int ascii = 13;
            SerialPathBox_KeyPress(ascii);
        }
        if (KeyPreview && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F2)) {
            int code = key->key() == Qt::Key_Escape ? 27 : 113;
            Form_KeyDown(code, ui::shiftCode(key->modifiers()));
            // The window is gone; the key has nothing more to do.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

SetDef* SetDef::OpenForEditing()
{
    ui::unload<SetDef>();
    SetupEditing = kTrue;
    SetDef* d = ui::form<SetDef>();
    d->Show();
    return d;
}

void SetDef::UnloadMe() { ui::unload(this); }

void SetDef::setVisible(bool visible)
{
    // A window shown to the operator always shows the settings file's
    // values: one loaded hidden (not filled) is filled as it is first shown,
    // so that a save never writes the design-time boxes over the settings.
    if (visible && !filled_ && !isVisible() && !ShuttingDown) {
        const int16_t editing = SetupEditing;
        SetupEditing = kTrue;
        GetInit(MessageText);
        SetupEditing = editing;
    }
    ui::Form::setVisible(visible);
}

void SetDef::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, kTrue);
    KeyPreview = true;
    if (ui::isLoaded<Kestrion>())
        LogName->setText(ui::form<Kestrion>()->UsingDataBase->text());
    // The spot clean-up after a save reads these two settings; the start-up's
    // hidden load of this window is where they are read.
    if (!SetupEditing)
        stationdefaults::readSpotSettings(Kestrion::IniPath);
    GetInit(MessageText);
    if (NetworkedLog)
        Check2->setValue(1);
}

void SetDef::Form_Unload(int& cancel)
{
    (void)cancel;
    SetupEditing = kFalse;
}

void SetDef::Form_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    if (keyCode == 27) {
        UnloadMe();
    } else if (keyCode == 113) {
        SaveInit(MessageText);
        QString found;
        GetInit(found);
        UnloadMe();
    }
}

void SetDef::EndIt_Click() { UnloadMe(); }

void SetDef::SSTab1_Click(int previousTab)
{
    (void)previousTab;
    if (SSTab1->currentIndex() != DefaultsTab)
        return;
    if (Module::IsFormVisible(this))
        SerialPathBox->setText(RealTimeAdifFile);
    if (!RealTimeAdifFile.isEmpty())
        UseADIF->setValue(1);
    SFromS->setValue(MultiUserLog ? 1 : 0);
    // An operator arrowing along the tabs stays on the tab bar, where the
    // reader has just been told the tab's name: taking the focus away and
    // back would tell the bar's name in its place.
    if (SSTab1->tabBar()->hasFocus())
        return;
    for (QWidget* w : {static_cast<QWidget*>(RunCombo), static_cast<QWidget*>(SPCombo),
                       static_cast<QWidget*>(LPTRun), static_cast<QWidget*>(LPTPort)})
        w->setFocus();
    Command12->setFocus();
}

void SetDef::Label62_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(Label62->text());
}

void SetDef::Label63_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(Label63->text());
}
