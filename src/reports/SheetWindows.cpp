#include "reports/SheetWindows.h"

#include <QFile>

#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/CallEntity.h"
#include "contest/lookup/CountryTests.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/PLWaitx.h"
#include "interchange/cabrillo/Cabrillo.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "interchange/FileWindowSupport.h"
#include "log/LogDate.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "reports/ProblemSheet.h"
#include "reports/SummarySheet.h"
#include "reports/TmpDb.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

const QString kEnd = QStringLiteral("END");
// The record count on the window moves on every this many records.
constexpr qint64 kProgressStep = 64;

// A field of the current record, or Null when the table lacks it.
QVariant fieldOrNull(const platform::Recordset& rs, const QString& name)
{
    try {
        return rs.field(name);
    } catch (const std::exception&) {
        return QVariant();
    }
}

QString textOf(const platform::Recordset& rs, const QString& name) { return conv::Nz(fieldOrNull(rs, name)); }

std::optional<QString> optionalText(const QVariant& v)
{
    if (conv::IsNull(v))
        return std::nullopt;
    return v.toString();
}

platform::OpenOptions readOnly()
{
    platform::OpenOptions o;
    o.readOnly = true;
    return o;
}

} // namespace

SheetWindow::SheetWindow(const char* name, const QString& caption, const QString& nameWord)
    : LogFileWindow({name, caption, "PWait", 12,
                     QStringLiteral("Information used to create the Summary comes from the contest log and the contest "
                                    "setup screen. Click 'Write File' then click 'Edit File' to edit or view the "
                                    "resulting file.")}),
      nameWord_(nameWord)
{
    PWait = waitLabel_;
    auto* progress = new QHBoxLayout;
    Label4 = lookupui::label(this, "Label4", QStringLiteral("Rec:"));
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Rec:"));
    Label4->setBuddy(Text1);
    progress->addWidget(Label4);
    progress->addWidget(Text1, 1);
    static_cast<QVBoxLayout*>(layout())->insertLayout(layout()->count() - 1, progress);
}

// The station call of the set-up (MYCALL=) in capitals, the name word and ".txt".
QString SheetWindow::proposedName() const { return OwnCall.toUpper() + nameWord_ + QStringLiteral(".txt"); }

// One writer at a time: Write File waits while a sheet is being written.
void SheetWindow::beforeWriting()
{
    Text1->clear();
    writing_ = true;
    Command1->setEnabled(false);
    WaitWindow(QStringLiteral("Please Wait"));
}

void SheetWindow::afterWriting()
{
    writing_ = false;
    Command1->setEnabled(true);
    CloseWaitWindow();
}

void SheetWindow::Form_Unload(int& cancel)
{
    // A running writer is asked to stop; it closes the window itself before
    // its next contact.
    if (writing_ && Text1->text() != kEnd)
        cancel = 1;
    else
        CloseWaitWindow();
    Text1->setText(kEnd);
    clearMenuCheck();
}

void SheetWindow::DeleteAll(const QString&) { tmpdb::clear(); }

Kestrion* SheetWindow::startSheet()
{
    DeleteAll();
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k && k->DigiMode->text().isEmpty())
        k->DigiMode->setText(QStringLiteral("RY"));
    return k;
}

bool SheetWindow::stopAsked() const { return Text1->text() == kEnd; }

void SheetWindow::showProgress(double count) { Text1->setText(conv::Str(count)); }

bool SheetWindow::writeSheet(const QByteArray& sheet)
{
    const QString path = filewindow::outputPath(FlName->text());
    QString why;
    if (platform::writeFileAtomic(path, sheet, &why))
        return true;
    MessageText = QStringLiteral("The file ") + path + QStringLiteral(" can not be created: ") + why;
    CloseWaitWindow();
    SpeechEcho(MessageText);
    ui::msgBox(MessageText);
    return false;
}

void SheetWindow::abortSheet(const QByteArray& sheet)
{
    writeSheet(sheet);
    writing_ = false;
    ui::unload(this);
}

void SheetWindow::finishSheet(const QByteArray& sheet)
{
    if (!writeSheet(sheet)) {
        Text1->clear();
        return;
    }
    SpeechEcho(QStringLiteral("Done"));
    Text1->setText(kEnd);
    platform::Desktop::openInEditor(platform::resolveCase(FlName->text()), TextEditorProgram);
}

// ---- Summary sheet

