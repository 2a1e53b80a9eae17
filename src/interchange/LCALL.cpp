#include "interchange/LCALL.h"

#include "contest/rules/RuleBookScoring.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "log/LogView.h"
#include "log/RecordDeletion.h"
#include "platform/Errors.h"
#include "platform/Printing.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

struct GridColumn
{
    const char* caption;
    const char* field;
};

// The browser grid's columns by number: caption and LOG field. The log has
// no fields ContestNo and HisNr; their columns stay empty.
constexpr GridColumn kGridColumns[LCALL::kColumns] = {
    {"Call", "call"},         {"Name", "name"},       {"Prefix", "Prefix"},       {"QTH", "qth"},
    {"Date", "date"},         {"Time", "time"},       {"HisRST", "hisRST"},       {"MyRST", "myRST"},
    {"freq", "freq"},         {"power", "power"},     {"qsl", "qsl"},             {"Qsl Sent", "QSLSent"},
    {"memo", "memo"},         {"Qsl Rcvd", "Contest"}, {"ContestName", "ContestName"}, {"Count", "Count"},
    {"ContestNo", "ContestNo"}, {"Band", "Band"},     {"Multiplier", "Multiplier"}, {"Mode", "Mode"},
    {"NR", "NR"},             {"MULTS", "MULTS"},     {"PTS", "PTS"},             {"Dupe", "Dupe"},
    {"Invalid", "Invalid"},   {"HisNr", "HisNr"},     {"County", "County"},       {"ITU Zone", "Zone"},
    {"Grid", "Grid"},         {"CQ Zone", "CQZone"},  {"Entity", "Entity"},       {"IOTA", "Info5"},
    {"WPX", "Pref"},          {"Cont", "Cont"},       {"Operator", "Operator"},
};

constexpr int kCall = 0, kName = 1, kQth = 3, kDate = 4, kTime = 5, kNr = 20;

void speak(const QString& text)
{
    if (SpeechOn && !text.isEmpty())
        SpeechEcho(text);
}

// The busy pointer while a search or the list runs.
class BusyPointer
{
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The browser deletes in its own log only: the networked stations are not told.
class NoNetwork : public logstore::DeletionHost
{
public:
    bool networkReady() override { return false; }
    void sendNetwork(const QString&) override {}
};

} // namespace

// The log view as the browser grid shows it: the captions of the grid, and
// the model column of each grid column.
class BrowseColumns : public LogView
{
public:
    using LogView::LogView;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            for (int g = 0; g < LCALL::kColumns; ++g)
                if (modelColumn(g) == section)
                    return QString::fromLatin1(kGridColumns[g].caption);
        return LogView::headerData(section, orientation, role);
    }
    int modelColumn(int gridColumn) const
    {
        if (gridColumn < 0 || gridColumn >= LCALL::kColumns)
            return -1;
        const QString field = QString::fromLatin1(kGridColumns[gridColumn].field);
        for (int c = 0; c < columnCount(); ++c)
            if (LogView::headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().compare(field, Qt::CaseInsensitive)
                == 0)
                return c;
        return -1;
    }
};

