#include "reports/Stats.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "platform/Errors.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "reports/ReportsF.h"
#include "reports/StatsQuery.h"
#include "reports/TmpDb.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kPosFile = QStringLiteral("stats.pos");
const QString kTmpFile = QStringLiteral("TMP.MDB");
const QString kStartCaption = QStringLiteral("Start Query");

QString fieldLetter(int index) { return QString(QLatin1Char(char('a' + index))); }

// The grid's view of TMP: the fields a to l.
QString gridQuery()
{
    QStringList fields;
    for (int n = 0; n < Stats::GridColumns; ++n)
        fields << fieldLetter(n);
    return QStringLiteral("SELECT %1 FROM TMP").arg(fields.join(QStringLiteral(", ")));
}

// The run's way to the window: events once a run has gone on for 50 ms
// and every 50 ms after (often enough for the window to stay responsive,
// rarely enough to cost nothing on a large log; a short run, such as the
// one at start-up, runs none), the stop flag, the grid's columns and the
// rows of TMP. The window may be closed during a run; from then on the run
// stops.
class WindowHost : public statsquery::Host
{
public:
    explicit WindowHost(Stats* window) : window_(window), lastEvents_(ui::monotonicSeconds()) {}
    // Where the rows go; nowhere before this is set.
    void setTmp(platform::Database* tmp) { tmp_ = tmp; }

    void events() override
    {
        if (ui::monotonicSeconds() - lastEvents_ < 0.05)
            return;
        ui::DoEvents();
        lastEvents_ = ui::monotonicSeconds();
    }
    bool stopRequested() override { return !window_ || window_->StopFlag || window_->isUnloading(); }
    void showColumn(int column, const QString& caption) override
    {
        if (window_)
            window_->showGridColumn(column, caption);
    }
    void addRow(const statsquery::Fields& row) override
    {
        if (!tmp_)
            return;
        QStringList names, marks;
        QVariantList values;
        for (int i = 0; i < int(row.size()); ++i)
            if (!row[size_t(i)].isNull()) {
                names << fieldLetter(i);
                marks << QStringLiteral("?");
                values << row[size_t(i)];
            }
        try {
            tmp_->execute(QStringLiteral("INSERT INTO TMP (%1) VALUES (%2)")
                              .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                          values);
        } catch (const platform::RuntimeError&) {
            // A row that cannot be stored is passed over.
        }
    }

private:
    QPointer<Stats> window_;
    platform::Database* tmp_ = nullptr;
    double lastEvents_;
};

// The contacts of the log with the fields the run needs, in stored order;
// events run while the log is read.
std::vector<statsquery::Record> readLog(const QString& logName, const std::vector<statsquery::LogField>& wanted,
                                        statsquery::Host& host)
{
    std::vector<statsquery::Record> out;
    platform::OpenOptions options;
    options.readOnly = true;
    platform::Database db(platform::resolveCase(logName), options);
    QStringList present;
    std::vector<QVariant statsquery::Record::*> members;
    for (const platform::FieldInfo& f : db.fields(QStringLiteral("LOG")))
        for (const statsquery::LogField& w : wanted)
            if (f.name.compare(QLatin1String(w.name), Qt::CaseInsensitive) == 0) {
                present << f.name;
                members.push_back(w.member);
            }
    if (present.isEmpty())
        return out;
    db.forEachRow(QStringLiteral("SELECT %1 FROM LOG").arg(present.join(QStringLiteral(", "))), {},
                  [&](const QVariantList& row) {
                      statsquery::Record r;
                      for (size_t k = 0; k < members.size(); ++k)
                          r.*members[k] = row[int(k)];
                      out.push_back(std::move(r));
                      host.events();
                  });
    return out;
}

std::vector<std::pair<QString, QString>> readCounties()
{
    std::vector<std::pair<QString, QString>> out;
    platform::OpenOptions options;
    options.readOnly = true;
    platform::Database db(platform::resolveCase(QStringLiteral("AWARDS.MDB")), options);
    db.forEachRow(QStringLiteral("SELECT County, state FROM County ORDER BY County"), {},
                  [&](const QVariantList& row) { out.emplace_back(conv::Nz(row[0]), conv::Nz(row[1])); });
    return out;
}

} // namespace

