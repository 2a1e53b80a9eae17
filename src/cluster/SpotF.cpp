// The spot table window: its controls in twips, the grid over the spot
// table, the lists of the sort buttons, the deletions, the worked test, the
// tuning and hand-over, the layout rule and the position file.
#include "cluster/SpotF.h"

#include "contest/lookup/LookupState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "log/LogDate.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/ChooseOnEnter.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {

struct GridColumn
{
    const char* caption;
    const char* field;
};
constexpr GridColumn kColumns[SpotF::GridColumns] = {
    {"Freq", "Freq"},     {"Call", "Call"},       {"Date", "SDate"},   {"Time", "STime"},
    {"Entity", "Entity"}, {"CQzone", "CQZone"}, {"Zone", "ITUZone"},
};

// The model column of a field, -1 when the list has none.
int sourceColumn(const QAbstractItemModel& model, const char* field)
{
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The grid's column captions over the spot table's field names.
class Captions : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const QVariant v = QIdentityProxyModel::headerData(section, orientation, role);
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return v;
        for (const GridColumn& c : kColumns)
            if (v.toString().compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
                return QLatin1String(c.caption);
        return v;
    }
};

QString spotDatabase() { return SpotPath + QStringLiteral("DXSPOT.MDB"); }

void moveTop(QWidget* w, int twips) { w->move(w->x(), ui::toPixels(twips)); }
int topOf(const QWidget* w) { return ui::toTwips(w->y()); }
int leftOf(const QWidget* w) { return ui::toTwips(w->x()); }

} // namespace

