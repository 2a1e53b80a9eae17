#include "reports/ReportsF.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace reportlist {

const std::vector<Entry>& entries()
{
    using S = Source;
    static const std::vector<Entry> list = {
        {"5160 Labels (Three Across)", "QSL.RPT", {{1, S::Log}}, "5160 Labels (Three Across)"},
        {"5197 Labels (Two Across)", "QSL1.RPT", {{1, S::Log}}, "5197 Label (Two across)"},
        {"5160 Labels (With Return Add)", "QSL2.RPT", {{1, S::Log}, {2, S::Station}}, "5160 Labels (With return address)"},
        {"5197 Labels (Large Doubles)", "QSL3.RPT", {{1, S::Log}}, "5197 labels (large doubles)"},
        {"5160 Return Address", "RADDR.RPT", {{2, S::Station}, {1, S::Log}}, "5160 return address"},
        {"QSL Pending", "QSLPEND.RPT", {{1, S::Log}}, "Q S L Pending"},
        {"QSL Sent", "QSLSENT.RPT", {{1, S::Log}}, "Q S L sent"},
        {"Grid Report", "GRID.RPT", {{1, S::Log}}, "Grid Report"},
        {"Log By Prefix Report", "PREFIX.RPT", {}, "Log by prefix report"},
        {"ITU Zone Report", "ZONE.RPT", {{1, S::Log}}, "I T U zone report"},
        {"County Report", "COUNTY.RPT", {{1, S::Log}}, "County Report"},
        {"Log Report (Sorted by date and time)", "LOG.RPT", {{1, S::Log}}, "Log report (sorted by date and time)"},
        {"Log Report (Sorted by call and band)", "LOG1.RPT", {{1, S::Log}}, "log report sorted by call and band"},
        {"Log Report (Sorted by Operator)", "LOG2.RPT", {{1, S::Log}}, nullptr},
        {"Prefix Data Base By Prefix", "PREF.RPT", {{0, S::Prefix}}, "Prefix data base by prefix"},
        {"Prefix Data Base By Name", "PREF1.RPT", {{0, S::Prefix}}, "Prefix data base by name"},
        {"Short Wave Data Base By Country", "SW.RPT", {{0, S::ShortWave}}, "short wave data base by country"},
        {"Short Wave By Station", "SW1.RPT", {{0, S::ShortWave}}, "short wave by station"},
        {"Short Wave By Freq", "SW2.RPT", {{0, S::ShortWave}}, "short wave by frequency"},
        {"CQ Zone Report", "ZONE1.RPT", {}, "C Q zone report"},
        {"Off Time Report", "OFFTIME.RPT", {{1, S::Log}}, "Off time report"},
        {"Contest List Report", "CONTESTSET.RPT", {{0, S::Contest}}, "Contest list report"},
        {"DX Spot Data Base Report", "DXSPOT.RPT", {{0, S::Spot}}, "D X spot data base report"},
        {"DX Spot By Freq", "DXSPOT1.RPT", {{0, S::Spot}}, "D X spot by frequency"},
        {"States Worked", "STATES.RPT", {{1, S::Log}}, "States Worked"},
        {"Entity Worked", "NONSTATE.RPT", {{1, S::Log}}, "Entity Worked"},
        {"Partial Call List", "MASTER.RPT", {{0, S::Master}}, "partial call list"},
        {"RAC Report", "RAC.RPT", {{1, S::Log}}, "R A C report"},
        {"IOTA Needed", "IOTA3.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}}, nullptr},
        {"IOTA Report by Name", "IOTA.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}}, "I O T A report by name"},
        {"IOTA Report by IOTA", "IOTA1.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}},
         "I O T A report by I O T A"},
        {"IOTA QSL Received", "IOTA2.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}}, nullptr},
        {"IOTA QSL Sent", "IOTA4.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}}, nullptr},
        {"DXCC Needed ", "DXCC3.RPT", {{1, S::Awards}, {2, S::Awards}}, nullptr},
        {"DXCC Report by Name", "DXCC.RPT", {{1, S::Awards}, {2, S::Awards}}, "D X C C report by name"},
        {"DXCC Report by Prefix", "DXCC1.RPT", {{1, S::Awards}, {2, S::Awards}}, "D X C C report by prefix"},
        {"DXCC QSL Received", "DXCC2.RPT", {{1, S::Awards}, {2, S::Awards}}, nullptr},
        {"DXCC QSL Sent", "DXCC4.RPT", {{1, S::Awards}, {2, S::Awards}}, nullptr},
        {"WACounty Needed", "WACNTY3.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}, {4, S::Awards}}, nullptr},
        {"WACounty Report by State", "WACNTY.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}, {4, S::Awards}},
         "Worked All County report by state"},
        {"WACounty Report by County", "WACNTY1.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}, {4, S::Awards}},
         "Worked All County report by county"},
        {"WACounty QSL Received", "WACNTY2.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}, {4, S::Awards}}, nullptr},
        {"WACounty QSL Sent", "WACNTY4.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}, {4, S::Awards}}, nullptr},
        {"WAStates Needed", "WAS2.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}, {4, S::Awards}, {5, S::Awards}},
         nullptr},
        {"WAStates Report", "WAS.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}, {4, S::Awards}, {5, S::Awards}},
         "Worked All States Report"},
        {"WAStates QSL Received", "WAS1.RPT",
         {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}, {4, S::Awards}, {5, S::Awards}}, nullptr},
        {"WAStates QSL Sent", "WAS3.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}, {4, S::Awards}, {5, S::Awards}},
         nullptr},
        {"WPX Worked Report", "WPX.RPT", {{1, S::Awards}, {2, S::Awards}, {3, S::Awards}, {4, S::Awards}}, "W P X report"},
    };
    return list;
}

QString fileOf(Source source, const QString& logFile)
{
    switch (source) {
    case Source::Log: return logFile;
    case Source::Station: return QStringLiteral("STATION.MDB");
    case Source::Prefix: return QStringLiteral("PREFIX.MDB");
    case Source::ShortWave: return QStringLiteral("SHORTW.MDB");
    case Source::Contest: return QStringLiteral("CONTEST.MDB");
    case Source::Spot: return SpotPath + QStringLiteral("DXSPOT.MDB");
    case Source::Master: return QStringLiteral("MASTER.MDB");
    case Source::Awards: return QStringLiteral("AWARDS.MDB");
    }
    return {};
}

void prepare(platform::Report& r, const QString& dataFile0)
{
    for (int i = 1; i <= 5; ++i)
        r.setDataFiles(i, QString());
    r.setDataFiles(0, dataFile0);
    r.PreviewPrintButton = true;
    r.PreviewSaveButton = true;
    r.WindowTop = 100;
    r.WindowLeft = 100;
    r.WindowWidth = 640;
    r.WindowHeight = 480;
}

} // namespace reportlist

namespace {
const QString kFixCaption = QStringLiteral("Fix Report Data");
const QString kWaitCaption = QStringLiteral("Please Wait");
const QString kPosFile = QStringLiteral("ReportsF.Pos");

QString logFile()
{
    Kestrion* main = ui::ifLoaded<Kestrion>();
    return main ? main->UsingDataBase->text() : QString();
}
} // namespace

ReportsF::ReportsF()
{
    // The window stays on top: its previews stand in front of it.
    CrystalReport1.Owner = this;
    setObjectName(QStringLiteral("ReportsF"));
    setWindowTitle(QStringLiteral("Reports"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    // The operator may make the window as small as he likes.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    Label1 = new ui::Label(QStringLiteral("Double Click On Report Name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(Label1->text());
    Label1->setAlignment(Qt::AlignCenter);
    List1 = new ui::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Reports"));
    for (const reportlist::Entry& e : reportlist::entries())
        List1->AddItem(QString::fromLatin1(e.caption));
    Command2 = new QPushButton(kFixCaption, this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(kFixCaption);
    Command2->setMouseTracking(true);
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Close"));
    layout->addWidget(Label1);
    layout->addWidget(List1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    resize(ui::toPixels(4500), ui::toPixels(6000));

    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, &ReportsF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ReportsF::Command2_Click);
    // Enter runs the chosen report as a double click does.
    watched_ = {Label1, List1, List1->viewport(), Command1, Command2};
    for (QWidget* w : watched_)
        w->installEventFilter(this);
}

ReportsF::~ReportsF()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

// ---- Life cycle ----

void ReportsF::Form_Load()
{
    Module1::SetTopMost(this, kTrue);
    if (ShuttingDown)
        return;
    try {
        posfile::Reader pos(kPosFile);
        posfile::placeByRuleA(*this, pos);
    } catch (const std::exception&) {
    }
}

void ReportsF::Form_Activate()
{
    if (List1->isVisible())
        List1->setFocus();
}

void ReportsF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (posfile::passesWriteTest(*this))
        posfile::write(kPosFile, {posfile::singleText(Top()), posfile::singleText(Left())});
}

void ReportsF::UnloadMe() { ui::unload(this); }

void ReportsF::Command1_Click() { ui::unload(this); }

// ---- Reports ----

void ReportsF::List1_DblClick()
{
    const int at = List1->ListIndex();
    const auto& list = reportlist::entries();
    const reportlist::Entry* entry = at >= 0 && at < int(list.size()) ? &list[size_t(at)] : nullptr;
    platform::Report& r = CrystalReport1;
    try {
        reportlist::prepare(r, logFile());
        if (entry) {
            for (const auto& [index, source] : entry->dataFiles)
                r.setDataFiles(index, reportlist::fileOf(source, logFile()));
            r.ReportFileName = QString::fromLatin1(entry->file);
        }
        r.WindowTitle = entry ? QString::fromLatin1(entry->caption) : QString();
        r.setAction(1);
    } catch (const std::exception&) {
        const QString message =
            (entry ? QString::fromLatin1(entry->file) : QString()) + QStringLiteral(" not found or corrupt.");
        SpeechEcho(message);
        ui::msgBox(message);
    }
}

void ReportsF::Label1_DblClick()
{
    platform::Report& r = CrystalReport1;
    try {
        r.setDataFiles(0, logFile());
        r.ReportFileName = QStringLiteral("QSL.RPT");
        r.setAction(1);
    } catch (const std::exception&) {
        const QString message = QStringLiteral("QSL.RPT not found or corrupt.");
        SpeechEcho(message);
        ui::msgBox(message);
    }
}

// ---- Fix Report Data ----

void ReportsF::Command2_Click()
{
    RescanRunning = -1;
    // A pass of this button is running already.
    if (Command2->text() == kWaitCaption)
        return;
    Command2->setText(kWaitCaption);
    // The caption and the whole-log flag are put back however the pass ends.
    struct Restore
    {
        QPushButton* button;
        ~Restore()
        {
            button->setText(kFixCaption);
            RescanRunning = 0;
        }
    } restore{Command2};
    // The pass walks the whole log, whatever mode the look-up left behind.
    PrefixOnly = 0;
    ui::form<Kestrion>()->GetPref(QString());
}

void ReportsF::Command2_MouseMove()
{
    if (DisplayPrompts && !RescanRunning)
        Command2->setToolTip(QStringLiteral("Fix entity,prefix,and zone for every log entry"));
}

// ---- Speech and mouse ----

void ReportsF::Control_MouseDown(const QString& control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (control == QLatin1String("Command1") || control == QLatin1String("ReportsF")) {
        SpeechEcho(QStringLiteral("Close"));
    } else if (control == QLatin1String("List1")) {
        const int at = List1->ListIndex();
        const auto& list = reportlist::entries();
        if (at >= 0 && at < int(list.size()) && list[size_t(at)].spoken)
            SpeechEcho(QString::fromLatin1(list[size_t(at)].spoken));
    }
}

bool ReportsF::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched == List1->viewport() ? QStringLiteral("List1") : watched->objectName();
    if (event->type() == QEvent::KeyPress && watched == List1) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && List1->ListIndex() >= 0) {
            List1_DblClick();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress)
        Control_MouseDown(name, ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
    else if (event->type() == QEvent::MouseButtonDblClick && watched == Label1)
        Label1_DblClick();
    else if (event->type() == QEvent::MouseMove && watched == Command2)
        Command2_MouseMove();
    return ui::Form::eventFilter(watched, event);
}

void ReportsF::mousePressEvent(QMouseEvent* event)
{
    Control_MouseDown(objectName(), ui::buttonCode(event->button()));
    ui::Form::mousePressEvent(event);
}
