// The band-map launcher: its controls in twips, load and unload with the
// shared position file, the band boxes, the spot-logging switches, the four
// deletions and the per-band counts.
#include "cluster/ShowSpotsF.h"

#include "cluster/BandWindows.h"
#include "cluster/CommForm.h"
#include "cluster/SpotStats.h"
#include "cluster/SpotStore.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

constexpr int DesignWidth = 5175;
constexpr int DesignHeight = 4170;

// The deletions' band ranges, kHz, both ends included, in row order (6 m
// first): the 6 m range runs up to 144000.
const spotparse::Range kDeleteRanges[9] = {
    {50000, 144000}, {28000, 29700}, {21000, 21450}, {18068, 18168}, {14000, 14350},
    {10100, 10150},  {7000, 7300},   {3500, 4000},   {1800, 2000},
};

// The band window of each row (6 m first).
constexpr Band kRowBands[9] = {Band::B6,  Band::B10, Band::B15, Band::B17, Band::B20,
                               Band::B30, Band::B40, Band::B80, Band::B160};

const QString kQuickHelp = QStringLiteral(
    "To display band maps check the appropriate checkbox then click the \n"
    "'Display Checked band maps' button. To delete spots check the appropriate \n"
    "checkbox's and then click the appropriate button. \n\n"
    "The Q's column displays all spots in that band that have not been worked. \n"
    "The Mult's column displays all spots where the multiplier has not been worked.");

const QString kAskClear = QStringLiteral("Are you sure you want to clear the file?");
const QString kCleared = QStringLiteral("Spot File is clear.");

} // namespace