SpotF::SpotF()
{
    setObjectName(QStringLiteral("SpotF"));
    setWindowTitle(QStringLiteral("Spots"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    buildControls();
    resize(ui::toPixels(7575), ui::toPixels(6435));
}

SpotF::~SpotF()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
    DBGrid1->setModel(nullptr);
    delete captions_;
    delete Data1;
}

void SpotF::buildControls()
{
    using lookupui::place;
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Spot Log Manual Entry Screen     "));
    place(Label1, 2520, 120, 3500, 255);
    Label2 = lookupui::label(this, "Label2",
                             QStringLiteral("Would be easier to enter spots by using the ADD buton on the rig"));
    Label2->setStyleSheet(QStringLiteral("color: #ff0000;"));
    place(Label2, 720, 360, 6500, 255);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Spots"));
    place(DBGrid1, 240, 720, 7095, 4215);
    DBGrid1->horizontalHeader()->setDefaultSectionSize(ui::toPixels(930));
    Data1 = new LogView;
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setNewRow(true);
    captions_ = new Captions;
    captions_->setSourceModel(Data1);
    DBGrid1->setModel(captions_);

    Command7 = lookupui::button(this, "Command7", QStringLiteral("Delete if Dupe"));
    place(Command7, 1440, 5040, 1455, 375);
    Command8 = lookupui::button(this, "Command8", QStringLiteral("Sort By Entity"));
    place(Command8, 3360, 5040, 1455, 375);
    Label5 = lookupui::label(this, "Label5", QStringLiteral("Lag Time Secs"));
    place(Label5, 5280, 5040, 1200, 255);
    Text3 = lookupui::textBox(this, "Text3", QStringLiteral("Lag Time Secs"));
    place(Text3, 6480, 5040, 975, 285);
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Freq From:"));
    place(Label3, 5640, 5400, 840, 255);
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Freq From:"));
    place(Text1, 6480, 5400, 975, 285);
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Delete Line"));
    place(Command4, 1440, 5520, 1455, 375);
    Command6 = lookupui::button(this, "Command6", QStringLiteral("Sort By Date"));
    place(Command6, 3360, 5520, 1455, 375);
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Delete Selected List"));
    // Its caption in two lines, as the button is narrow.
    Command3->setText(QStringLiteral("Delete Selected\nList"));
    Command3->setAccessibleName(QStringLiteral("Delete Selected List"));
    place(Command3, 120, 5760, 1215, 495);
    Label4 = lookupui::label(this, "Label4", QStringLiteral("To:"));
    place(Label4, 6120, 5760, 360, 255);
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("To:"));
    place(Text2, 6480, 5760, 975, 285);
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Insert Blank Line"));
    place(Command1, 1440, 6000, 1455, 375);
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Sort By Freq"));
    place(Command5, 3360, 6000, 1455, 375);
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    Front->setAccessibleName(QStringLiteral("Stay on top"));
    place(Front, 5040, 6120, 495, 255);
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Close"));
    place(Command2, 6480, 6120, 975, 255);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Front, &ui::CheckBox::Click, this, [this] { Front_Click(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1_DblClick(); });
    // Enter tunes as a double click does, with the offset the press of the
    // click before it takes.
    ui::chooseOnEnter(DBGrid1, [this] {
        applyRttyRule();
        DBGrid1_DblClick();
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { DBGrid1_RowColChange(); });
    watched_ = {Command1, Command2, Command3, DBGrid1->viewport()};
    for (QWidget* w : watched_)
        w->installEventFilter(this);
}

const char* SpotF::columnCaption(int gridColumn) { return kColumns[gridColumn].caption; }
const char* SpotF::columnField(int gridColumn) { return kColumns[gridColumn].field; }

void SpotF::arrangeColumns()
{
    // The grid shows seven fields of the table in its own order; the others stay hidden.
    QHeaderView* header = DBGrid1->horizontalHeader();
    for (int c = 0; c < Data1->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, true);
    for (int g = 0; g < GridColumns; ++g) {
        const int c = sourceColumn(*Data1, kColumns[g].field);
        if (c < 0)
            continue;
        DBGrid1->setColumnHidden(c, false);
        header->moveSection(header->visualIndex(c), g);
    }
}

int SpotF::currentRow() const
{
    const QModelIndex at = DBGrid1->currentIndex();
    return at.isValid() && at.row() < Data1->rowCount() && !Data1->isNewRow(at.row()) ? at.row() : -1;
}

QString SpotF::cellText(int gridColumn) const
{
    const int row = currentRow();
    const int c = sourceColumn(*Data1, kColumns[gridColumn].field);
    if (row < 0 || c < 0)
        return {};
    return Data1->index(row, c).data().toString();
}

// ---------------------------------------------------------------- life cycle

void SpotF::Form_Load()
{
    if (ShuttingDown)
        return;
    try {
        posfile::Reader r(QStringLiteral("SpotF.pos"));
        if (r.exists()) {
            if (const double top = conv::Val(r.text()); top > 0)
                setTop(static_cast<int>(top));
            setLeft(static_cast<int>(conv::Val(r.text())));
            if (const double height = conv::Val(r.text()); height > 1000)
                setHeight(static_cast<int>(height));
            if (!r.atEnd())
                Front->setValue(conv::CInt(conv::Val(r.text())));
        }
    } catch (const std::exception&) {
        // A short or damaged file leaves the rest at the design values.
    }
    // The spot table is shown whatever the position file held.
    try {
        Data1->setDatabaseName(spotDatabase());
        Data1->setRecordSource(spottable::loadStatement());
        Data1->Refresh();
        arrangeColumns();
    } catch (const std::exception&) {
    }
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void SpotF::Form_Unload(int& cancel)
{
    (void)cancel;
    lookupui::setMenuTick("SpotLog", false);
    try {
        if (Module::IsFormVisible(this))
            posfile::write(QStringLiteral("SpotF.pos"), {posfile::wholeText(Top()), posfile::wholeText(Left()),
                                                         posfile::wholeText(Height()), QString::number(Front->Value())});
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Error 51 ") + QString::fromUtf8(e.what()));
    }
    DBGrid1->setModel(nullptr);
    Data1->close();
}

void SpotF::UnloadMe() { ui::unload(this); }
void SpotF::Command2_Click() { ui::unload(this); }

void SpotF::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void SpotF::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    Form_Resize();
}

void SpotF::Form_Resize()
{
    if (WindowState() != 0)
        return;
    const int h = Height() + FrameTwips;
    if (h > 2800) {
        DBGrid1->resize(DBGrid1->width(), ui::toPixels(h - 2800));
        moveTop(Command2, h - 790);
        moveTop(Text1, h - 1890);
        moveTop(Text2, h - 1530);
        moveTop(Text3, h - 1200);
        moveTop(Command1, h - 790 - 150);
        moveTop(Command5, h - 790 - 150);
        moveTop(Command6, h - 1425);
        moveTop(Command3, h - 1110);
        moveTop(Command4, h - 1425);
        moveTop(Command7, h - 1900);
        moveTop(Command8, h - 1900);
        moveTop(Label5, h - 1200);
        moveTop(Label3, h - 1890);
        moveTop(Label4, h - 1530);
    } else {
        setHeight(2800 - FrameTwips);
    }
    Front->move(ui::toPixels(leftOf(Command5) + 1600), ui::toPixels(topOf(Command5) + 50));
}

// ---------------------------------------------------------------- lists

void SpotF::showList(const logops::Query& query)
{
    const logops::Query previous = Data1->recordSource();
    try {
        Data1->setRecordSource(query);
        Data1->Refresh();
        arrangeColumns();
    } catch (const std::exception& e) {
        Data1->setRecordSource(previous);
        try {
            Data1->Refresh();
            arrangeColumns();
        } catch (const std::exception&) {
        }
        ui::msgBox(QStringLiteral("The list was kept: ") + QString::fromUtf8(e.what()));
    }
}

void SpotF::sortBy(spottable::Sort sort)
{
    logops::Query query;
    try {
        query = spottable::sortStatement(sort, {Text1->text(), Text2->text(), Text3->text()}, UtcSecondsOfDay);
    } catch (const std::exception& e) {
        // A lag too large for a time of day.
        ui::msgBox(QStringLiteral("The list was kept: ") + QString::fromUtf8(e.what()));
        return;
    }
    showList(query);
}

void SpotF::Command5_Click() { sortBy(spottable::Sort::Freq); }
void SpotF::Command6_Click() { sortBy(spottable::Sort::Date); }
void SpotF::Command8_Click() { sortBy(spottable::Sort::Entity); }

// ---------------------------------------------------------------- changes

void SpotF::Command1_MouseDown(int button)
{
    (void)button;
    try {
        Kestrion* main = ui::form<Kestrion>();
        platform::Database db(spotDatabase());
        platform::Recordset rs = db.openTable(QStringLiteral("DXSpot"));
        rs.setIndex(QStringLiteral("Call"));
        rs.AddNew();
        rs.setField(QStringLiteral("Call"), QString());
        const QDate today = logdate::parseDate(main->GMTdate->Caption());
        rs.setField(QStringLiteral("SDate"), today.isValid() ? QVariant(QDateTime(today, QTime(0, 0))) : QVariant());
        rs.setField(QStringLiteral("Stime"), main->GMT->Caption());
        rs.setField(QStringLiteral("Freq"), QString());
        rs.Update();
        rs.Close();
        db.close();
        Data1->setRecordSource(spottable::insertStatement({Text1->text(), Text2->text(), Text3->text()}));
        Data1->Refresh();
        arrangeColumns();
        DBGrid1->setFocus();
    } catch (const std::exception&) {
        // The first failure ends it without a word.
    }
}

void SpotF::Command3_Click()
{
    SpeechEcho(QStringLiteral("Do you want to delete all records? Enter Y or N"));
    if (ui::msgBox(QStringLiteral("Do you want to delete all selected records?"),
                   ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2) !=
        ui::vbYes)
        return;
    for (int i = 0; i < 1000; ++i)
        ui::DoEvents();
    // Exactly the spots the list shows go: the list in force is opened afresh
    // and emptied, then shown again.
    try {
        Data1->releaseRecordset();
        platform::Recordset& rs = Data1->recordset();
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            while (!rs.eof()) {
                rs.Delete();
                rs.MoveNext();
            }
        }
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Not every listed spot was deleted: ") + QString::fromUtf8(e.what()));
    }
    showList(Data1->recordSource());
}

