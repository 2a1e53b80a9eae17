// The short-wave station list window: layout, the grid over ShortW.MDB,
// the list commands and files, tuning, the scan buttons and level tick, the
// sound-source menu, SWDataF.Pos, speech and tool tips.
#include "dialogs/SWDataF.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/DialogsState.h"
#include "dialogs/ShortWaveFiles.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/sound/Audio.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SoundMeter.h"
#include "rig/window/RIGform.h"
#include "speech/SpeechState.h"
#include "ui/ChooseOnEnter.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

// The grid's data: table ShortW with the window's fixed orders.
class ShortWaveModel : public QSqlTableModel
{
public:
    // Serves as the grid's model and writes edits back to the table. The base class can sort by
    // one column only; orderBy takes any column list, such as "Freq, Country". A new order shows
    // after the next select().
    ShortWaveModel(QObject* parent, const QSqlDatabase& db) : QSqlTableModel(parent, db) {}
    QString orderBy;

protected:
    QString orderByClause() const override
    {
        // select() puts this clause at the end of its statement; without an order the clause is
        // left out altogether.
        return orderBy.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + orderBy;
    }
};

namespace {

const QString DatabaseFile = QStringLiteral("ShortW.MDB");
const QString PositionFile = QStringLiteral("SWDataF.Pos");
// The modes tuneToRow accepts. The comparison is exact, so "usb" would be refused;
// UpperCaseDelegate is what lets a user type it in small letters.
const QStringList Modes = {QStringLiteral("LSB"), QStringLiteral("FM"),  QStringLiteral("AM"),
                           QStringLiteral("RTTY"), QStringLiteral("CW"), QStringLiteral("USB")};
// Positions in the table's own column order, which openList's captions follow too: Country 0,
// Station 1, Freq 2, Notes 3, Mode 4.
constexpr int FreqColumn = 2;
constexpr int ModeColumn = 4;
// The longest dwell the 16-bit count of sixtieths holds.
constexpr double LongestDwell = 546;

QString trueFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                    int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    place(b, left, top, width, height);
    return b;
}

ui::Label* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height)
{
    auto* l = new ui::Label(text, parent);
    l->setObjectName(name);
    place(l, left, top, width, height);
    return l;
}

// Typed modes come out in capitals.
class UpperCaseDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
                // setText() moves the cursor to the end, which would spoil typing in the middle of
                // a word, so the position is put back. It does not emit textEdited, so this
                // handler does not call itself.
                const int at = line->cursorPosition();
                line->setText(text.toUpper());
                line->setCursorPosition(at);
            });
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Converts once more as the value is stored, so the model gets capitals however the text
        // came into the editor.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(line->text().toUpper());
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// Gives the rig window only while it is loaded and visible, else null. The answer holds until
// events run, since the user can close the window then; callers ask again after such a step.
RIGform* visibleRig()
{
    RIGform* r = ui::ifLoaded<RIGform>();
    return r && Module::IsFormVisible(r) ? r : nullptr;
}

} // namespace