ShowSpotsF::ShowSpotsF()
{
    recount_.setSingleShot(true);
    recount_.setInterval(0);
    connect(&recount_, &QTimer::timeout, this, [this] {
        for (QLabel* l : qLabels())
            l->clear();
        for (QLabel* l : multLabels())
            l->clear();
        GetStats();
    });
    setObjectName(QStringLiteral("ShowSpotsF"));
    setWindowTitle(QStringLiteral("Display Band Maps/Mults"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    buildControls();
    resize(ui::toPixels(DesignWidth), ui::toPixels(DesignHeight));
}

ShowSpotsF::~ShowSpotsF()
{
    for (QWidget* w : echoed_)
        w->removeEventFilter(this);
}

void ShowSpotsF::buildControls()
{
    using lookupui::place;
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Band Maps"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Q's"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Mult's"));
    Label4 = lookupui::label(this, "Label4", QStringLiteral("ShowSpots"));
    place(Label1, 240, 120, 1500, 255);
    place(Label2, 2280, 120, 735, 255);
    place(Label3, 3360, 120, 855, 255);
    place(Label4, 5400, 120, 1000, 255);

    struct RowSpec
    {
        ui::CheckBox** box;
        const char* boxName;
        const char* caption;
        QLabel** qs;
        const char* qsName;
        QLabel** mults;
        const char* multName;
    };
    const RowSpec rows[9] = {
        {&SixM, "SixM", "6 Meter", &SixMLabel, "SixMLabel", &SixMult, "SixMult"},
        {&Check1, "Check1", "10 Meter", &TenMLabel, "TenMLabel", &TenMult, "TenMult"},
        {&Check2, "Check2", "15 Meter", &FifteenMLabel, "FifteenMLabel", &Fifteenmult, "Fifteenmult"},
        {&Check9, "Check9", "17 Meter", &SeventeenMLabel, "SeventeenMLabel", &Seventeenmult, "Seventeenmult"},
        {&Check3, "Check3", "20 Meter", &TwentyMLabel, "TwentyMLabel", &Twentymult, "Twentymult"},
        {&Check10, "Check10", "30 Meter", &ThirtyMLabel, "ThirtyMLabel", &Thirtymult, "Thirtymult"},
        {&Check4, "Check4", "40 Meter", &FourtyMLabel, "FourtyMLabel", &Fourtymult, "Fourtymult"},
        {&Check5, "Check5", "80 Meter", &EightyMLabel, "EightyMLabel", &Eightmult, "Eightmult"},
        {&Check6, "Check6", "160 Meter", &OneSixtyMLabel, "OneSixtyMLabel", &Onesixtymult, "Onesixtymult"},
    };
    int top = 400;
    for (const RowSpec& r : rows) {
        const QString caption = QLatin1String(r.caption);
        *r.box = lookupui::checkBox(this, r.boxName, caption);
        *r.qs = lookupui::label(this, r.qsName, QString());
        (*r.qs)->setAccessibleName(caption + QStringLiteral(" Q's"));
        *r.mults = lookupui::label(this, r.multName, QString());
        (*r.mults)->setAccessibleName(caption + QStringLiteral(" Mult's"));
        place(*r.box, 240, top, 1800, 255);
        place(*r.qs, 2280, top, 735, 255);
        place(*r.mults, 3360, top, 855, 255);
        top += 255;
    }

    Check7 = lookupui::checkBox(this, "Check7", QStringLiteral("Enable Spot logging"));
    Check8 = lookupui::checkBox(this, "Check8", QStringLiteral("Get Spots from telnet spot.log"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Display Checked Band Maps"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Close"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Delete All Spots"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Delete All Except Local Adds"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Delete Spots For Checked Bands"));
    Command6 = lookupui::button(this, "Command6", QStringLiteral("Delete Checked Except Adds"));
    Command7 = lookupui::button(this, "Command7", QStringLiteral("Refresh"));
    Command8 = lookupui::button(this, "Command8", QStringLiteral("Quick Help"));
    place(Check7, 240, 2760, 2295, 255);
    place(Command7, 2640, 2730, 2400, 300);
    place(Command3, 120, 3075, 2400, 300);
    place(Command4, 2640, 3075, 2400, 300);
    place(Command6, 120, 3420, 2400, 300);
    place(Command5, 2640, 3420, 2400, 300);
    place(Command1, 120, 3780, 2400, 300);
    place(Command8, 2640, 3780, 1200, 300);
    place(Command2, 3960, 3750, 1080, 360);
    // Beyond the right edge at the design size; its click step still acts.
    place(Check8, 5400, 2760, 2800, 255);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Check7, &ui::CheckBox::Click, this, [this] { Check7_Click(); });
    connect(Check8, &ui::CheckBox::Click, this, [this] { Check8_Click(); });

    echoed_ = {Check1, Check2, Check9, Check3, Check10, Check4, Check5, Check6, Check7, Check8,
               Command1, Command2, Command3};
    for (QWidget* w : echoed_)
        w->installEventFilter(this);
}

std::array<ui::CheckBox*, 9> ShowSpotsF::bandBoxes() const
{
    return {SixM, Check1, Check2, Check9, Check3, Check10, Check4, Check5, Check6};
}

std::array<QLabel*, 9> ShowSpotsF::qLabels() const
{
    return {SixMLabel, TenMLabel, FifteenMLabel, SeventeenMLabel, TwentyMLabel,
            ThirtyMLabel, FourtyMLabel, EightyMLabel, OneSixtyMLabel};
}

std::array<QLabel*, 9> ShowSpotsF::multLabels() const
{
    return {SixMult, TenMult, Fifteenmult, Seventeenmult, Twentymult, Thirtymult, Fourtymult, Eightmult, Onesixtymult};
}

// ---------------------------------------------------------------- life cycle

void ShowSpotsF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    auto skipOnError = [](auto&& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    // Both switches live in the first cluster terminal, loaded unseen when needed.
    skipOnError([this] {
        if (ui::form<CommForm>()->SpotEnabled->isChecked())
            Check7->setValue(1);
    });
    skipOnError([this] {
        if (ui::form<CommForm>()->From_SpotLog->Value() == 1)
            Check8->setValue(1);
    });
    skipOnError([this] {
        // One file for every settings profile.
        posfile::Reader r(QStringLiteral("ShowSpotsF.pos"), posfile::Profile::Shared);
        void (ui::Form::*setters[])(int) = {&ui::Form::setTop, &ui::Form::setLeft, &ui::Form::setHeight};
        for (auto set : setters) {
            if (r.atEnd())
                break;
            if (const double v = conv::Val(r.text()); v > 0)
                (this->*set)(static_cast<int>(v));
        }
    });
    skipOnError([this] { GetStats(); });
}

void ShowSpotsF::Form_Unload(int& cancel)
{
    (void)cancel;
    lookupui::setMenuTick("GraphDisp", false);
    try {
        if (Module::IsFormVisible(this))
            posfile::write(QStringLiteral("ShowSpotsF.pos"),
                           {posfile::wholeText(Top()), posfile::wholeText(Left()), posfile::wholeText(Height())},
                           posfile::Profile::Shared);
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Error 48 ") + QString::fromUtf8(e.what()));
    }
}

void ShowSpotsF::UnloadMe() { ui::unload(this); }

// ---------------------------------------------------------------- the counts

void ShowSpotsF::GetStats()
{
    Kestrion* main = ui::ifLoaded<Kestrion>();
    if (!main)
        return;
    spotstats::Flags flags;
    flags.eachBand = Each_Band != 0;
    flags.prefixMults = ALLPrefixCopy != 0;
    flags.workedMults = WorkedMults;
    spotstats::Counts counts;
    try {
        spotstats::gather(main->UsingDataBase->text(), SpotPath + QStringLiteral("DXSPOT.MDB"), flags, counts);
    } catch (const std::exception&) {
        // Without the log nothing is counted; the labels stay empty.
        return;
    }
    const auto qs = qLabels();
    const auto mults = multLabels();
    for (size_t i = 0; i < qs.size(); ++i) {
        // Counted on from what the labels show.
        qs[i]->setText(spotstats::countText(conv::CLng(conv::Val(qs[i]->text())) + counts.qs[i]));
        mults[i]->setText(spotstats::countText(conv::CLng(conv::Val(mults[i]->text())) + counts.mults[i]));
    }
}

void ShowSpotsF::followMaps()
{
    if (!recount_.isActive())
        recount_.start();
}

// ---------------------------------------------------------------- band windows

void ShowSpotsF::RefreshEm()
{
    SpotLogImported = kFalse;
    PageStart = 0;
    for (Band b : {Band::B6, Band::B10, Band::B12, Band::B15, Band::B17, Band::B20, Band::B30, Band::B40, Band::B80,
                   Band::B160}) {
        if (bandWindowOpen(b) == 0)
            continue;
        if (BandWindow* w = bandWindow(b, false))
            w->DisplayDX(QString());
    }
}

void ShowSpotsF::Command1_Click()
{
    const auto boxes = bandBoxes();
    // 6, 10, 30, 15, 20, 40, 80, 160 and 17 m.
    const size_t order[9] = {0, 1, 5, 2, 4, 6, 7, 8, 3};
    for (size_t i : order)
        if (boxes[i]->Value() == 1)
            bandWindow(kRowBands[i], true)->Show();
    for (size_t i : order)
        boxes[i]->setValue(0);
    RefreshEm();
}

void ShowSpotsF::tickOnly(const QString& caption)
{
    for (ui::CheckBox* box : bandBoxes())
        box->setValue(box->text() == caption ? 1 : 0);
}

void ShowSpotsF::Command2_Click() { ui::unload(this); }

void ShowSpotsF::Command7_Click()
{
    // Closed and opened afresh, so that the counts are made anew; the main
    // window's item stays ticked, as the window is open.
    if (!ui::unload(this))
        return;
    ui::form<ShowSpotsF>()->Show();
    lookupui::setMenuTick("GraphDisp", true);
}

void ShowSpotsF::Command8_Click() { ui::msgBox(kQuickHelp); }

// ---------------------------------------------------------------- deletions

void ShowSpotsF::deleteSpots(bool byBand, bool keepManual)
{
    SpeechEcho(kAskClear + QStringLiteral(" Enter Y or N"));
    if (ui::msgBox(kAskClear, ui::vbYesNo) != ui::vbYes)
        return;
    std::vector<spotparse::Range> ranges;
    if (byBand) {
        const auto boxes = bandBoxes();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]->Value() == 1)
                ranges.push_back(kDeleteRanges[i]);
    }
    QString failure;
    // With no band box ticked a band deletion has nothing to delete.
    if (!byBand || !ranges.empty()) {
        try {
            spotstore::deleteSpots(platform::resolveCase(SpotPath + QStringLiteral("DXSPOT.MDB")), ranges, keepManual);
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    RefreshEm();
    // Spots deleted before a failure stay deleted; the operator is told the rest stayed.
    const QString message =
        failure.isEmpty() ? kCleared : QStringLiteral("The spot file could not be cleared: ") + failure;
    SpeechEcho(message);
    ui::msgBox(message);
}

void ShowSpotsF::Command3_Click() { deleteSpots(false, false); }
void ShowSpotsF::Command4_Click() { deleteSpots(false, true); }
void ShowSpotsF::Command5_Click() { deleteSpots(true, false); }
void ShowSpotsF::Command6_Click() { deleteSpots(true, true); }

// ---------------------------------------------------------------- spot logging

void ShowSpotsF::Check7_Click()
{
    const int v = Check7->Value();
    if (v == 2)
        return;
    try {
        CommForm* terminal = ui::form<CommForm>();
        terminal->SpotEnabled->setChecked(v == 1);
        if (v == 0)
            terminal->From_SpotLog->setValue(0);
    } catch (const std::exception&) {
    }
}

void ShowSpotsF::Check8_Click()
{
    const int v = Check8->Value();
    if (v == 2)
        return;
    try {
        CommForm* terminal = ui::form<CommForm>();
        terminal->SpotEnabled->setChecked(v == 1);
        terminal->From_SpotLog->setValue(v);
        if (v == 1)
            Check7->setValue(1);
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------- speech echo

void ShowSpotsF::Control_MouseDown(QWidget* control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    struct Echo
    {
        QWidget* control;
        const char* on;
        const char* off;
    };
    const Echo echoes[] = {
        {Check1, "View 10 meter band map on", "View 10 meter band map off"},
        {Check2, "View 15 meter band map on", "View 15 meter band map off"},
        {Check9, "View 17 meter band map on", "View 17 meter band map off"},
        {Check3, "View 20 meter band map on", "View 20 meter band map off"},
        {Check10, "View 30 meter band map on", "View 30 meter band map off"},
        {Check4, "View 40 meter band map on", "View 40 meter band map off"},
        {Check5, "View 80 meter band map on", "View 80 meter band map off"},
        {Check6, "View 160 meter band map on", "View 160 meter band map off"},
        {Check7, "Enable spot logging on", "Enable spot logging off"},
        {Check8, "Get spots from telnet spot log on", "Get spots from telnet spot log off"},
        {Command1, "Continue", "Continue"},
        {Command2, "Close", "Close"},
        {Command3, "Clear spot log", "Clear spot log"},
    };
    for (const Echo& e : echoes) {
        if (e.control != control)
            continue;
        const auto* box = qobject_cast<ui::CheckBox*>(control);
        const int value = box ? box->Value() : 1;
        if (value == 1)
            SpeechEcho(QLatin1String(e.on));
        else if (value == 0)
            SpeechEcho(QLatin1String(e.off));
        return;
    }
}

bool ShowSpotsF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            Control_MouseDown(qobject_cast<QWidget*>(watched), 2);
            return true; // a right click leaves a box's value alone
        }
    }
    return ui::Form::eventFilter(watched, event);
}