LCALL::LCALL()
{
    setObjectName(QStringLiteral("LCALL"));
    setCaption(QStringLiteral("CALL Browse"));
    auto* outer = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Log contacts"));
    columns_ = new BrowseColumns(this);
    Data1 = columns_;
    DBGrid1->setModel(Data1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outer->addWidget(DBGrid1, 1);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(Frame1);
    auto* grid = new QGridLayout(Frame1);
    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, Frame1);
        return l;
    };
    const auto box = [this](const char* name, const QString& caption) {
        auto* b = new QLineEdit(Frame1);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(caption);
        return b;
    };
    const auto check = [this](const char* name, const QString& caption) {
        auto* c = new ui::CheckBox(caption, Frame1);
        c->setObjectName(QString::fromLatin1(name));
        c->setAccessibleName(caption);
        return c;
    };
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, Frame1);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(QString(caption).remove(u'&'));
        return b;
    };
    scontact = box("scontact", QStringLiteral("Calli is > or ="));
    SCompany = box("SCompany", QStringLiteral("Name is > or ="));
    Operator = box("Operator", QStringLiteral("Show for Operator"));
    grid->addWidget(label(QStringLiteral("Calli is > or =")), 0, 0);
    grid->addWidget(label(QStringLiteral("Name is > or =          Show for Operator     ")), 0, 1, 1, 2);
    grid->addWidget(scontact, 1, 0);
    grid->addWidget(SCompany, 1, 1);
    grid->addWidget(Operator, 1, 2);
    QSLChecked = check("QSLChecked", QStringLiteral("Search Marked for QSL"));
    QslSent = check("QslSent", QStringLiteral("Search QSL Sent"));
    QSLRcvd = check("QSLRcvd", QStringLiteral("Search QSL Received"));
    QSLSnR = check("QSLSnR", QStringLiteral("Search QSL Sent Not Rcvd"));
    QSLRnS = check("QSLRnS", QStringLiteral("Seach QSL Rcvd Not Sent"));
    QSLNotSent = check("QSLNotSent", QStringLiteral("Search QSL Not Sent"));
    NrOrder = check("NrOrder", QStringLiteral("View in Alpha order"));
    Check1 = check("Check1", QStringLiteral("View in Numeric order"));
    const auto boxes = qslBoxes();
    for (int i = 0; i < 6; ++i)
        grid->addWidget(boxes[size_t(i)], 2 + i / 3, i % 3);
    grid->addWidget(NrOrder, 4, 0);
    grid->addWidget(Check1, 4, 1);
    Command1 = button("Command1", QStringLiteral("Mark send QSL"));
    Command6 = button("Command6", QStringLiteral("Mark QSL as sent"));
    Command8 = button("Command8", QStringLiteral("Mark QSL as rcvd"));
    Command5 = button("Command5", QStringLiteral("Mark all flagged QSLs as sent"));
    Command9 = button("Command9", QStringLiteral("Delete"));
    Command10 = button("Command10", QStringLiteral("Edit Log"));
    Command7 = button("Command7", QStringLiteral("Memo"));
    Command3 = button("Command3", QStringLiteral("Search"));
    Command2 = button("Command2", QStringLiteral("&Print F8"));
    ContinueF2 = button("ContinueF2", QStringLiteral("Retrieve"));
    Command4 = button("Command4", QStringLiteral("Close"));
    Command2->hide();
    Shape2 = new QLabel(QStringLiteral("\u25CF"), Frame1);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setStyleSheet(QStringLiteral("color: red"));
    Shape2->setAccessibleName(QStringLiteral("Edit mode on"));
    Shape2->hide();
    int column = 0;
    for (QPushButton* b : {Command1, Command6, Command8, Command5, Command9, Command10})
        grid->addWidget(b, 5, column++);
    grid->addWidget(Shape2, 5, column);
    column = 0;
    for (QPushButton* b : {Command7, Command3, ContinueF2, Command4})
        grid->addWidget(b, 6, column++);

    connect(Command1, &QPushButton::clicked, this, &LCALL::Command1_Click);
    connect(Command6, &QPushButton::clicked, this, &LCALL::Command6_Click);
    connect(Command8, &QPushButton::clicked, this, &LCALL::Command8_Click);
    connect(Command5, &QPushButton::clicked, this, &LCALL::Command5_Click);
    connect(Command9, &QPushButton::clicked, this, &LCALL::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &LCALL::Command10_Click);
    connect(Command7, &QPushButton::clicked, this, &LCALL::Command7_Click);
    connect(Command3, &QPushButton::clicked, this, &LCALL::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { printhdr(QString()); });
    connect(ContinueF2, &QPushButton::clicked, this, &LCALL::ContinueF2_Click);
    connect(Command4, &QPushButton::clicked, this, &LCALL::Command4_Click);
    for (int i = 0; i < 6; ++i)
        connect(boxes[size_t(i)], &ui::CheckBox::Click, this, [this, i] { QslBox_Click(i); });
    connect(NrOrder, &ui::CheckBox::Click, this, &LCALL::NrOrder_Click);
    connect(Check1, &ui::CheckBox::Click, this, &LCALL::Check1_Click);
    connect(scontact, &QLineEdit::textEdited, this, [this] { scontact_KeyPress(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1_DblClick(); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { DBGrid1_RowColChange(); });
    // An edit in the browser is written at once, and the score of the rule
    // book's contests follows it.
    connect(Data1, &LogView::afterColUpdate, this, [this] {
        try {
            Data1->UpdateRecord();
        } catch (const platform::RuntimeError&) {
            return; // the grid shows what the log holds
        }
        if (Kestrion* k = ui::ifLoaded<Kestrion>())
            rulebook::followLog(*k);
    });
    connect(Data1, &QAbstractItemModel::modelReset, this, [this] {
        // The grid shows its columns in the browser's order.
        QHeaderView* header = DBGrid1->horizontalHeader();
        std::vector<bool> shown(size_t(Data1->columnCount()), false);
        int place = 0;
        for (int g = 0; g < kColumns; ++g) {
            const int c = columns_->modelColumn(g);
            if (c < 0)
                continue;
            shown[size_t(c)] = true;
            header->moveSection(header->visualIndex(c), place++);
        }
        for (int c = 0; c < Data1->columnCount(); ++c)
            header->setSectionHidden(c, !shown[size_t(c)]);
    });

    // The window sees every key first; the boxes and the grid report their
    // own events, the buttons and boxes their right clicks.
    watched_ = {DBGrid1, scontact, SCompany, Operator};
    for (QWidget* w : Frame1->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w))
            watched_.push_back(w);
    for (QWidget* w : watched_)
        w->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    watched_.push_back(DBGrid1->viewport());
}