SWDataF::SWDataF()
{
    setObjectName(QStringLiteral("SWDataF"));
    setCaption(QStringLiteral("Short Wave"));

    MenuBar = new QMenuBar(this);
    SDF = MenuBar->addMenu(QStringLiteral("Set Sound Source"));
    DF = SDF->addAction(QStringLiteral("Default"));
    DF->setCheckable(true);
    connect(DF, &QAction::triggered, this, [this] { DF_Click(); });
    // The items get their captions in Form_Load, when the input devices are known. Each handler
    // captures k by value and so keeps its own number.
    for (int k = 0; k <= 8; ++k) {
        QAction* item = SDF->addAction(QString());
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, k] { S_Click(k); });
        S[static_cast<size_t>(k)] = item;
    }
    Hlp = MenuBar->addAction(QStringLiteral("Help"));
    connect(Hlp, &QAction::triggered, this, [this] { Hlp_Click(); });

    auto* area = new QWidget(this);
    area->setFixedSize(ui::toPixels(11400), ui::toPixels(6600));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes its size from the layout: the fixed area plus the menu bar. The positions
    // below are twips inside that area.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(MenuBar);
    layout->addWidget(area);

    TDBgrids1 = new QTableView(area);
    TDBgrids1->setObjectName(QStringLiteral("TDBgrids1"));
    TDBgrids1->setAccessibleName(QStringLiteral("Stations"));
    TDBgrids1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBgrids1->setSelectionBehavior(QAbstractItemView::SelectItems);
    TDBgrids1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                               QAbstractItemView::SelectedClicked);
    // Tab then leaves the grid for the next control instead of moving from cell to cell.
    TDBgrids1->setTabKeyNavigation(false);
    TDBgrids1->setItemDelegateForColumn(ModeColumn, new UpperCaseDelegate(TDBgrids1));
    place(TDBgrids1, 60, 60, 7560, 5400);

    Label4 = label(area, QStringLiteral("Label4"),
                   QStringLiteral("Data is stored in SHORTW.MDB.  CSV file is input from SWAVE.CSV"), 60, 5520, 7560, 255);
    Command7 = button(area, QStringLiteral("Command7"), QStringLiteral("Sort by Freq"), 60, 5850, 1400, 330);
    Command8 = button(area, QStringLiteral("Command8"), QStringLiteral("Sort by Country"), 1520, 5850, 1500, 330);
    Command9 = button(area, QStringLiteral("Command9"), QStringLiteral("Sort by Station"), 3080, 5850, 1500, 330);
    Command10 = button(area, QStringLiteral("Command10"), QStringLiteral("Sort by Notes"), 4640, 5850, 1400, 330);
    Command11 = button(area, QStringLiteral("Command11"), QStringLiteral("Add"), 6100, 5850, 700, 330);
    Command5 = button(area, QStringLiteral("Command5"), QStringLiteral("Delete Rec"), 6860, 5850, 1100, 330);
    Command4 = button(area, QStringLiteral("Command4"), QStringLiteral("Delete All"), 60, 6240, 1400, 330);
    Command2 = button(area, QStringLiteral("Command2"), QStringLiteral("Import"), 1520, 6240, 1100, 330);
    Command14 = button(area, QStringLiteral("Command14"), QStringLiteral("Export"), 2680, 6240, 1100, 330);
    Command1 = button(area, QStringLiteral("Command1"), QStringLiteral("Convert"), 3840, 6240, 1100, 330);
    Command3 = button(area, QStringLiteral("Command3"), QStringLiteral("Close"), 5000, 6240, 1100, 330);

    // The scanner at the right.
    const int x = 7800;
    URig = new ui::CheckBox(QStringLiteral("Update Rig Freq"), area);
    URig->setObjectName(QStringLiteral("URig"));
    place(URig, x, 60, 2200, 285);
    Front = new ui::CheckBox(QStringLiteral("F"), area);
    Front->setObjectName(QStringLiteral("Front"));
    Front->setAccessibleName(QStringLiteral("Stay on top"));
    place(Front, 10500, 60, 600, 285);
    Text1 = new QLineEdit(area);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Sec"));
    place(Text1, x, 420, 700, 315);
    Label1 = label(area, QStringLiteral("Label1"), QStringLiteral("Sec"), x + 780, 450, 500, 255);
    ScanDot = new QFrame(area);
    ScanDot->setObjectName(QStringLiteral("ScanDot"));
    ScanDot->setStyleSheet(QStringLiteral("background-color: #00C000; border-radius: 4px;"));
    place(ScanDot, x + 1400, 480, 200, 200);
    ScanDot->hide();
    Command12 = button(area, QStringLiteral("Command12"), QStringLiteral("Set Start Scan"), x, 840, 1600, 330);
    Command13 = button(area, QStringLiteral("Command13"), QStringLiteral("Set End Scan"), x, 1230, 1600, 330);
    Command6 = button(area, QStringLiteral("Command6"), QStringLiteral("Scan"), x, 1620, 1600, 330);
    Command15 = button(area, QStringLiteral("Command15"), QStringLiteral("Stop"), x, 2010, 1600, 330);
    Command17 = button(area, QStringLiteral("Command17"), QStringLiteral("Continue Scan"), x, 2400, 1600, 330);
    Command16 = button(area, QStringLiteral("Command16"), QStringLiteral("Start VU"), x, 2790, 1600, 330);
    Label2 = label(area, QStringLiteral("Label2"), QStringLiteral("Click on Starting Station"), x, 3180, 2400, 255);
    Label2->hide();
    Slider1 = new QSlider(Qt::Vertical, area);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setAccessibleName(QStringLiteral("Level threshold"));
    Slider1->setRange(0, 100);
    Slider1->setValue(90);
    place(Slider1, 9600, 840, 420, 2300);
    ProgressBar1 = new QProgressBar(area);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Level"));
    ProgressBar1->setOrientation(Qt::Vertical);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 128);
    place(ProgressBar1, 10200, 840, 255, 2300);
    Label5 = label(area, QStringLiteral("Label5"), QStringLiteral("VU Sensitivity"), x, 3600, 1800, 255);
    Slider2 = new QSlider(Qt::Horizontal, area);
    Slider2->setObjectName(QStringLiteral("Slider2"));
    Slider2->setAccessibleName(QStringLiteral("VU Sensitivity"));
    Slider2->setRange(0, 10);
    place(Slider2, x, 3900, 2600, 285);

    Timer1 = new ui::Timer(this);
    Timer1->setEnabled(false);
    connect(Timer1, &ui::Timer::Tick, this, [this] { Timer1_Timer(); });

    setTabInReadingOrder(true);
    setCancelButton(Command3);

    // Pairs each button with its handler, so one loop can connect them all. The same loop installs
    // the event filter for spoken names, tool tips and the Scan button's release. Mouse tracking
    // is on so that moves arrive without a button held down.
    const std::pair<QPushButton*, void (SWDataF::*)()> clicks[] = {
        {Command1, &SWDataF::Command1_Click},   {Command2, &SWDataF::Command2_Click},
        {Command3, &SWDataF::Command3_Click},   {Command4, &SWDataF::Command4_Click},
        {Command5, &SWDataF::Command5_Click},   {Command6, &SWDataF::Command6_Click},
        {Command7, &SWDataF::Command7_Click},   {Command8, &SWDataF::Command8_Click},
        {Command9, &SWDataF::Command9_Click},   {Command10, &SWDataF::Command10_Click},
        {Command11, &SWDataF::Command11_Click}, {Command12, &SWDataF::Command12_Click},
        {Command13, &SWDataF::Command13_Click}, {Command14, &SWDataF::Command14_Click},
        {Command15, &SWDataF::Command15_Click}, {Command16, &SWDataF::Command16_Click},
        {Command17, &SWDataF::Command17_Click}};
    for (const auto& [b, handler] : clicks) {
        connect(b, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
        b->installEventFilter(this);
        b->setMouseTracking(true);
    }
    connect(Front, &ui::CheckBox::Click, this, &SWDataF::Front_Click);
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(TDBgrids1, &QTableView::doubleClicked, this, [this] { TDBgrids1_DblClick(); });
    ui::chooseOnEnter(TDBgrids1, [this] { TDBgrids1_DblClick(); });
    // An item view gets its mouse events on the viewport, so the filter goes there and not on the
    // grid itself.
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(URig), TDBgrids1->viewport()}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
}