SummaryF::SummaryF() : SheetWindow("SummaryF", QStringLiteral("Summary"), QStringLiteral("Summary"))
{
    Command3 = new QPushButton(QStringLiteral("Print / PDF"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setAccessibleName(QStringLiteral("Print / PDF"));
    Command3->setToolTip(QStringLiteral("Show the written sheet to print it or save it as a PDF file"));
    // Between Edit File and Close.
    buttonRow_->insertWidget(buttonRow_->indexOf(Command2) + 1, Command3);
    connect(Command3, &QPushButton::clicked, this, &SummaryF::Command3_Click);
    Preview.Owner = this;
}

void SummaryF::Command3_Click()
{
    const QString name = FlName->text();
    if (name.isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter a file name."));
        return;
    }
    QFile file(platform::resolveCase(name));
    if (!platform::existsNoCase(name) || !file.open(QIODevice::ReadOnly)) {
        ui::msgBox(name + QStringLiteral(" does not exist"));
        return;
    }
    const QByteArray sheet = file.readAll();
    Preview.PreviewPrintButton = true;
    Preview.PreviewSaveButton = true;
    Preview.WindowTitle = QStringLiteral("Summary Sheet");
    Preview.WindowLeft = 100;
    Preview.WindowTop = 100;
    Preview.WindowWidth = 720;
    Preview.WindowHeight = 560;
    Preview.showText(platform::fromFileText(sheet));
}

void SummaryF::clearMenuCheck()
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->SumSheet->setChecked(false);
}

void SummaryF::CreateFile()
{
    using namespace summarysheet;
    Kestrion* k = startSheet();
    const QString contestName = k ? k->ContestCombo->Text() : QString();

    ContestEntries contest;
    bool found = false;
    try {
        platform::Database cdb(contest::contestDatabaseName(), readOnly());
        platform::Recordset rs = cdb.openDynaset(QStringLiteral("SELECT * FROM Contest WHERE Contest = ?"), {contestName});
        if (!rs.eof()) {
            found = true;
            contest.category = textOf(rs, QStringLiteral("Category"));
            contest.categoryAssisted = textOf(rs, QStringLiteral("CategoryAssisted"));
            contest.categoryDxpedition = textOf(rs, QStringLiteral("CategoryDxpedition"));
            contest.categoryOverlay = textOf(rs, QStringLiteral("CategoryOverlay"));
            contest.categoryTime = textOf(rs, QStringLiteral("CategoryTime"));
            contest.arrlSection = optionalText(fieldOrNull(rs, QStringLiteral("arrlsection")));
            contest.club = textOf(rs, QStringLiteral("Club"));
            contest.contestName = textOf(rs, QStringLiteral("ContestName"));
            contest.iotaIslandName = textOf(rs, QStringLiteral("IotaIslandName"));
            contest.name = textOf(rs, QStringLiteral("Name"));
            for (int n = 0; n < 4; ++n) {
                contest.address[n] = textOf(rs, QStringLiteral("Address%1").arg(n + 1));
                contest.soapBox[n] = textOf(rs, QStringLiteral("SoapBox%1").arg(n + 1));
            }
            contest.operators = textOf(rs, QStringLiteral("Operators"));
        }
    } catch (const std::exception&) {
        found = false;
    }
    if (!found) {
        MessageText = QStringLiteral("Contest ") + contestName + QStringLiteral("Not set up.");
        SpeechEcho(MessageText);
        ui::msgBox(MessageText);
        return;
    }

    Station station;
    station.version = ProgramVersion;
    station.call = OwnCall;
    station.firstName = OwnFirstName;
    station.lastName = OwnLastName;
    station.address[0] = OwnAddress1;
    station.address[1] = OwnAddress2;
    station.address[2] = OwnAddress3;
    station.address[3] = OwnAddress4;
    station.grid = OwnGrid;
    station.gridLength = GridLength;
    station.exchange = FKeyMessage(9);

    // A contest of the rule book: each contact's points and the multipliers
    // it adds are the rules', and so are the sheet's totals.
    const QString logPath = k ? k->UsingDataBase->text() : QString();
    const rulebook::Rules rules = rulebook::activeRules(contestName, logPath);
    const bool byRules = rules.contest != rulebook::Contest::None;
    rulebook::Tally ruleTally;
    prefix::PrefixTable countries;
    if (byRules) {
        try {
            countries.open(QStringLiteral("PREFIX.MDB"));
        } catch (const std::exception&) {
            // Without the table the records keep the places stored with them.
        }
    }

    // The log, read once: both tallies walk the same contacts.
    struct Record
    {
        bool invalid;
        QString band, freq, mode, points;
        std::optional<QString> prefix;
        std::optional<int> multipliers;
        bool unscored = false; // in a mode the contest does not score
    };
    QList<Record> records;
    std::optional<QString> startDate;
    QStringList operators;
    std::optional<QList<OffTime>> offTimes;
    try {
        platform::Database db(logPath, readOnly());
        // The log's rows by position; a field the log lacks reads as Null.
        const std::vector<QVariantList> rows = db.tableRows(
            QStringLiteral("LOG"), byRules ? QStringLiteral("SELECT * FROM LOG ORDER BY NR") : QStringLiteral("SELECT * FROM LOG"));
        QHash<QString, int> columnOf;
        const QList<platform::FieldInfo> fields = db.fields(QStringLiteral("LOG"));
        for (int i = 0; i < fields.size(); ++i)
            columnOf.insert(fields[i].name.toLower(), i);
        for (size_t n = 0; n < rows.size(); ++n) {
            const QVariantList& row = rows[n];
            auto field = [&row, &columnOf](const QString& name) {
                const int i = columnOf.value(name.toLower(), -1);
                return i < 0 ? QVariant() : row.value(i);
            };
            auto text = [&field](const QString& name) { return conv::Nz(field(name)); };
            if (n == 0) {
                const QVariant date = field(QStringLiteral("Date"));
                if (!conv::IsNull(date))
                    startDate = logdate::dateText(date);
            }
            operators.append(text(QStringLiteral("Operator")));
            const QVariant invalid = field(QStringLiteral("Invalid"));
            Record r{conv::IsNull(invalid) || invalid.toBool(), text(QStringLiteral("Band")),
                     text(QStringLiteral("freq")), text(QStringLiteral("mode")),
                     text(QStringLiteral("PTS")), optionalText(field(QStringLiteral("Prefix"))),
                     std::nullopt};
            // A contact in a mode the contest does not score is no contact
            // of the contest: it makes no row of the sheet.
            r.unscored = byRules && !rulebook::scoresMode(rules.contest, r.mode);
            if (byRules) {
                const rulebook::Tally::Added added =
                    ruleTally.add(rules, rulebook::recordContact(countries, field));
                r.points = conv::Str(added.points).trimmed();
                r.multipliers = added.newMultipliers();
            }
            records.append(r);
        }
        if (db.tableExists(QStringLiteral("Offtime"))) {
            QList<OffTime> list;
            platform::Recordset off = db.openSnapshot(QStringLiteral("SELECT * FROM Offtime"));
            for (; !off.eof(); off.MoveNext())
                list.append({textOf(off, QStringLiteral("Operator")), textOf(off, QStringLiteral("StartDate")),
                             textOf(off, QStringLiteral("StartTime")), textOf(off, QStringLiteral("EndDate")),
                             textOf(off, QStringLiteral("EndTime"))});
            offTimes = list;
        }
    } catch (const std::exception&) {
        // A log that can not be read gives the sheet without contacts.
    }

    // The mode line follows the contacts, as the Cabrillo file's does.
    cabrillo::ModeCounts modes;
    for (const Record& r : records)
        if (!r.invalid)
            modes.add(cabrillo::modeValue(r.mode, k ? k->DigiMode->text() : QString()));
    station.mode = cabrillo::categoryMode(modes);
    QByteArray sheet = header(contest, station, startDate, operators, offTimes);
    QPointer<SummaryF> self(this);
    Tally tally;
    double progress = 0;
    // One pass of the tally; false when the operator stopped the sheet.
    auto pass = [&](bool byFrequency) {
        qsizetype done = 0;
        for (const Record& r : records) {
            if (!self)
                return false;
            if (stopAsked()) {
                abortSheet(sheet);
                return false;
            }
            progress += 0.5;
            ++done;
            if (done % kProgressStep == 1 || done == records.size())
                showProgress(progress);
            ui::DoEvents();
            tally.add({r.invalid || r.unscored, byFrequency ? r.freq : r.band, r.mode, r.points, r.prefix, r.multipliers});
        }
        return true;
    };
    if (!pass(false))
        return;

    Totals totals;
    if (k) {
        totals = {k->TotalPoints->Caption(), k->PPower->text(), k->TotalMult->text(), k->PMult->text(),
                  k->NovTec->Caption(),      k->CQZ->Caption(),   k->ITUZ->Caption(),    k->MCont->Caption(),
                  k->CCount->text(),         k->Bonus->text(),    k->TotalScore ? k->TotalScore->Caption() : QString()};
    }
    if (byRules) {
        // The rules' totals of the log, written as the score boxes show them.
        const rulebook::ScoreLine line = rulebook::lineOf(ruleTally);
        const QString none = conv::Str(0);
        totals.totalPoints = conv::Str(line.points);
        totals.totalMult = conv::Str(line.multipliers);
        totals.cqZones = conv::Str(line.zones);
        totals.continents = conv::Str(line.continents);
        totals.claimedScore = conv::Str(line.score);
        totals.userPoints = totals.userMults = totals.ituZones = totals.bonus = none;
    }
    sheet += totalsBlock(totals);
    sheet += bandTable(tally.rows(), totals);
    tally.clearRows();
    if (!pass(true))
        return;
    sheet += frequencyTable(tally.rows());
    // The frequency rows stay in TMP after the sheet, as its tally table.
    try {
        platform::Database tmp(QStringLiteral("TMP.MDB"));
        tmp.BeginTrans();
        for (const Row& r : tally.rows())
            tmp.execute(QStringLiteral("INSERT INTO TMP (a, b, c, d, f) VALUES (?, ?, ?, ?, ?)"),
                        {r.a, r.b, r.c, r.d, r.f});
        tmp.CommitTrans();
    } catch (const std::exception&) {
        // A scratch table that can not be written changes nothing in the sheet.
    }
    sheet += closing(QDate::currentDate());
    finishSheet(sheet);
}

// ---- Suspected-problems sheet

ProblemsF::ProblemsF() : SheetWindow("ProblemsF", QStringLiteral("Suspected Problems"), QStringLiteral("Problems")) {}

void ProblemsF::clearMenuCheck()
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->SusProb->setChecked(false);
}