LCALL::~LCALL()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

std::array<ui::CheckBox*, 6> LCALL::qslBoxes() const { return {QSLChecked, QslSent, QSLRcvd, QSLSnR, QSLRnS, QSLNotSent}; }

void LCALL::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    try {
        posfile::Reader pos(QStringLiteral("LCALL.Pos"));
        if (posfile::placeByRuleA(*this, pos) && !pos.atEnd())
            setHeight(int(pos.number()));
    } catch (const std::exception&) {
    }
    try {
        const QString log = ui::form<Kestrion>()->UsingDataBase->text();
        Data1->setDatabaseName(log);
        // A log made before the browser's indexes gets them once.
        logdb::addBrowseIndexes(log);
    } catch (const std::exception&) {
    }
}

void LCALL::Form_Activate()
{
    if (FLoaded)
        return;
    try {
        SearchStuff(QString());
    } catch (const std::exception&) {
        // A search that fails leaves the grid as it was.
    }
    FLoaded = -1;
}

void LCALL::Form_Unload(int& cancel)
{
    (void)cancel;
    try {
        if (posfile::passesWriteTest(*this))
            posfile::write(QStringLiteral("LCALL.Pos"),
                           {posfile::wholeText(Top()), posfile::wholeText(Left()), posfile::wholeText(Height())});
    } catch (const std::exception&) {
    }
    ui::unload<MemoF>();
}

logbrowse::SearchInputs LCALL::inputs() const
{
    logbrowse::SearchInputs in;
    in.call = scontact->text();
    in.name = SCompany->text();
    in.op = Operator->text();
    const auto boxes = qslBoxes();
    for (int i = 0; i < 6; ++i)
        if (boxes[size_t(i)]->Value() == 1) {
            in.qsl = logbrowse::QslBox(i);
            break;
        }
    in.alphaOrder = NrOrder->Value() == 1;
    in.numericOrder = Check1->Value() == 1;
    return in;
}

void LCALL::run(const logbrowse::SearchPlan& plan)
{
    BusyPointer busy;
    if (plan.clearsAlphaOrder)
        NrOrder->setValue(0);
    Data1->setRecordSource(plan.query);
    Data1->Refresh();
}

void LCALL::SearchStuff(const QString& text)
{
    (void)text;
    if (!Module::IsFormVisible(this))
        return;
    run(logbrowse::plan(inputs()));
}