void SpotF::deleteCurrent()
{
    const int row = currentRow();
    try {
        if (row >= 0) {
            platform::Recordset& rs = Data1->recordset();
            rs.setAbsolutePosition(row);
            rs.Delete();
        }
    } catch (const std::exception&) {
    }
    try {
        Data1->Refresh();
        arrangeColumns();
    } catch (const std::exception&) {
    }
}

void SpotF::Command4_Click() { deleteCurrent(); }

// ---------------------------------------------------------------- tuning

void SpotF::applyRttyRule()
{
    Kestrion* main = ui::ifLoaded<Kestrion>();
    if (!main || main->RttyKeyer->Value() != 1 || main->DigiMode->text() != QLatin1String("RY")) {
        RttyOffset = 0;
        return;
    }
    if (Module::IsFormVisible<RIGform>())
        CurrentMode = ui::form<RIGform>()->Mode->Caption().trimmed();
    RttyOffset = spottable::rttyOffset(CurrentMode);
}

bool SpotF::tuneToRow()
{
    if (!Module::IsFormVisible<RIGform>())
        return false;
    RIGform* rig = ui::form<RIGform>();
    rig->FreqDisp->setText(conv::Str(conv::Val(cellText(0)) + RttyOffset));
    rig->FreqDisp->setFocus();
    rig->Command16->setFocus();
    const int comment = sourceColumn(*Data1, "User1");
    rig->SpotMode(comment >= 0 && currentRow() >= 0 ? Data1->index(currentRow(), comment).data().toString() : QString());
    rig->ChartLines();
    return true;
}