Stats::Stats()
{
    // The window stays on top: its previews stand in front of it.
    CrystalReport1.Owner = this;
    setObjectName(QStringLiteral("Stats"));
    setWindowTitle(QStringLiteral("Statistics"));
    setAccessibleName(windowTitle());

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Statistics"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    // Narrow columns, so that the eight of the band columns fit the window.
    DBGrid1->horizontalHeader()->setDefaultSectionSize(ui::toPixels(1000));
    auto named = [](auto* w, const char* name, const QString& accessible) {
        w->setObjectName(QString::fromLatin1(name));
        w->setAccessibleName(accessible);
        return w;
    };
    Label1 = named(new QLabel(QStringLiteral("Row:"), this), "Label1", QStringLiteral("Row:"));
    Combo1 = named(new ui::ComboBox(this), "Combo1", QStringLiteral("Row"));
    for (const char* item : {"Band", "Call", "Prefix", "Time", "Zone", "CQZone", "Grid", "WPX", "Entity", "County",
                             "Operator", "Cont"})
        Combo1->AddItem(QString::fromLatin1(item));
    Label2 = named(new QLabel(QStringLiteral("Column:"), this), "Label2", QStringLiteral("Column:"));
    Combo2 = named(new ui::ComboBox(this), "Combo2", QStringLiteral("Column"));
    for (const char* item : {"Mode", "Band", "Pts", "Operator"})
        Combo2->AddItem(QString::fromLatin1(item));
    // The boxes take any text (a position file may hold one that is no
    // item); they start at their first items.
    for (ui::ComboBox* box : {Combo1, Combo2}) {
        box->setEditable(true);
        box->setEditText(box->itemText(0));
    }
    Label1->setBuddy(Combo1);
    Label2->setBuddy(Combo2);
    Command1 = named(new QPushButton(kStartCaption, this), "Command1", kStartCaption);
    Command3 = named(new QPushButton(QStringLiteral("Stop Query"), this), "Command3", QStringLiteral("Stop Query"));
    Command3->hide();
    Command4 = named(new QPushButton(QStringLiteral("Print"), this), "Command4", QStringLiteral("Print"));
    Command2 = named(new QPushButton(QStringLiteral("Close"), this), "Command2", QStringLiteral("Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Label1);
    bar->addWidget(Combo1);
    bar->addWidget(Label2);
    bar->addWidget(Combo2);
    bar->addWidget(Command1);
    bar->addWidget(Command3);
    bar->addWidget(Command4);
    bar->addWidget(Command2);
    bar->addStretch();
    layout->addLayout(bar);
    resize(ui::toPixels(9000), ui::toPixels(5400));

    connect(Command1, &QPushButton::clicked, this, &Stats::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Stats::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Stats::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &Stats::Command2_Click);
}

Stats::~Stats()
{
    DBGrid1->setModel(nullptr);
    delete Data1;
    Data1 = nullptr;
    tmp_.close();
}

// ---- Life cycle ----

void Stats::Form_Load()
{
    if (ShuttingDown)
        return;
    StopFlag = false;
    Module1::SetTopMost(this, kTrue);
    try {
        posfile::Reader pos(kPosFile);
        // A file of one line is taken for no file at all.
        if (pos.exists() && pos.lineCount() > 1) {
            auto apply = [&](void (Stats::*set)(int)) {
                const double v = pos.number();
                if (v > 0)
                    (this->*set)(static_cast<int>(v));
            };
            apply(&Stats::setTop);
            if (!pos.atEnd())
                apply(&Stats::setLeft);
            if (!pos.atEnd())
                apply(&Stats::setHeight);
            if (!pos.atEnd())
                apply(&Stats::setWidth);
            if (!pos.atEnd())
                Combo1->setText(pos.text());
            if (!pos.atEnd())
                Combo2->setText(pos.text());
        }
    } catch (const std::exception&) {
        // What was applied before the error stays.
    }
    try {
        tmp_ = platform::Database(platform::resolveCase(kTmpFile));
    } catch (const platform::RuntimeError&) {
        // Without TMP.MDB the grid stays empty.
    }
    for (int n = 0; n < GridColumns; ++n)
        hideGridColumn(n);
    DeleteAll();
    refreshData();
}

void Stats::Form_Unload(int& cancel)
{
    (void)cancel;
    if (!isVisible())
        return;
    try {
        if (Kestrion* main = ui::ifLoaded<Kestrion>())
            main->STAT->setChecked(false);
        if (!posfile::write(kPosFile, {posfile::singleText(Top()), posfile::singleText(Left()),
                                       posfile::singleText(Height()), posfile::singleText(Width()), Combo1->Text(),
                                       Combo2->Text()}))
            ui::msgBox(QStringLiteral("Error 52 Path/File access error"));
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 52 ") + e.description());
    }
}

void Stats::UnloadMe() { ui::unload(this); }

// ---- Commands ----

void Stats::Command1_Click() { RunQuery(); }

void Stats::Command3_Click() { StopFlag = true; }

void Stats::Command2_Click()
{
    StopFlag = true;
    ui::unload(this);
}

void Stats::Command4_Click()
{
    platform::Report& r = CrystalReport1;
    const QString column = Combo2->Text();
    QString matched;
    try {
        reportlist::prepare(r, kTmpFile);
        // The column key "Operator" has no template of its own: the one set
        // by an earlier print stays.
        static const std::pair<const char*, const char*> templates[] = {
            {"Pts", "tmp.rpt"}, {"Band", "tmp2.rpt"}, {"Mode", "tmp1.rpt"}};
        for (const auto& [key, file] : templates)
            if (column == QLatin1String(key)) {
                matched = column;
                r.ReportFileName = QString::fromLatin1(file);
            }
        r.WindowTitle = Combo1->Text() + QLatin1Char(' ') + column;
        // The columns of the last run, as many as it had.
        r.Columns.clear();
        int used = 0;
        for (int n = 0; n < int(runCaptions_.size()); ++n)
            if (!runCaptions_[size_t(n)].isEmpty())
                used = n + 1;
        for (int n = 0; n < used; ++n)
            r.Columns.push_back({runCaptions_[size_t(n)], fieldLetter(n), n == 0 ? 30 : std::max(5, 70 / std::max(1, used - 1))});
        r.setAction(1);
    } catch (const std::exception&) {
        const QString message = matched + QStringLiteral(" not found or corrupt.");
        SpeechEcho(message);
        ui::msgBox(message);
    }
}

// ---- The table ----

void Stats::showGridColumn(int column, const QString& caption)
{
    if (column >= 0 && column < int(runCaptions_.size()))
        runCaptions_[size_t(column)] = caption;
    if (column < 0 || column >= GridColumns)
        return;
    shown_[size_t(column)] = true;
    captions_[size_t(column)] = caption;
    applyColumns();
}

void Stats::hideGridColumn(int column)
{
    if (column < 0 || column >= GridColumns)
        return;
    shown_[size_t(column)] = false;
    applyColumns();
}

void Stats::applyColumns()
{
    for (int n = 0; n < GridColumns; ++n) {
        if (Data1)
            Data1->setHeaderData(n, Qt::Horizontal, captions_[size_t(n)]);
        DBGrid1->setColumnHidden(n, !shown_[size_t(n)]);
    }
}

void Stats::refreshData()
{
    if (!tmp_.isOpen())
        return;
    if (!Data1) {
        Data1 = new QSqlQueryModel(this);
        Data1->setQuery(gridQuery(), tmp_.connection());
        DBGrid1->setModel(Data1);
    } else {
        Data1->setQuery(gridQuery(), tmp_.connection());
    }
    applyColumns();
}

void Stats::DeleteAll() { tmpdb::clear(); }

void Stats::RunQuery()
{
    // One run at a time: the clock's refresh, the import and Start Query
    // all ask for runs.
    if (running_)
        return;
    running_ = true;
    QPointer<Stats> self(this);
    Command3->show();
    Command1->setText(QStringLiteral("Query Runing"));
    statsquery::Request request;
    request.rowKey = Combo1->Text();
    request.columnKey = Combo2->Text();
    setWindowTitle(QStringLiteral("Statistics ") + request.rowKey + QLatin1Char(' ') + request.columnKey);
    refreshData();
    runCaptions_.fill(QString());
    for (int n = 1; n < GridColumns; ++n)
        hideGridColumn(n);

    // Events run during the run, and the window may be closed meanwhile:
    // from here on it is reached only through the host and self.
    {
        WindowHost host(this);
        try {
            Kestrion* main = ui::ifLoaded<Kestrion>();
            request.log = readLog(main ? main->UsingDataBase->text() : QString(),
                                  statsquery::fieldsFor(request.rowKey, request.columnKey), host);
        } catch (const platform::RuntimeError&) {
            // An unreadable log gives no contacts.
        }
        if (request.rowKey.toUpper() == QLatin1String("COUNTY")) {
            try {
                request.counties = readCounties();
            } catch (const platform::RuntimeError&) {
                // Without the county list there are no County rows.
            }
        }
        tmpdb::clear();
        platform::Database tmp;
        try {
            tmp = platform::Database(platform::resolveCase(kTmpFile));
            // The rows are stored together at the end of the run.
            tmp.BeginTrans();
            host.setTmp(&tmp);
        } catch (const platform::RuntimeError&) {
            // Without TMP.MDB the run writes nothing.
        }
        statsquery::run(request, host);
        try {
            if (tmp.isOpen())
                tmp.CommitTrans();
        } catch (const platform::RuntimeError&) {
        }
    }

    if (!self)
        return;
    refreshData();
    Command3->hide();
    Command1->setText(kStartCaption);
    StopFlag = false;
    running_ = false;
}