void LCALL::RunCONTACTQuery(const QString&) { run(logbrowse::contactSearch(scontact->text(), Operator->text())); }
void LCALL::RunCompanyQuery(const QString&) { run(logbrowse::companySearch(SCompany->text())); }

void LCALL::runQsl(logbrowse::QslBox box) { run(logbrowse::qslSearch(box, Operator->text(), NrOrder->Value() == 1)); }

void LCALL::RunQSLQuery(const QString&) { runQsl(logbrowse::QslBox::Marked); }
void LCALL::RunQSL1Query(const QString&) { runQsl(logbrowse::QslBox::Sent); }
void LCALL::RunQSL2Query(const QString&) { runQsl(logbrowse::QslBox::Received); }
void LCALL::RunQSLQuerySNR(const QString&) { runQsl(logbrowse::QslBox::SentNotReceived); }
void LCALL::RunQSLQueryRNS(const QString&) { runQsl(logbrowse::QslBox::ReceivedNotSent); }
void LCALL::RunQSL4Query(const QString&) { runQsl(logbrowse::QslBox::NotSent); }
void LCALL::RunGeneral(const QString&) { run(logbrowse::generalSearch(SCompany->text())); }

void LCALL::printhdr(const QString& text)
{
    (void)text;
    BusyPointer busy;
    QList<logbrowse::PrintedContact> contacts;
    try {
        for (int row = 0; row < Data1->rowCount(); ++row)
            contacts.append({cellText(row, kCall), cellText(row, kName), cellText(row, kQth)});
        const QStringList lines = logbrowse::printedList(contacts);
        platform::printOrOfferPdf(QStringLiteral("Contact List"), [&] { platform::printTextLines(lines); });
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 42 ") + e.description());
    }
}

void LCALL::saveExit(const QString& text)
{
    (void)text;
    Kestrion* k = ui::form<Kestrion>();
    try {
        const int row = currentRow();
        if (Data1->rowCount() > 0 && row >= 0) {
            DBGrid1->selectRow(row);
            // The contact picked replaces what the page held: the look-up
            // below fills the emptied page with it.
            QString msg;
            k->ClearScreen(msg);
            k->CallSign->setText(cellText(row, kCall));
            LookupDate = cellText(row, kDate);
            LookupTime = cellText(row, kTime);
        }
    } catch (const std::exception&) {
        return;
    }
    hideBrowser();
    ui::unload<MemoF>();
    // The main window looks the contact up when its name box gets the focus.
    k->activateWindow();
    k->Handle->setFocus();
    if (!k->Handle->hasFocus())
        k->Handle_GotFocus();
}

void LCALL::UnloadMe() { ui::unload(this); }

void LCALL::hideBrowser()
{
    Hide();
    FLoaded = 0;
}

void LCALL::Check1_Click()
{
    if (Check1->Value() == 1)
        NrOrder->setValue(0);
}

void LCALL::NrOrder_Click()
{
    if (NrOrder->Value() == 1)
        Check1->setValue(0);
}

void LCALL::QslBox_Click(int box)
{
    const auto boxes = qslBoxes();
    if (boxes[size_t(box)]->Value() != 1)
        return;
    for (int i = 0; i < 6; ++i)
        if (i != box)
            boxes[size_t(i)]->setValue(0);
    if (box == int(logbrowse::QslBox::Marked)) {
        scontact->clear();
        SCompany->clear();
    }
}

void LCALL::scontact_KeyPress() { SCompany->clear(); }
void LCALL::SCompany_KeyDown() { scontact->clear(); }
void LCALL::Operator_LostFocus() { Operator->setText(Operator->text().toUpper()); }

int LCALL::currentRow() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString LCALL::cellText(int row, int column) const
{
    const int c = columns_->modelColumn(column);
    if (c < 0 || row < 0 || row >= Data1->rowCount())
        return {};
    return Data1->index(row, c).data(Qt::DisplayRole).toString();
}