SWDataF::~SWDataF()
{
    // The child widgets live on until the QWidget base destructor runs, when this class's members
    // are gone. The filters come off and the list is closed while those members still exist.
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8, Command9,
                           Command10, Command11, Command12, Command13, Command14, Command15, Command16, Command17})
        b->removeEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(URig), TDBgrids1->viewport()})
        w->removeEventFilter(this);
    closeList();
}

// ---- the list ----

void SWDataF::openList()
{
    // Lets the list be opened again: the old model and connection go before new ones are made.
    closeList();
    try {
        const QString path = platform::resolveCase(DatabaseFile);
        // Two cases are mended here: a missing file is created, and an existing file without the
        // ShortW table gets one.
        if (!QFile::exists(path))
            shortwave::createDatabase(path);
        db_ = std::make_unique<platform::Database>(path);
        if (!db_->tableExists(QStringLiteral("ShortW")))
            db_->createTable(shortwave::table());
        // The model has no parent, because closeList deletes it itself, ahead of the database it
        // reads from.
        model_ = new ShortWaveModel(nullptr, db_->connection());
        model_->setTable(QStringLiteral("ShortW"));
        // Each edited cell is written to the database as soon as the edit ends, so no method here
        // has to submit changes.
        model_->setEditStrategy(QSqlTableModel::OnFieldChange);
        model_->orderBy = orderBy_;
        const char* captions[] = {"Country", "Station", "Freq", "Notes", "Mode"};
        for (int c = 0; c < 5; ++c)
            model_->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(captions[c]));
        model_->select();
        TDBgrids1->setModel(model_);
        // The row number of the table is not shown.
        for (int c = 5; c < model_->columnCount(); ++c)
            TDBgrids1->setColumnHidden(c, true);
        TDBgrids1->horizontalHeader()->resizeSection(0, ui::toPixels(1500));
        TDBgrids1->horizontalHeader()->resizeSection(1, ui::toPixels(2100));
        TDBgrids1->horizontalHeader()->resizeSection(2, ui::toPixels(1000));
        TDBgrids1->horizontalHeader()->resizeSection(3, ui::toPixels(1400));
        TDBgrids1->horizontalHeader()->resizeSection(4, ui::toPixels(700));
        TDBgrids1->verticalHeader()->setDefaultSectionSize(TDBgrids1->fontMetrics().height() + 6);
        // setModel() gives the grid a new selection model, so this connection must follow it each
        // time the list is opened. Coming after select() as well, it does not see the first load.
        connect(TDBgrids1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { TDBgrids1_RowColChange(); });
    } catch (const platform::RuntimeError& e) {
        // Undoes a half-finished opening. Afterwards db_ and model_ are both null, which the other
        // methods test before they use the list.
        closeList();
        ui::msgBox(QStringLiteral("The short-wave list ") + DatabaseFile + QStringLiteral(" cannot be opened: ") +
                   e.description());
    }
}

void SWDataF::closeList()
{
    // The order matters: the grid lets go of the model, the model is deleted, and only then does
    // the connection it queries go away.
    TDBgrids1->setModel(nullptr);
    delete model_;
    model_ = nullptr;
    db_.reset();
}

// Reads the table again in the current order and makes the first row current, in the column the
// user was in. Called after each change that goes past the model, and after each new sort order.
void SWDataF::requery()
{
    if (!model_)
        return;
    // Noted before select(), which resets the model and with it the current cell.
    const int column = TDBgrids1->currentIndex().isValid() ? TDBgrids1->currentIndex().column() : FreqColumn;
    model_->orderBy = orderBy_;
    model_->select();
    // The model may load its rows in batches; loading all of them here makes rowCount() the full
    // number of stations.
    while (model_->canFetchMore())
        model_->fetchMore();
    if (model_->rowCount() > 0)
        TDBgrids1->setCurrentIndex(model_->index(0, column));
}