void SpotF::handOver(bool clearFirst)
{
    InpScreen* entry = ui::form<InpScreen>();
    if (clearFirst) {
        QString empty;
        entry->ClearIt(empty);
    }
    entry->ECall->setText(cellText(1));
    entry->setFocus();
    entry->ECall->setFocus();
}

void SpotF::DBGrid1_DblClick()
{
    try {
        if (!tuneToRow())
            return;
        InpScreen* entry = ui::ifLoaded<InpScreen>();
        if (EntryActive != 0 && entry && Module::IsFormVisible(entry) && entry->HisRST->text().isEmpty())
            handOver(false);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void SpotF::DBGrid1_MouseDown(int button)
{
    applyRttyRule();
    if (button == 2 && SpeechOn)
        SpeechEcho(QLatin1String(columnCaption(std::clamp(CurCol, 0, GridColumns - 1))) + u' ' +
                   cellText(std::clamp(CurCol, 0, GridColumns - 1)));
}

void SpotF::DBGrid1_RowColChange()
{
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid())
        return;
    // The place among the seven shown columns.
    const int visual = DBGrid1->horizontalHeader()->visualIndex(at.column());
    CurCol = std::clamp(visual, 0, GridColumns - 1);
}

void SpotF::CheckDupe(QString& call)
{
    if (!call.isEmpty())
        call = call.toUpper();
    try {
        NotDupe = kTrue;
        QString asked = call;
        QString mode;
        ui::form<Kestrion>()->FindDupe(asked, QsoCols[1].trimmed(), mode);
    } catch (const std::exception&) {
    }
    if (NotDupe == 0) {
        deleteCurrent();
        return;
    }
    try {
        if (!Module::IsFormVisible<RIGform>())
            return;
        RttyOffset = 0;
        applyRttyRule();
        tuneToRow();
        handOver(true);
    } catch (const std::exception&) {
    }
}

void SpotF::Command7_Click()
{
    QString call = cellText(1);
    CheckDupe(call);
}

// ---------------------------------------------------------------- speech and mouse

void SpotF::Control_MouseDown(QWidget* control, int button)
{
    if (control == Command1) {
        Command1_MouseDown(button);
        return;
    }
    if (control == DBGrid1->viewport()) {
        DBGrid1_MouseDown(button);
        return;
    }
    if (button != 2)
        return;
    if (control == Command2)
        SpeechEcho(QStringLiteral("Close"));
    else if (control == Command3)
        SpeechEcho(QStringLiteral("Delete all"));
}

bool SpotF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int button = mouse->button() == Qt::LeftButton    ? 1
                           : mouse->button() == Qt::RightButton ? 2
                                                                : 4;
        Control_MouseDown(qobject_cast<QWidget*>(watched), button);
    }
    return ui::Form::eventFilter(watched, event);
}