bool LCALL::storeRow(int row, const std::function<void(platform::Recordset&)>& set)
{
    // The changes of one contact are stored together; a contact that can not
    // be changed keeps its values, and the grid shows what the log holds.
    bool stored = true;
    try {
        platform::Recordset& rs = Data1->recordset();
        rs.setAbsolutePosition(row);
        rs.Edit();
        try {
            set(rs);
            rs.Update();
        } catch (...) {
            rs.CancelUpdate();
            throw;
        }
    } catch (const std::exception&) {
        stored = false;
    }
    Data1->rowsChanged();
    return stored;
}

bool LCALL::writeCell(int column, const QVariant& value)
{
    const int row = currentRow();
    const int c = columns_->modelColumn(column);
    if (row < 0 || c < 0)
        return false;
    const bool stored = storeRow(row, [&](platform::Recordset& rs) { rs.setField(c, value); });
    DBGrid1->setCurrentIndex(Data1->index(row, c));
    return stored;
}

void LCALL::mark(logbrowse::MarkButton button)
{
    const int row = currentRow();
    if (row < 0)
        return;
    DBGrid1->setFocus();
    const logbrowse::QslMark m = logbrowse::markValues(button);
    storeRow(row, [&](platform::Recordset& rs) {
        const std::pair<const char*, QVariant> writes[] = {{"qsl", m.qsl}, {"QSLSent", m.sent}, {"Contest", m.received}};
        for (const auto& [field, value] : writes)
            if (value.isValid())
                rs.setField(QString::fromLatin1(field), value);
    });
    DBGrid1->setCurrentIndex(Data1->index(row, std::max(0, columns_->modelColumn(kCall))));
}

void LCALL::Command1_Click() { mark(logbrowse::MarkButton::SendQsl); }
void LCALL::Command6_Click() { mark(logbrowse::MarkButton::Sent); }
void LCALL::Command8_Click() { mark(logbrowse::MarkButton::Received); }

void LCALL::Command5_Click()
{
    speak(QStringLiteral("Are you sure you want to mark all records that are mared for QSL Sent? Enter Y or N"));
    if (ui::msgBox(QStringLiteral("Are you sure you want to mark all records that are marked for QSL as Sent?"),
                   ui::vbYesNo)
        != ui::vbYes)
        return;
    try {
        logbrowse::markAllSent(Data1->databaseName());
    } catch (const platform::RuntimeError& e) {
        // Nothing was marked: the operator hears why.
        const QString text = QStringLiteral("No record was marked as sent. ") + e.description();
        speak(text);
        ui::msgBox(text);
        return;
    }
    try {
        SearchStuff(QString());
    } catch (const std::exception&) {
    }
    speak(QStringLiteral("DONE"));
    ui::msgBox(QStringLiteral("DONE"));
}

void LCALL::Command9_Click()
{
    speak(QStringLiteral("Are you sure you want to delete this record. Enter Y or N"));
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete this record"), ui::vbYesNo) != ui::vbYes)
        return;
    const int row = currentRow();
    if (row >= 0) {
        try {
            platform::Recordset& rs = Data1->recordset();
            rs.setAbsolutePosition(row);
            NoNetwork none;
            logstore::deleteShownRecord(rs, cellText(row, kNr), QString::fromLatin1(logstore::DeletedRecordFile), none);
        } catch (const std::exception&) {
        }
        if (Kestrion* k = ui::ifLoaded<Kestrion>())
            rulebook::followLog(*k);
    }
    try {
        Data1->Refresh();
    } catch (const std::exception&) {
    }
}

void LCALL::setEditMode(bool on)
{
    Shape2->setVisible(on);
    DBGrid1->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
}

void LCALL::Command10_Click() { setEditMode(Shape2->isHidden()); }

void LCALL::DBGrid1_LostFocus() { setEditMode(false); }

void LCALL::Command7_Click()
{
    MemoF* memo = ui::form<MemoF>();
    memo->Show();
    memo->MemoText->setPlainText(cellText(currentRow(), kMemoColumn));
}

void LCALL::Command4_Click()
{
    ui::unload(this);
    FLoaded = 0;
}

