// The main window's menu bar in its fixed order. The parts of the window
// make their own items as they build their controls; this pass, run last,
// puts every item into its menu and place, gives it its caption, and makes
// the items that no other part made, wired to their commands.
#include "core/Kestrion.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QTabWidget>

#include <map>

namespace {

enum class Kind { Plain, Mark };

// Every item found in the bar's menus, by object name.
void collect(QMenu* menu, std::map<QString, QAction*>& found)
{
    for (QAction* a : menu->actions()) {
        if (!a->objectName().isEmpty())
            found.emplace(a->objectName(), a);
        if (a->menu() && a->menu() != menu)
            collect(a->menu(), found);
    }
}

// Right presses and mouse movement of the CW Practice page's file buttons.
class FileButtonEvents : public QObject
{
public:
    FileButtonEvents(Kestrion& k, QPushButton* button, void (Kestrion::*press)(int), void (Kestrion::*move)())
        : QObject(&k), k_(k), press_(press), move_(move)
    {
        // The main window takes its filters away before its controls go.
        setObjectName(QStringLiteral("mainEvents"));
        button->installEventFilter(this);
        button->setMouseTracking(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(event);
            (k_.*press_)(m->button() == Qt::RightButton ? 2 : m->button() == Qt::MiddleButton ? 4 : 1);
        } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
            (k_.*move_)();
        }
        return false;
    }

private:
    Kestrion& k_;
    void (Kestrion::*press_)(int);
    void (Kestrion::*move_)();
};

} // namespace