void SWDataF::setRecordSource(const QString& orderBy)
{
    // Kept apart from the model, so the order survives closing and reopening the list.
    orderBy_ = orderBy;
    requery();
}

QString SWDataF::recordSource() const
{
    return orderBy_.isEmpty() ? QString() : QStringLiteral("SELECT * FROM ShortW ORDER BY ") + orderBy_;
}

int SWDataF::rowCount() const { return model_ ? model_->rowCount() : 0; }

QString SWDataF::currentCell(int column) const
{
    const QModelIndex at = TDBgrids1->currentIndex();
    if (!model_ || !at.isValid())
        return QString();
    return conv::Nz(model_->data(model_->index(at.row(), column)));
}

QString SWDataF::CurrentFreq() const { return currentCell(FreqColumn); }

void SWDataF::setCurrentColumn(int column)
{
    if (!model_)
        return;
    const QModelIndex at = TDBgrids1->currentIndex();
    // Stays in the row. If the column really changes, currentChanged fires and
    // TDBgrids1_RowColChange runs as for a move by the user.
    if (at.isValid())
        TDBgrids1->setCurrentIndex(model_->index(at.row(), column));
}

// The second column orders the rows that share a value in the first: stations on one frequency
// come by country.
void SWDataF::Command7_Click() { setRecordSource(QStringLiteral("Freq, Country")); }
void SWDataF::Command8_Click() { setRecordSource(QStringLiteral("Country, Freq")); }
void SWDataF::Command9_Click() { setRecordSource(QStringLiteral("Station, Freq")); }
void SWDataF::Command10_Click() { setRecordSource(QStringLiteral("SWNotes")); }

void SWDataF::Command11_Click()
{
    if (!db_)
        return;
    try {
        db_->execute(QStringLiteral("INSERT INTO ShortW (Country, Station, Freq) VALUES ('', '', '')"));
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
        return;
    }
    // The insert went past the model, so the rows are read again; requery makes row 0 current, and
    // the grid then takes the focus.
    setRecordSource(QStringLiteral("Country, Freq"));
    TDBgrids1->setFocus();
}

void SWDataF::Command5_Click()
{
    SpeechEcho(QStringLiteral("Are you sure you want to delete this record. Enter Y or N"));
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete this record"), ui::vbYesNo) != ui::vbYes)
        return;
    // Asked for after the answer, because events run while the message box is open and the current
    // cell may have moved.
    const QModelIndex at = TDBgrids1->currentIndex();
    // With OnFieldChange the row leaves the database at once, but the model keeps a blank line in
    // its place until the next select(), which requery does.
    if (model_ && at.isValid())
        model_->removeRow(at.row());
    requery();
}

void SWDataF::Command4_Click() { DeleteAll(); }