void LCALL::DBGrid1_RowColChange()
{
    const QModelIndex current = DBGrid1->currentIndex();
    const int row = std::max(0, current.row());
    DBGrid1->selectionModel()->select(Data1->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (MemoF* memo = ui::ifLoaded<MemoF>(); memo && Module::IsFormVisible(memo) && !UpdateingMemo)
        memo->MemoText->setPlainText(cellText(row, kMemoColumn));
    for (int g = 0; g < kColumns; ++g)
        if (current.isValid() && columns_->modelColumn(g) == current.column())
            rememberedColumn_ = g;
}

void LCALL::Form_KeyDown(int key, bool inGrid)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        saveExit(QString());
        break;
    case Qt::Key_Escape:
        scontact->clear();
        SCompany->clear();
        hideBrowser();
        break;
    case Qt::Key_F8:
        printhdr(QString());
        break;
    case Qt::Key_F12:
        SearchStuff(QString());
        if (inGrid && !scontact->text().isEmpty())
            RunCONTACTQuery(QString());
        if (inGrid && !SCompany->text().isEmpty())
            RunCompanyQuery(QString());
        break;
    case Qt::Key_F2:
        if (inGrid)
            saveExit(QString());
        break;
    default:
        break;
    }
}

void LCALL::Control_MouseDown(QWidget* control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    const auto onOff = [](ui::CheckBox* b, const char* text) {
        return QString::fromLatin1(text) + (b->Value() == 1 ? QStringLiteral(" on") : QStringLiteral(" off"));
    };
    const std::pair<QWidget*, const char*> buttons[] = {
        {Command1, "Mark send Q S L"},     {Command5, "Mark all flagged Q S Ls as sent"},
        {Command6, "Mark Q S L as sent"},  {Command8, "Mark Q S L as received"},
        {Command7, "Memo"},                {Command3, "Refresh"},
        {ContinueF2, "Retrieve"},          {Command4, "Close"},
    };
    for (const auto& [w, text] : buttons)
        if (w == control) {
            speak(QString::fromLatin1(text));
            return;
        }
    if (control == NrOrder)
        speak(onOff(NrOrder, "view in alpha order"));
    else if (control == QSLChecked)
        speak(onOff(QSLChecked, "Search marked for Q S L"));
    else if (control == QslSent)
        speak(onOff(QslSent, "Search Q S L sent"));
    else if (control == QSLRcvd)
        speak(onOff(QSLRcvd, "Search Q S L received"));
    else if (control == scontact || control == SCompany)
        speak(static_cast<QLineEdit*>(control)->text());
    else if (control == DBGrid1 || control == DBGrid1->viewport()) {
        const int row = currentRow();
        QString text;
        for (const QChar c : cellText(row, kCall))
            text += c + QStringLiteral(" ");
        text += QStringLiteral(" ") + QString::fromLatin1(kGridColumns[rememberedColumn_].caption) +
                cellText(row, rememberedColumn_);
        speak(text);
    }
}

void LCALL::Control_MouseMove(QWidget* control)
{
    if (!DisplayPrompts)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{NrOrder, QSLChecked, QslSent, QSLRcvd, QSLSnR, QSLRnS})
        if (w == control)
            w->setToolTip(QStringLiteral("Select then click refresh"));
}

bool LCALL::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    const bool grid = w == DBGrid1 || w == DBGrid1->viewport();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (w == SCompany)
            SCompany_KeyDown();
        Form_KeyDown(key, grid);
        // Keys the window acted on go no further.
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_F8 ||
               key == Qt::Key_F12 || (key == Qt::Key_F2 && grid);
    }
    case QEvent::FocusOut:
        if (w == DBGrid1) {
            QWidget* now = QApplication::focusWidget();
            if (!now || !DBGrid1->isAncestorOf(now))
                DBGrid1_LostFocus();
        } else if (w == Operator) {
            Operator_LostFocus();
        }
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            Control_MouseDown(grid ? DBGrid1 : w, 2);
        break;
    case QEvent::MouseButtonDblClick:
        if (w == scontact)
            RunCONTACTQuery(QString());
        else if (w == SCompany)
            RunCompanyQuery(QString());
        break;
    case QEvent::Enter:
        Control_MouseMove(w);
        break;
    default:
        break;
    }
    return ui::Form::eventFilter(watched, event);
}