void ProblemsF::CreateFile()
{
    using namespace problemsheet;
    Kestrion* k = startSheet();

    Checks checks;
    checks.knownPrefixes = KnownMultNames;
    // The country test without the mark it leaves on the contact being entered.
    const QString contestUpper = k ? k->ContestCombo->Text().toUpper() : QString();
    checks.isUsCall = [contestUpper](const QString& call) {
        country::Context c;
        c.contestUpper = contestUpper;
        c.qsoCall = call;
        return country::checkK(call, c).answer == QLatin1String("Yes");
    };
    // The country table is opened once for the pass; every call of the log
    // is looked up in it as the main window's look-up does.
    auto countries = std::make_shared<prefix::PrefixTable>();
    try {
        countries->open(QStringLiteral("PREFIX.MDB"));
    } catch (const std::exception&) {
        // Without the table no call is found.
    }
    checks.lookUp = [k, countries](const QString& call) {
        Expected e;
        if (!k || !countries->isOpen())
            return e;
        const prefix::CountryRecord* rec = nullptr;
        try {
            rec = callentity::lookUp(*countries, call).rec;
        } catch (const std::exception&) {
            rec = nullptr;
        }
        if (!rec)
            return e;
        e.found = true;
        e.prefix = rec->Prefix;
        e.entity = rec->Entity;
        e.cqZone = rec->CQZone;
        e.ituZone = rec->ITUzone;
        return e;
    };

    QByteArray sheet = title();
    qint64 count = 0;
    double lastNr = 0;
    QPointer<ProblemsF> self(this);
    // The log, read once: the fields the checks need, in number order.
    std::vector<Contact> contacts;
    try {
        platform::Database db(k ? k->UsingDataBase->text() : QString(), readOnly());
        const QStringList names{QStringLiteral("NR"),     QStringLiteral("Call"), QStringLiteral("Prefix"),
                                QStringLiteral("CQzone"), QStringLiteral("Entity"), QStringLiteral("Zone"),
                                QStringLiteral("Freq"),   QStringLiteral("Dupe"), QStringLiteral("PTS")};
        db.forEachRecord(QStringLiteral("LOG"), names, QStringLiteral("NR"), [&contacts](const QVariantList& v) {
            Contact c;
            c.nr = conv::Val(conv::Nz(v[0]));
            c.call = optionalText(v[1]);
            c.prefix = optionalText(v[2]);
            c.cqZone = optionalText(v[3]);
            c.entity = optionalText(v[4]);
            c.ituZone = optionalText(v[5]);
            c.freq = optionalText(v[6]);
            c.dupe = v[7].toBool();
            if (!conv::IsNull(v[8]))
                c.points = conv::Val(v[8].toString());
            contacts.push_back(std::move(c));
        });
    } catch (const std::exception&) {
        // A log that can not be read gives the sheet without contacts.
        contacts.clear();
    }
    for (const Contact& c : contacts) {
        if (!self)
            return;
        if (stopAsked()) {
            abortSheet(sheet);
            return;
        }
        ++count;
        if (count % kProgressStep == 1 || count == qint64(contacts.size()))
            showProgress(double(count));
        ui::DoEvents();
        sheet += problems(c, checks);
        lastNr = c.nr;
    }
    sheet += ending(count, lastNr);
    finishSheet(sheet);
}