void SWDataF::DeleteAll(const QString& unused)
{
    (void)unused;
    if (!db_)
        return;
    SpeechEcho(QStringLiteral("Do you want to delete every station of the list? Enter Y or N"));
    // The second button, No, is the default here, so a hasty Enter deletes nothing.
    if (ui::msgBox(QStringLiteral("Do you want to delete every station of the list?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes)
        return;
    try {
        db_->execute(QStringLiteral("DELETE FROM ShortW"));
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
    // Also runs after a failed delete, so the grid shows what the table really holds.
    requery();
}

void SWDataF::Command2_Click()
{
    const QString question = QStringLiteral("Do you want to Import swave.csv ?");
    SpeechEcho(question + QStringLiteral(" Enter Y or N"));
    if (ui::msgBox(question, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2,
                   QString()) != ui::vbYes)
        return;
    const QString file = platform::resolveCase(QStringLiteral("swave.csv"));
    QFile in(file);
    if (!QFile::exists(file) || !in.open(QIODevice::ReadOnly)) {
        SpeechEcho(QStringLiteral("SWAVE.CSV not found"));
        ui::msgBox(QStringLiteral("SWAVE.CSV not found"));
        return;
    }
    // The whole file is in memory and closed before the database is touched.
    const QString text = platform::fromFileText(in.readAll());
    in.close();
    if (db_) {
        try {
            shortwave::importStations(*db_, shortwave::readImport(text));
        } catch (const platform::RuntimeError& e) {
            ui::msgBox(QStringLiteral("Nothing of swave.csv was stored: ") + e.description());
            // Leaves before requery and "DONE", so after a failure the grid stays as it was.
            return;
        }
    }
    requery();
    SpeechEcho(QStringLiteral("DONE"));
    ui::msgBox(QStringLiteral("DONE"));
}

void SWDataF::Command14_Click()
{
    try {
        // A list that is not open is raised as an error of the same type as the failures below, so
        // one handler reports them all.
        if (!db_)
            throw platform::RuntimeError(3024, QStringLiteral("Could not find file '") + DatabaseFile +
                                                   QStringLiteral("'."));
        // The text is complete before the file is written, so an error while reading the table
        // leaves an existing SWAVEuser.CSV untouched. The name differs from the one Import reads,
        // so an export does not replace the import file.
        const QString text = shortwave::exportText(*db_);
        QString error;
        if (!platform::writeFileAtomic(platform::resolveCase(QStringLiteral("SWAVEuser.CSV")),
                                       platform::toFileText(text), &error))
            throw platform::RuntimeError(platform::err::PermissionDenied, error);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 45 ") + e.description());
        return;
    }
    ui::msgBox(QStringLiteral(
        "DONE. To import this data change the name from SWAVEuser.csv to SWAVE.CSV and click on import"));
}

// Turns sw_upd.dat into swave.csv, the file Import reads. The station list itself does not change
// until the user imports that file.
void SWDataF::Command1_Click()
{
    try {
        const QString source = platform::resolveCase(QStringLiteral("sw_upd.dat"));
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw platform::RuntimeError(platform::err::FileNotFound, QStringLiteral("File not found"));
        const QString text = shortwave::convertUpdate(in.readAll());
        QString error;
        if (!platform::writeFileAtomic(platform::resolveCase(QStringLiteral("swave.csv")), platform::toFileText(text),
                                       &error))
            throw platform::RuntimeError(platform::err::PermissionDenied, error);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 45 ") + e.description());
        return;
    }
    SpeechEcho(QStringLiteral("DONE"));
    ui::msgBox(QStringLiteral("DONE"));
}

// ---- tuning ----

void SWDataF::ChangeMode(const QString& mode)
{
    RIGform* r = ui::ifLoaded<RIGform>();
    const auto calculate = [r] {
        if (r)
            r->Calculate(QString());
    };
    // Looks the rig window up at each call, since events run before most of these commands and may
    // have closed it.
    const auto sendRigCommand = [](const QString& command) {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->SendData(command);
    };
    // CW stands apart from the table below because its command depends on NarrowOn.
    if (mode == QLatin1String("CW")) {
        if (r)
            r->Mode->setCaption(mode);
        calculate();
        sendRigCommand(NarrowOn ? QStringLiteral("XCWN") : QStringLiteral("XCWW"));
        return;
    }
    static const std::pair<const char*, const char*> commands[] = {
        {"RTTY", "XRTTY"}, {"AM", "XAM"}, {"FM", "XFMW"}, {"LSB", "XLSB"}, {"USB", "XUSB"}};
    for (const auto& [text, command] : commands) {
        // A mode that matches no entry, a blank one included, runs through the loop without
        // effect: caption and rig keep their mode.
        if (mode != QLatin1String(text))
            continue;
        if (r)
            r->Mode->setCaption(mode);
        ui::DoEvents();
        calculate();
        ui::DoEvents();
        sendRigCommand(QLatin1String(command));
        ui::DoEvents();
        return;
    }
}

// Sets the rig window to the current row. A double-click or Enter passes always = true; a mere
// move of the cursor passes false and tunes only while "Update Rig Freq" is ticked. The mode check
// comes before that test, so a wrong mode is reported and cleared even when nothing is tuned.
void SWDataF::tuneToRow(bool always, const QString& modeMessage)
{
    // Remembered for Control_MouseDown, which speaks the cell in this column.
    SavedCol = TDBgrids1->currentIndex().isValid() ? TDBgrids1->currentIndex().column() : 0;
    const QString mode = currentCell(ModeColumn);
    if (!mode.isEmpty() && !Modes.contains(mode) && !inModeTest_) {
        // The message box runs events, and clearing the cell changes the model; either can lead
        // back into this method. The flag keeps a second message from opening on top of the first.
        inModeTest_ = true;
        ui::msgBox(modeMessage);
        const QModelIndex at = TDBgrids1->currentIndex();
        if (model_ && at.isValid())
            model_->setData(model_->index(at.row(), ModeColumn), QString());
        inModeTest_ = false;
    }
    if (!always && URig->Value() != 1)
        return;
    RIGform* r = visibleRig();
    if (!r)
        return;
    // Without a rig the window still holds the frequency that a contact is
    // logged with: its display shows it, dark as it is while no rig is on.
    const bool connected = r->rigConnected();
    if (DisplaySchemeActive == 0)
        r->lightDisplay();
    r->FreqDisp->setText(CurrentFreq());
    // Read from the grid again, because mode may still hold the refused text that was cleared
    // above.
    ChangeMode(currentCell(ModeColumn));
    QString dial = r->FreqDisp->text();
    // ChangeMode lets events run, so the rig window is looked up again and skipped if it is gone.
    if (RIGform* still = visibleRig()) {
        still->FreqDisp->setFocus();
        if (!GenCoverageOn)
            still->GenClick();
        // Read after GenClick, so the message below names what the display ends up showing.
        dial = still->FreqDisp->text();
    }
    setFocus();
    if (!connected && !toldNoRig_) {
        // Set before the box opens: events run while it is up, and another row change must not
        // bring the same message again. It is shown once in the life of this window object.
        toldNoRig_ = true;
        ui::msgBox(QStringLiteral("No rig is connected: the rig window is set to ") + dial.trimmed() +
                   QStringLiteral(", but no rig follows it. Switch the rig on with the Power button of the rig window."));
    }
}

// Runs for every change of the current cell: arrow keys, clicks, a new column, and the jump to row
// 0 after requery.
void SWDataF::TDBgrids1_RowColChange()
{
    tuneToRow(false, QStringLiteral("Mode column value can be blank, CW, USB, AM, FM, RTTY, or LSB"));
}

void SWDataF::TDBgrids1_DblClick() { tuneToRow(true, QStringLiteral("Mode column value can be blank, CW, USB , or LSB")); }

// ---- the scan ----

void SWDataF::Text1_Change()
{
    double seconds = conv::Val(Text1->text().trimmed());
    // The clamp keeps the product within 16 bits: 546 * 60 is 32760, while 547 * 60 would be
    // 32820, above the limit of 32767. A box reading "3" gives 180; "9999" is treated as 546.
    seconds = std::clamp(seconds, -LongestDwell, LongestDwell);
    SwScanPeriod = conv::CInt(seconds * 60);
    // The count starts over, so the new period is not measured against time already counted under
    // the old one.
    ScanCount = 0;
    setCurrentColumn(FreqColumn);
}

void SWDataF::Command12_Click()
{
    // A running scan is stopped before the frequency is read, so the row cannot move on under the
    // message box. Start and end must both be set before Command6_Click starts a scan by itself.
    ScanOn = 0;
    ScanDot->hide();
    Label2->hide();
    SwScanStartFreq = CurrentFreq();
    ui::msgBox(QStringLiteral("Start Freq set at ") + SwScanStartFreq);
}

void SWDataF::Command13_Click()
{
    ScanOn = 0;
    ScanDot->hide();
    Label2->hide();
    SwScanEndFreq = CurrentFreq();
    ui::msgBox(QStringLiteral("End Freq set at ") + SwScanEndFreq);
}

void SWDataF::Command6_Click()
{
    // Runs before Command6_MouseUp, which follows the same press. With both limits set and no scan
    // on, the scan starts here, and ScanStepBack tells MouseUp not to take the running scan for
    // one to be stopped. In the other cases starting or stopping is left to MouseUp.
    if (!SwScanStartFreq.isEmpty() && !SwScanEndFreq.isEmpty() && !ScanOn) {
        TDBgrids1->setFocus();
        ScanOn = 1;
        ScanDot->show();
        ScanCount = 0;
        // The scan reaches the rig through row changes, and these tune only while this box is
        // ticked.
        URig->setValue(1);
        ScanStepBack = true;
    }
    // A hidden dot means the click has not started a scan, so the prompt for a starting station is
    // spoken.
    if (ScanDot->isHidden())
        SpeechEcho(QStringLiteral("Scan. Click on starting station to begin scan"));
}

// Has three cases. After a click that has just started a scan it only moves one row up. With no
// scan on it starts one and shows the label asking for a starting station. With a scan running it
// stops it.
void SWDataF::Command6_MouseUp()
{
    if (ScanStepBack) {
        pressGridKey(Qt::Key_Up);
        ScanStepBack = false;
    } else if (!ScanOn) {
        ScanOn = 1;
        ScanDot->show();
        ScanCount = 0;
        URig->setValue(1);
        Label2->show();
    } else {
        ScanOn = 0;
        ScanDot->hide();
        Label2->hide();
    }
}

void SWDataF::pressGridKey(Qt::Key key)
{
    TDBgrids1->setFocus();
    // The keys go straight to the grid, which moves its current cell as for a real key press, so
    // the row change takes the usual way to tuneToRow. sendEvent() returns after delivery and does
    // not take ownership, so events on the stack will do.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(TDBgrids1, &press);
    QApplication::sendEvent(TDBgrids1, &release);
    ui::DoEvents();
}

void SWDataF::Command15_Click()
{
    // Without limits, the next press of Scan goes the other way: the user picks the starting
    // station by hand.
    SwScanStartFreq.clear();
    SwScanEndFreq.clear();
    ScanOn = 0;
    ScanDot->hide();
    ScanStepBack = false;
}

void SWDataF::Command17_Click()
{
    // While this is set, Timer1_Timer does not stop the scan. Without it the station still being
    // heard would end the continued scan at the next tick.
    ContinueWait = true;
    ScanOn = 1;
    const double now = ui::secondsSinceMidnight();
    // The clock starts again at 0 at midnight, so a deadline beyond the day's last second would
    // not be reached by the loop below.
    if (ui::pauseAllowedAt(now)) {
        // One second more than the dwell: a box reading "3" waits 4 seconds, which leaves the scan
        // time to move off the station.
        const float deadline = static_cast<float>(now + conv::Val(Text1->text()) + 1);
        // Events keep running, so the meter goes on ticking and the window can be closed;
        // isUnloading() then ends the wait early.
        while (static_cast<float>(ui::secondsSinceMidnight()) < deadline && !isUnloading())
            ui::DoEvents();
    }
    ContinueWait = false;
}

void SWDataF::Command16_Click()
{
    // Once started, the meter runs until the window unloads; Stop ends the scan but leaves the
    // timer on.
    Timer1->setInterval(100);
    Timer1->setEnabled(true);
    SoundMeter::StartCapture();
}

void SWDataF::Timer1_Timer()
{
    // At 0 each peak would be multiplied to nothing and the bar would stay empty, so the lowest
    // working sensitivity is 1.
    if (Slider2->value() == 0)
        Slider2->setValue(1);
    const auto level = static_cast<int16_t>(Slider2->value() * SoundMeter::GetPeak());
    // The bar gets 0 to 99: a negative level shows as 0 and a level of 100 or more as 99.
    ProgressBar1->setValue(level < 100 ? std::max<int>(level, 0) : 99);
    // The limit is 99 less the slider. At the load value of 90 a bar above 9 stops the scan: a
    // peak of 4 at sensitivity 3 gives 12 and stops it. With the slider at 0 the limit is 99,
    // which the bar cannot exceed, so sound stops nothing.
    if (ProgressBar1->value() > 99 - Slider1->value() && !ContinueWait) {
        ScanOn = 0;
        ScanDot->hide();
        ScanStepBack = false;
    }
}

// ---- the window ----

void SWDataF::Form_Load()
{
    if (ShuttingDown)
        return;
    ProgressBar1->setRange(0, 128);
    Timer1->setInterval(100);
    CaptureBufferSize = 800;
    Slider1->setValue(90);
    const QList<platform::SoundDeviceEntry> inputs = platform::AudioDevice::instance().inputDevices();
    // The first input device names the "Default" item, and S(k) gets device k + 1. With three
    // devices, S(0) and S(1) have names and the other items stay blank.
    DF->setText(inputs.isEmpty() ? QStringLiteral("Default") : inputs.first().description);
    for (int k = 0; k <= 8; ++k)
        S[static_cast<size_t>(k)]->setText(k + 1 < inputs.size() ? inputs[k + 1].description : QString());
    openList();
    // Comes before SetSound, which takes the sound source from the ticks this call restores.
    readPosition();
    SetSound();
    Text1->setText(QStringLiteral("3"));
    Text1_Change(); // also when the box read "3" already
}

void SWDataF::readPosition()
{
    // The file has no keys, so the reads must keep the order of writePosition: the items S(4) to
    // S(8) come after the two sliders, apart from S(0) to S(3). A file that ends early leaves the
    // remaining controls alone.
    posfile::Reader pos(PositionFile);
    if (!pos.exists())
        return;
    const auto mark = [&](QAction* item) {
        if (!pos.atEnd())
            item->setChecked(pos.text().trimmed().toUpper() == QLatin1String("TRUE"));
    };
    const auto slider = [&](QSlider* s) {
        if (pos.atEnd())
            return;
        const double v = conv::Val(pos.text());
        // A value outside the slider's range is passed over rather than moved to the nearest end.
        if (v >= s->minimum() && v <= s->maximum())
            s->setValue(static_cast<int>(v));
    };
    try {
        posfile::placeByRuleA(*this, pos);
        if (!pos.atEnd() && pos.number() > 0)
            Front->setValue(1);
        mark(DF);
        for (int k = 0; k <= 3; ++k)
            mark(S[static_cast<size_t>(k)]);
        slider(Slider1);
        slider(Slider2);
        for (int k = 4; k <= 8; ++k)
            mark(S[static_cast<size_t>(k)]);
    } catch (const platform::RuntimeError&) {
        // A short or damaged file leaves the rest at the load values.
    }
}

void SWDataF::writePosition()
{
    // Writes fifteen lines. A new value belongs at the end, since readPosition goes by position
    // alone and files already written would otherwise be read out of step.
    QStringList lines{posfile::singleText(Top()), posfile::singleText(Left()), posfile::wholeText(Front->Value()),
                      trueFalse(DF->isChecked())};
    for (int k = 0; k <= 3; ++k)
        lines << trueFalse(S[static_cast<size_t>(k)]->isChecked());
    lines << posfile::wholeText(Slider1->value()) << posfile::wholeText(Slider2->value());
    for (int k = 4; k <= 8; ++k)
        lines << trueFalse(S[static_cast<size_t>(k)]->isChecked());
    posfile::write(PositionFile, lines);
}

void SWDataF::Form_Unload(int& cancel)
{
    (void)cancel;
    // Stopped first, so no tick reaches the controls while the window goes away.
    Timer1->setEnabled(false);
    if (posfile::passesWriteTest(*this))
        writePosition();
    // Takes the tick off the main window's menu item, if that window is still there.
    if (Kestrion* main = ui::ifLoaded<Kestrion>(); main && main->ShortWave)
        main->ShortWave->setChecked(false);
}

void SWDataF::UnloadMe() { ui::unload(this); }

void SWDataF::Command3_Click() { ui::unload(this); }

void SWDataF::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

// Lets at most one source be ticked: -1 stands for "Default", 0 to 8 for the S items. With on
// false all marks go, which SetSound takes as the default device.
void SWDataF::setMark(int item, bool on)
{
    DF->setChecked(item == -1 && on);
    for (int k = 0; k <= 8; ++k)
        S[static_cast<size_t>(k)]->setChecked(item == k && on);
}

// The menu items toggle their own mark before these run.
void SWDataF::DF_Click()
{
    setMark(-1, DF->isChecked());
    SetSound();
}

void SWDataF::S_Click(int device)
{
    setMark(device, S[static_cast<size_t>(device)]->isChecked());
    SetSound();
}

void SWDataF::SetSound()
{
    // A window that is not visible leaves the running capture and its device alone.
    if (!Module::IsFormVisible(this))
        return;
    int device = -1;
    // Setting marks one at most, but a position file can tick several; the highest number then
    // wins. With none ticked the device stays -1.
    for (int k = 0; k <= 8; ++k)
        if (S[static_cast<size_t>(k)]->isChecked())
            device = k;
    // Stored before the capture is stopped and started, so that the restart finds the new choice.
    CaptureDeviceId = static_cast<int16_t>(device);
    SoundMeter::StopCapture();
    SoundMeter::StartCapture();
}

void SWDataF::Hlp_Click()
{
    ui::msgBox(
        QStringLiteral("To add a new entry simply click on the 'ADD' button and a new line will appear. To delete a line put the ") +
        QStringLiteral("cursor in the left column of the line to be deleted and click the 'Delete Rec' button. You can export, modify, and import ") +
        QStringLiteral("a csv file named SWAVE.CSV located in the QVK folder. You can have QVK scan a block of entries and tell it to ") +
        QStringLiteral("change the RIG's frequency to that of the station. First enter the number of seconds between scans in the 'SEC'") +
        QStringLiteral("box and then click on the 'Update Rig Freq' checkbox. Move the cursor to the line that will be the start of ") +
        QStringLiteral("your scan and click on the 'Set Start Scan' button. Now move to the last line and click 'Set End Scan'. To start ") +
        QStringLiteral("the scan click the 'Scan' button. You can also have QVK stop the scan when it hears something. First click on ") +
        QStringLiteral("'Start VU' then move the slider up and down so that it is above the noise level (you may have to adjust the ") +
        QStringLiteral("'VU Sensitvity', now QVK will continue to scan until the VU meter exceedes your setting"));
}

// ---- speech and tool tips ----

void SWDataF::Control_MouseDown(QObject* control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    static const std::pair<const char*, const char*> spoken[] = {
        {"Command2", "Import"},          {"Command3", "Close"},           {"Command5", "Delete record"},
        {"Command6", "Scan"},            {"Command7", "Sort by Frequency"}, {"Command8", "Sort by Country"},
        {"Command9", "Sort by Station"}, {"Command10", "Sort by Notes"},  {"Command11", "Add"}};
    // The buttons are found by the object names given in the constructor, the other controls by
    // pointer. A button without an entry above, such as Command1, stays silent.
    const QString name = control->objectName();
    for (const auto& [n, text] : spoken)
        if (name == QLatin1String(n)) {
            SpeechEcho(QLatin1String(text));
            return;
        }
    if (control == Text1)
        SpeechEcho(QStringLiteral("Scan seconds set to ") + Text1->text());
    else if (control == URig)
        SpeechEcho(URig->Value() == 1 ? QStringLiteral("Update rig frequency on")
                                      : QStringLiteral("Update rig frequency off"));
    else if (control == TDBgrids1->viewport() && model_) {
        // The filter sees the press before the grid does, so this is the cell of the row that was
        // current before the press, in the column of the last row change.
        const QString value = currentCell(SavedCol);
        if (!value.isEmpty())
            SpeechEcho(model_->headerData(SavedCol, Qt::Horizontal).toString() + u' ' + value);
    }
}

// Tips are set when the mouse comes over a control, so turning DisplayPrompts on takes effect
// without opening the window again.
void SWDataF::setTip(QWidget* control)
{
    if (!DisplayPrompts)
        return;
    static const std::pair<const char*, const char*> tips[] = {
        {"Command2", "Import from swave.csv"},
        {"Command6", "Start scan then click on log entry for a start position"},
        {"Command11", "Create a blank line to add an entry"},
        {"Command12", "Used for looping through a set of stations"},
        {"Text1", "Number of seconds to pause when scanning"},
        {"URig", "If checked the rig frequency will follow the scan frequency"}};
    for (const auto& [n, text] : tips)
        if (control->objectName() == QLatin1String(n))
            control->setToolTip(QLatin1String(text));
}

bool SWDataF::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        Control_MouseDown(watched, ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (auto* w = qobject_cast<QWidget*>(watched))
            setTip(w);
        break;
    case QEvent::MouseButtonRelease:
        // The Scan button's release follows its click, whichever button.
        if (watched == Command6 && !inRelease_) {
            // The release is sent to the button a second time, and the flag lets that copy through
            // the filter. The button handles it first and, for a left click, runs Command6_Click;
            // Command6_MouseUp follows. Returning true keeps the button from getting the same
            // release twice.
            inRelease_ = true;
            QApplication::sendEvent(Command6, event);
            inRelease_ = false;
            Command6_MouseUp();
            return true;
        }
        break;
    default: break;
    }
    return ui::Form::eventFilter(watched, event);
}