void Kestrion::arrangeMenus()
{
    std::map<QString, QAction*> found;
    std::vector<QMenu*> oldMenus;
    for (QAction* a : MenuBar->actions()) {
        if (!a->objectName().isEmpty() && !a->menu())
            found.emplace(a->objectName(), a);
        if (QMenu* m = a->menu()) {
            collect(m, found);
            oldMenus.push_back(m);
        }
    }
    // The items leave their old menus; the window owns them from now on, so
    // removing an old menu takes none of them with it.
    // The Applications menu keeps its numbered programs as they were made.
    for (QMenu* m : oldMenus) {
        if (m == ApplicationsMenu)
            continue;
        for (QAction* a : m->actions()) {
            m->removeAction(a);
            if (a->parent() == m && !a->menu())
                a->setParent(this);
        }
    }
    for (QAction* a : MenuBar->actions())
        if (!a->menu())
            a->setParent(this);
    MenuBar->clear();

    // A menu item: the one another part made, or a new one wired to its
    // command. A ticked item's click leaves the tick to the command, which
    // sets or clears it by the window's state.
    auto item = [&](QMenu* menu, QAction*& member, const char* name, const char* caption, Kind kind,
                    void (Kestrion::*handler)() = nullptr) {
        const QString objectName = QString::fromLatin1(name);
        QAction* a = member;
        if (!a) {
            const auto it = found.find(objectName);
            a = it != found.end() ? it->second : nullptr;
        }
        if (!a) {
            a = new QAction(this);
            a->setObjectName(objectName);
        }
        a->setText(QString::fromUtf8(caption));
        a->setCheckable(kind == Kind::Mark);
        if (handler) {
            connect(a, &QAction::triggered, this, [this, a, handler, kind] {
                if (kind == Kind::Mark)
                    a->setChecked(!a->isChecked());
                (this->*handler)();
            });
        }
        member = a;
        menu->addAction(a);
        return a;
    };
    auto submenu = [&](QMenu* menu, QAction*& member, const char* name, const char* caption) -> QMenu* {
        auto* sub = new QMenu(QString::fromUtf8(caption), menu);
        sub->setObjectName(QString::fromLatin1(name));
        member = sub->menuAction();
        member->setObjectName(QString::fromLatin1(name));
        menu->addMenu(sub);
        return sub;
    };
    auto menu = [&](const char* name, const char* caption) {
        auto* m = new QMenu(QString::fromUtf8(caption), MenuBar);
        m->setObjectName(QString::fromLatin1(name));
        MenuBar->addMenu(m);
        return m;
    };
    using K = Kestrion;
    constexpr Kind P = Kind::Plain;
    constexpr Kind M = Kind::Mark;

    FileMenu = menu("files", "&File");
    item(FileMenu, AC, "AC", "Auto Copy", P);
    item(FileMenu, BackLog, "BackLog", "Copy a Log", P, &K::BackLog_Click);
    item(FileMenu, DupeSheet, "DupeSheet", "Create Dupe Sheet", P, &K::DupeSheet_Click);
    item(FileMenu, Cabrillo_File, "Cabrillo_File", "Create Cabrillo File", P, &K::Cabrillo_File_Click);
    item(FileMenu, DelLog, "DelLog", "Delete a Log", P);
    item(FileMenu, XT, "XT", "Exit", P);
    item(FileMenu, ECSV, "ECSV", "Export CSV file", P, &K::ECSV_Click);
    item(FileMenu, Export_ADIF, "Export_ADIF", "Export ADIF File", P, &K::Export_ADIF_Click);
    item(FileMenu, ImpAdifF, "ImpAdifF", "Import ADIF File", M);
    item(FileMenu, AutoImp, "AutoImp", "Auto Process and Import ADIF", P, &K::AutoImp_Click);
    item(FileMenu, AutoExport, "AutoExport", "Auto Export ADIF", P, &K::AutoExport_Click);
    item(FileMenu, GetFile, "GetFile", "Open", P);
    QMenu* newMenu = submenu(FileMenu, New, "New", "New Log or Contest");
    item(newMenu, NewF, "NewF", "New Log", P, &K::NewF_Click);
    item(newMenu, NewC, "NewC", "New Contest", P, &K::NewC_Click);
    item(FileMenu, RLG, "RLG", "Retrieve Log", P, &K::RLG_Click);
    item(FileMenu, SSet, "SSet", "Save Setup", P);
    item(FileMenu, WipeL, "WipeL", "Wipe Log", P, &K::WipeL_Click);

    ToolsMenu = menu("Tools", "&Tools");
    item(ToolsMenu, DDD, "DDD", "Download Latest CTY.DAT file (internet)", P);
    item(ToolsMenu, dfds, "dfds", "Download Latest Master Check File (internet)", P);
    item(ToolsMenu, KeyS, "KeyS", "Display KeyStroke.log", P, &K::KeyS_Click);
    item(ToolsMenu, Merge_Cabrillo_Files, "Merge_Cabrillo_Files", "Merge Cabrillo Files", M);
    item(ToolsMenu, RePoints, "RePoints", "Recalculate all Points", P, &K::RePoints_Click);
    item(ToolsMenu, RRCA, "RRCA", "Recalculate Mult and Score", P, &K::RRCA_Click);
    item(ToolsMenu, RNM, "RNM", "Renumber All Records", P, &K::RNM_Click);
    item(ToolsMenu, RPR, "RPR", "Repair Corrupt Log", P, &K::RPR_Click);
    item(ToolsMenu, ResLast, "ResLast", "Restore Last Deleted Record", P, &K::ResLast_Click);
    item(ToolsMenu, RB, "RB", "Reverse Beacon", P, &K::RB_Click);
    item(ToolsMenu, Scrub, "Scrub", "Scrub Data", P, &K::Scrub_Click);
    item(ToolsMenu, SumSheet, "SumSheet", "Summary Sheet", M, &K::SumSheet_Click);
    item(ToolsMenu, SusProb, "SusProb", "Suspected Problems", M, &K::SusProb_Click);
    item(ToolsMenu, UPALL, "UPALL", "Update All Address from QRZ", P, &K::UPALL_Click);
    item(ToolsMenu, UWPX, "UWPX", "Update WPX and Grid", P);

    Rpts = new QAction(QStringLiteral("&Reports"), this);
    Rpts->setObjectName(QStringLiteral("Rpts"));
    connect(Rpts, &QAction::triggered, this, [this] { Rpts_Click(); });
    MenuBar->addAction(Rpts);

    ViewMenu = menu("View", "&View");
    WindowsMenu = ViewMenu;
    item(ViewMenu, AntCont, "AntCont", "Antenna Control", M);
    item(ViewMenu, country, "country", "Country", M);
    item(ViewMenu, QND, "QND", "Quenodel", P);
    item(ViewMenu, RTTYP, "RTTYP", "Digital Interface", M);
    item(ViewMenu, DirectP, "DirectP", "Direct Port Control", M, &K::DirectP_Click);
    item(ViewMenu, ESCreen, "ESCreen", "Entry Screen", M, &K::ESCreen_Click);
    item(ViewMenu, GraphDisp, "GraphDisp", "Band Maps/Q's/Mult's", M, &K::GraphDisp_Click);
    item(ViewMenu, LCDtime, "LCDtime", "LCD Clock", M, &K::LCDtime_Click);
    item(ViewMenu, LWM, "LWM", "Link To Remote Maps", M, &K::LWM_Click);
    // The log browser, also from any window by Ctrl+B, as the Daily Log's "Call:" button opens it.
    item(ViewMenu, LogBrowse, "LogBrowse", "Log Browser", P);
    connect(LogBrowse, &QAction::triggered, this, [this] { Command11_Click(14); });
    LogBrowse->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    LogBrowse->setShortcutContext(Qt::ApplicationShortcut);
    item(ViewMenu, MX, "MX", "Mixer", P, &K::MX_Click);
    item(ViewMenu, Multx, "Multx", "Multipliers", M, &K::Multx_Click);
    item(ViewMenu, ResultsWin, "ResultsWin", "Results", M, &K::ResultsWin_Click);
    QMenu* naMaps = submenu(ViewMenu, SFDF, "SFDF", "North America Map");
    item(naMaps, USMAP, "USMAP", "North America Map", M, &K::USMAP_Click);
    item(naMaps, USMAP1, "USMAP1", "North America Map 1", M, &K::USMAP1_Click);
    QMenu* terminals = submenu(ViewMenu, PPT, "PPT", "Packet or Telnet");
    item(terminals, commwindow, "commwindow", "Packet or Telnet 1", M);
    item(terminals, TN2, "TN2", "Packet or Telnet 2", M);
    item(ViewMenu, master, "master", "Partial List Edit", M, &K::master_Click);
    item(ViewMenu, PLookup, "PLookup", "Partial Lookup", M, &K::PLookup_Click);
    item(ViewMenu, Phrases_Menu, "Phrases_Menu", "Phrases", M);
    item(ViewMenu, QRZW, "QRZW", "QRZ Window", M, &K::QRZW_Click);
    QMenu* rates = submenu(ViewMenu, hdf, "hdf", "QSO Rate");
    item(rates, QSORate_Menu, "QSORate_Menu", "QSO Rate", M, &K::QSORate_Menu_Click);
    item(rates, QSORate1_Menu, "QSORate1_Menu", "QSO Rate 1", M, &K::QSORate1_Menu_Click);
    item(ViewMenu, RptProb, "RptProb", "Report a Problem", P, &K::RptProb_Click);
    item(ViewMenu, RIG1, "RIG1", "Rig", M, &K::RIG1_Click);
    item(ViewMenu, RNS, "RNS", "Runs", M, &K::RNS_Click);
    item(ViewMenu, ShortWave, "ShortWave", "Short Wave list", M);
    item(ViewMenu, VCMD, "VCMD", "Speech Recognition", M, &K::VCMD_Click);
    item(ViewMenu, SP, "SP", "Spectrum Analyser/Decoder", M);
    item(ViewMenu, SpotLog, "SpotLog", "Spot Log", M);
    item(ViewMenu, SSTVX, "SSTVX", "Slow Scan TV", M);
    item(ViewMenu, STAT, "STAT", "Statistics", M, &K::STAT_Click);
    item(ViewMenu, TxtToSpeech, "TxtToSpeech", "Text to Speech", M, &K::TxtToSpeech_Click);
    item(ViewMenu, VoiceK, "VoiceK", "&Voice Keyer", M);
    item(ViewMenu, Display_Map, "Display_Map", "World Map", M, &K::Display_Map_Click);
    item(ViewMenu, ZipCT, "ZipCT", "Zip Code Table", M, &K::ZipCT_Click);

    setup = menu("setup", "&Setup");
    item(setup, contest, "contest", "&Contest", P);
    item(setup, defaults, "defaults", "&Defaults", P);
    item(setup, Config, "Config", "Config", P);
    item(setup, SoundD, "SoundD", "Sound Device", P);

    ApplicationsMenu->setTitle(QStringLiteral("&Applications"));
    MenuBar->addMenu(ApplicationsMenu);

    MenuBar->addAction(About);
    About->setText(QStringLiteral("&About"));
    Help = new QAction(QStringLiteral("&Help"), this);
    Help->setObjectName(QStringLiteral("Help"));
    connect(Help, &QAction::triggered, this, [this] { Help_Click(); });
    MenuBar->addAction(Help);
    MaxAll->setCheckable(false);
    connect(MaxAll, &QAction::triggered, this, [this] { MaxAll_Click(); });
    MenuBar->addAction(MaxAll);

    // The old menus are empty now; the Applications menu was kept.
    for (QMenu* m : oldMenus)
        if (m != ApplicationsMenu)
            delete m;

    // The CW Practice page's file buttons.
    QWidget* practice = SSTab1->widget(5);
    Load_File = new QPushButton(QStringLiteral("Load File"), practice);
    Load_File->setObjectName(QStringLiteral("Load_File"));
    Load_File->setAccessibleName(QStringLiteral("Load File"));
    Save_File = new QPushButton(QStringLiteral("Save File"), practice);
    Save_File->setObjectName(QStringLiteral("Save_File"));
    Save_File->setAccessibleName(QStringLiteral("Save File"));
    if (auto* grid = qobject_cast<QGridLayout*>(practice->layout())) {
        const int row = grid->rowCount();
        grid->addWidget(Load_File, row, 0);
        grid->addWidget(Save_File, row, 1);
    }
    connect(Load_File, &QPushButton::clicked, this, [this] { Load_File_Click(); });
    connect(Save_File, &QPushButton::clicked, this, [this] { Save_File_Click(); });
    new FileButtonEvents(*this, Load_File, &Kestrion::Load_File_MouseDown, &Kestrion::Load_File_MouseMove);
    new FileButtonEvents(*this, Save_File, &Kestrion::Save_File_MouseDown, &Kestrion::Save_File_MouseMove);
}
