#include "interchange/cabrillo/CabrilloF.h"

#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "interchange/cabrillo/Cabrillo.h"
#include "interchange/cabrillo/CabrilloCategories.h"
#include "interchange/cabrillo/CabrilloCategoriesF.h"
#include "contest/lookup/CountryTests.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/rules/RuleBookArrl.h"
#include "contest/rules/RuleBookScoring.h"
#include "interchange/adif/AdifEntities.h"
#include "interchange/FileWindowSupport.h"
#include "interchange/LogChunks.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "station/QtcRules.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <memory>

namespace {

const QString kAborted = QStringLiteral("Error. File creation aborted. Possible problem with contest setup");

void tell(const QString& text)
{
    MessageText = text;
    SpeechEcho(MessageText);
    ui::msgBox(MessageText);
}

struct CabrilloRunGuard
{
    CabrilloRunGuard() { CabrilloF::Running = true; }
    ~CabrilloRunGuard() { CabrilloF::Running = false; }
};

cabrillo::FieldReader readerOf(const platform::Recordset& rs)
{
    return [&rs](const QString& name) {
        const int i = rs.fieldIndex(name);
        return i < 0 ? QVariant() : rs.field(i);
    };
}

// The output: lines gathered and handed to the file at each turn of events,
// so that a stopped run leaves what was written so far.
class Output
{
public:
    bool open(const QString& path)
    {
        file_.setFileName(path);
        return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    QString error() const { return file_.errorString(); }
    void line(const QString& text)
    {
        bytes_ += platform::toFileText(text);
        bytes_ += "\r\n";
    }
    bool flush()
    {
        const bool ok = file_.write(bytes_) == bytes_.size();
        bytes_.clear();
        ok_ = ok_ && ok;
        return ok;
    }
    bool close()
    {
        flush();
        ok_ = file_.flush() && ok_;
        file_.close();
        return ok_;
    }

private:
    QFile file_;
    QByteArray bytes_;
    bool ok_ = true;
};

// The record of the contest, or nothing after telling why there is none.
std::optional<QHash<QString, QVariant>> setUpContest(const QString& contestName)
{
    QHash<QString, QVariant> record;
    try {
        record = cabrillofile::contestRecord(contestName);
    } catch (const std::exception&) {
        tell(kAborted);
        return std::nullopt;
    }
    if (record.isEmpty()) {
        tell(QStringLiteral("Contest ") + contestName + QStringLiteral("Not set up."));
        return std::nullopt;
    }
    return record;
}

// The categories the contest record keeps in its fields of other names.
cabrillocats::Answers recordCategories(const cabrillo::FieldReader& contest)
{
    static const std::pair<const char*, const char*> fields[] = {
        {"CATEGORY-OPERATOR", "CallSign"},      {"CATEGORY-ASSISTED", "CategoryAssisted"},
        {"CATEGORY-BAND", "Category"},          {"CATEGORY-MODE", "CategoryTime"},
        {"CATEGORY-POWER", "CategoryOverlay"},  {"CATEGORY-STATION", "CategoryDxpedition"},
        {"CATEGORY-TRANSMITTER", "IotaIslandName"},
    };
    cabrillocats::Answers a;
    for (const auto& [tag, field] : fields) {
        const QString v = conv::Nz(contest(QString::fromLatin1(field))).trimmed();
        if (!v.isEmpty())
            a.insert(QString::fromLatin1(tag), v);
    }
    return a;
}

// Every contact of the log's contest in number order, read without letting
// events run (a contact of the Daily Log page was made outside the contest
// and is none of them); false when the log can not be read.
bool forEachContact(const QString& logPath, const std::function<void(const cabrillo::FieldReader&)>& each)
{
    try {
        platform::OpenOptions readOnly;
        readOnly.readOnly = true;
        platform::Database db(logPath, readOnly);
        LogChunks chunks;
        chunks.open(db);
        while (platform::Recordset* rs = chunks.next(db)) {
            const cabrillo::FieldReader field = readerOf(*rs);
            for (; !rs->eof(); rs->MoveNext()) {
                const QVariant daily = field(QStringLiteral("DailyLog"));
                if (chunks.take(*rs) && !(!conv::IsNull(daily) && daily.toBool()))
                    each(field);
            }
        }
        db.close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool northAmericanCall(const QString& call, const QString& contestUpper)
{
    if (call.trimmed().isEmpty())
        return false;
    const country::Context context{contestUpper, call, false};
    return country::checkK(call, context).answer == QLatin1String("Yes") ||
           country::checkVe(call, context).answer == QLatin1String("Yes");
}

// The ARRL or RAC section the station sends: the one the contest's set-up
// names, else the station's own (Setup), else its state where that state
// is a section of its own ("CT", "OH"); "" where none is known (a state of
// several sections, "MA", sends none of them).
QString ownSection(const cabrillo::FieldReader& contest)
{
    if (const QString set = conv::Nz(contest(QStringLiteral("ArrlSection"))).trimmed().toUpper(); !set.isEmpty())
        return set;
    if (const QString own = rulebook::family::sectionOf(OwnSection); !own.isEmpty())
        return own;
    return rulebook::family::sectionOf(OwnState);
}

// What a file of the contest is made from before anything is written: the
// column template, the modes of the log's contacts and the contest name they
// give, and the questions of the categories window.
struct Prepared
{
    cabrillo::Template columns;
    cabrillo::ModeCounts modes;
    QSet<QString> bands; // the log's band codes, trimmed
    QString identifier;
    QList<cabrillocats::Question> questions;
};

// The questions of the categories window for the contest: its categories
// and the exchange its station sends.
QList<cabrillocats::Question> questionsOf(const QString& contestName, const QHash<QString, QVariant>& record,
                                          const cabrillo::Template& columns, const QString& identifier)
{
    QList<cabrillocats::Question> questions = cabrillocats::questionsFor(contestName, identifier);
    QList<std::pair<int, QString>> sent;
    for (const int n : cabrillo::sentColumns(columns)) {
        QString label;
        for (const cabrillo::ExchangeColumn& e : columns.exchange)
            if (e.number == n)
                label = e.label;
        sent.append({n, label});
    }
    cabrillocats::SentDefaults own;
    own.northAmerican = northAmericanCall(OwnCall, contestName.toUpper());
    own.state = OwnState;
    own.section = ownSection([&record](const QString& name) { return record.value(name.toLower()); });
    const QString home = rulebook::homeStateOf(rulebook::contestOfDefinition(contestName));
    own.inHomeState = !home.isEmpty() && OwnState.trimmed().toUpper() == home;
    own.cqZone = OwnCqZone;
    own.ituZone = OwnItuZone;
    own.firstName = OwnFirstName;
    own.county = OwnCounty;
    own.grid = OwnGrid;
    own.power = DefaultPower;
    return questions + cabrillocats::sentQuestions(sent, own);
}

Prepared prepare(const QString& contestName, const QHash<QString, QVariant>& record, const QString& logPath,
                 const QString& digiMode)
{
    Prepared p;
    const cabrillo::FieldReader contestField = [&record](const QString& name) { return record.value(name.toLower()); };
    p.columns = cabrillo::templateOf(contestField);
    forEachContact(logPath, [&](const cabrillo::FieldReader& f) {
        const QString call = conv::Nz(f(QStringLiteral("Call")));
        const QVariant invalid = f(QStringLiteral("Invalid"));
        if (call.isEmpty() || call.startsWith(u' ') || call.startsWith(u'-') ||
            (!conv::IsNull(invalid) && invalid.toBool()) || qtc::isQtcRow(f(QStringLiteral("Prefix"))))
            return;
        p.modes.add(cabrillo::modeValue(conv::Nz(f(QStringLiteral("mode"))), digiMode));
        if (const QString band = conv::Nz(f(QStringLiteral("Band"))).trimmed(); !band.isEmpty())
            p.bands.insert(band);
    });
    p.identifier = cabrillo::contestIdentifier(conv::Nz(record.value(QStringLiteral("contestname"))), p.modes);
    p.questions = questionsOf(contestName, record, p.columns, p.identifier);
    return p;
}

// The station as its QSO lines give what it sent: the settings, the
// section of the contest set-up (else the own state), the precedence of the
// entry's categories and the exchange the answers give for each column.
cabrillo::Station sendingStation(Kestrion* k, const QString& contestName, const cabrillo::FieldReader& contestField,
                                 const cabrillo::Template& columns, const cabrillocats::Answers& answers)
{
    cabrillo::Station station = cabrillofile::stationOf(k);
    station.northAmerican = northAmericanCall(OwnCall, contestName.toUpper());
    station.section = ownSection(contestField);
    station.precedence = cabrillo::precedenceOf(answers);
    for (const int n : cabrillo::sentColumns(columns))
        station.sent.insert(n, answers.value(cabrillo::sentTag(n)));
    return station;
}

// The power category the station's power gives in the contest.
cabrillocats::Answers stationAnswers(const QString& identifier)
{
    cabrillocats::Answers a;
    if (const QString power = cabrillocats::powerCategory(DefaultPower, identifier); !power.isEmpty())
        a.insert(QStringLiteral("CATEGORY-POWER"), power);
    return a;
}

// The Cabrillo band category of one of the log's band codes.
QString categoryOfBand(const QString& band)
{
    static const QHash<QString, QString> named{{QStringLiteral("220"), QStringLiteral("222")},
                                               {QStringLiteral("440"), QStringLiteral("432")},
                                               {QStringLiteral("35"), QStringLiteral("902")},
                                               {QStringLiteral("23"), QStringLiteral("1.2G")}};
    return named.value(band, band + u'M');
}

// The mode category the contacts show, ALL for the band category of
// contacts on several bands, and the power category of the station,
// offered where the operator has not chosen them for this contest.
cabrillocats::Answers contactAnswers(const Prepared& p)
{
    cabrillocats::Answers a = stationAnswers(p.identifier);
    const QString mode = cabrillo::categoryMode(p.modes);
    if (!mode.isEmpty())
        a.insert(QStringLiteral("CATEGORY-MODE"), mode);
    if (p.bands.size() > 1)
        a.insert(QStringLiteral("CATEGORY-BAND"), QStringLiteral("ALL"));
    return a;
}

// The answers the last contest was given, without a band its contacts rule
// out: one band of a single-band contest is not offered for contacts on
// another band.
cabrillocats::Answers lastAnswersFor(const Prepared& p)
{
    cabrillocats::Answers last = cabrillocats::last();
    const QString tag = QStringLiteral("CATEGORY-BAND");
    const auto band = last.constFind(tag);
    if (band != last.constEnd() && p.bands.size() == 1 && band->trimmed().toUpper() != QLatin1String("ALL") &&
        band->trimmed().toUpper() != categoryOfBand(*p.bands.constBegin()))
        last.remove(tag);
    return last;
}

// Opens the categories window for the contest, offered what it was given
// before (or its record holds, or the contacts show, or the last contest
// was given).
void askCategories(const QString& contestName, const QHash<QString, QVariant>& record, const Prepared& p,
                   std::function<void()> then)
{
    const cabrillocats::Answers offered = cabrillocats::offered(
        p.questions, cabrillocats::stored(contestName).value_or(cabrillocats::Answers{}),
        recordCategories([&record](const QString& name) { return record.value(name.toLower()); }),
        lastAnswersFor(p), contactAnswers(p));
    ui::form<CabrilloCategoriesF>()->ask(contestName, p.questions, offered, std::move(then));
}

// The exchanges the contest's rules have a station send nothing in (the DOK
// of a station outside Germany in the DARC 10m-Contest), with the own call
// and the worked calls placed by the country table; empty for a contest
// whose stations all send every part of their exchange.
cabrillo::SendsNothing sendsNothingOf(const QString& contestName)
{
    const rulebook::Contest contest = rulebook::contestOfDefinition(contestName);
    if (contest == rulebook::Contest::None)
        return {};
    auto countries = std::make_shared<prefix::PrefixTable>();
    try {
        countries->open(QStringLiteral("PREFIX.MDB"));
    } catch (const std::exception&) {
        return {};
    }
    const rulebook::Station own = rulebook::locate(*countries, OwnCall);
    return [contest, countries, own](const QString& field, bool ownSide, const cabrillo::FieldReader& contact,
                                     const QString& held) {
        try {
            return rulebook::sendsNothingIn(
                contest, field, ownSide ? own : rulebook::locate(*countries, conv::Nz(contact(QStringLiteral("Call")))),
                held);
        } catch (const std::exception&) {
            return false;
        }
    };
}

// The DXCC entity of the own call by the country table, "" when it is not
// known.
QString ownCountry()
{
    if (OwnCall.trimmed().isEmpty())
        return {};
    try {
        prefix::PrefixTable countries;
        countries.open(QStringLiteral("PREFIX.MDB"));
        return adif::EntityTable(countries).of(QString(), OwnCall.trimmed().toUpper()).name;
    } catch (const std::exception&) {
        return {};
    }
}

// The station's place for LOCATION: in a contest whose stations send
// their section (its QSO lines carry <SECTION>, or its set-up names one),
// the section; in the others the own state of a station in the USA or
// Canada; "DX" elsewhere.
QString locationOf(const cabrillo::FieldReader& contest, const cabrillo::Template& columns, const QString& contestUpper)
{
    bool sendsSection = !conv::Nz(contest(QStringLiteral("ArrlSection"))).trimmed().isEmpty();
    for (int i = 0; i < columns.count; ++i)
        sendsSection = sendsSection || columns.columns[size_t(i)].source.contains(QLatin1String("<SECTION>"));
    if (OwnCall.trimmed().isEmpty())
        return sendsSection ? ownSection(contest) : QString();
    if (!northAmericanCall(OwnCall, contestUpper))
        return QStringLiteral("DX");
    return sendsSection ? ownSection(contest) : OwnState.trimmed().toUpper();
}

} // namespace

namespace cabrillofile {

QHash<QString, QVariant> contestRecord(const QString& contestName)
{
    QHash<QString, QVariant> record;
    platform::Database contests = contest::openContestDatabase(contest::contestDatabaseName());
    platform::Recordset rs =
        contests.openDynaset(QStringLiteral("SELECT * FROM Contest WHERE Contest = ?"), {contestName});
    if (!rs.eof())
        for (const platform::FieldInfo& f : rs.fields())
            record.insert(f.name.toLower(), rs.field(f.name));
    return record;
}

cabrillo::Station stationOf(Kestrion* k)
{
    cabrillo::Station station;
    station.call = OwnCall;
    station.firstName = OwnFirstName;
    station.county = OwnCounty;
    station.grid = OwnGrid;
    station.state = OwnState;
    station.cqZone = OwnCqZone;
    station.ituZone = OwnItuZone;
    station.gridLength = GridLength;
    station.digiMode = k ? k->DigiMode->text() : QString();
    return station;
}

cabrillo::Station sentStation(const QString& contestName, Kestrion* main)
{
    QHash<QString, QVariant> record;
    try {
        record = contestRecord(contestName);
    } catch (const std::exception&) {
    }
    const cabrillo::FieldReader contestField = [&record](const QString& name) { return record.value(name.toLower()); };
    const cabrillo::Template columns = cabrillo::templateOf(contestField);
    const QString identifier =
        cabrillo::contestIdentifier(conv::Nz(record.value(QStringLiteral("contestname"))), cabrillo::ModeCounts{});
    const QList<cabrillocats::Question> questions = questionsOf(contestName, record, columns, identifier);
    // What the categories window offers: the answers given for the contest,
    // else the record's, else the last ones given.
    const cabrillocats::Answers answers =
        cabrillocats::offered(questions, cabrillocats::stored(contestName).value_or(cabrillocats::Answers{}),
                              recordCategories(contestField), cabrillocats::last(), stationAnswers(identifier));
    return sendingStation(main, contestName, contestField, columns, answers);
}

} // namespace cabrillofile

CabrilloF::CabrilloF()
    : LogFileWindow({"CabrilloF", QStringLiteral("Create Cabrillo File"), "PWait", 18,
                     QStringLiteral("Information used to create the cabrillo file comes from the contest log and the "
                                    "contest setup screen. Click 'Write File' then click 'Edit File' to edit or view "
                                    "the resulting file.")})
{
    PWait = waitLabel_;
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Categories"));
    Command3->setToolTip(QStringLiteral("The categories of your entry that the file gives the log checker"));
    // Between Edit File and Close.
    buttonRow_->insertWidget(2, Command3);
    // Tab reaches it where it stands: after Edit File, before Close.
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, CloseF);
    connect(Command3, &QPushButton::clicked, this, &CabrilloF::Command3_Click);
}

void CabrilloF::Command3_Click()
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    const QString contestName = k ? k->ContestCombo->Text() : QString();
    if (const std::optional<QHash<QString, QVariant>> record = setUpContest(contestName))
        askCategories(contestName, *record,
                      prepare(contestName, *record, k ? k->UsingDataBase->text() : QString(),
                              k ? k->DigiMode->text() : QString()),
                      {});
}

void CabrilloF::Form_Unload(int& cancel)
{
    (void)cancel;
    Writing = false;
}

QString CabrilloF::proposedName() const
{
    return filewindow::nameFromLog(QStringLiteral(".CBR"), OwnCall.toUpper() + QStringLiteral(".CBR"));
}

void CabrilloF::CreateFile()
{
    if (Running) {
        tell(QStringLiteral("A Cabrillo file is being written. Try again when it is done."));
        return;
    }
    CabrilloRunGuard guard;
    QPointer<CabrilloF> self(this);
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k && k->DigiMode->text().isEmpty())
        k->DigiMode->setText(QStringLiteral("RY"));
    const QString contestName = k ? k->ContestCombo->Text() : QString();
    const QString logPath = k ? k->UsingDataBase->text() : QString();

    // The contest record.
    const std::optional<QHash<QString, QVariant>> found = setUpContest(contestName);
    if (!found)
        return;
    const QHash<QString, QVariant>& record = *found;
    const cabrillo::FieldReader contestField = [&record](const QString& name) {
        return record.value(name.toLower());
    };
    // The column template is checked before anything is written, so that an
    // unusable one leaves no half-made file.
    cabrillo::Template columns = cabrillo::templateOf(contestField);
    if (!columns.countPresent) {
        tell(kAborted);
        return;
    }
    if (columns.count == 0) {
        tell(QStringLiteral("The contest ") + contestName +
             QStringLiteral(" has no Cabrillo QSO line layout. Enter its columns in the contest setup first."));
        return;
    }
    if (const QString bad = cabrillo::unknownTag(columns); !bad.isEmpty()) {
        tell(QStringLiteral("There is an invalid value in the contest setup. The value is ") + bad);
        return;
    }
    const bool cqwwRtty = contestName == QLatin1String("CQ WWDX RTTY");
    const Prepared prepared = prepare(contestName, record, logPath, k ? k->DigiMode->text() : QString());

    // A log checker refuses a file without its categories: a contest whose
    // file is made for the first time (or whose questions grew since) asks
    // for them, and the file is written once they are answered.
    const std::optional<cabrillocats::Answers> categories = cabrillocats::stored(contestName);
    if (!categories || !cabrillocats::answersAll(prepared.questions, *categories)) {
        askCategories(contestName, record, prepared, [self] {
            if (!self)
                return;
            self->PWait->show();
            self->Writing = true;
            self->CreateFile();
            if (!self)
                return;
            self->Writing = false;
            self->PWait->hide();
        });
        return;
    }
    const QList<cabrillocats::Question>& questions = prepared.questions;
    const cabrillocats::Answers answers =
        cabrillocats::offered(questions, *categories, cabrillocats::Answers{}, cabrillocats::Answers{}, contactAnswers(prepared));

    const cabrillo::Station station = sendingStation(k, contestName, contestField, columns, answers);
    columns.sendsNothing = sendsNothingOf(contestName);

    // Every line is made before the file: a value the station does not send
    // or a contact lacks would shift the columns after it, so the file is
    // not written until they are filled in.
    if (const QStringList own = cabrillo::missingOwnValues(columns, station); !own.isEmpty()) {
        tell(QStringLiteral("The Cabrillo file was not written: its QSO lines need ") + own.join(QStringLiteral(", ")) +
             QStringLiteral(". Enter it and write the file again."));
        return;
    }
    QStringList operators;
    QStringList qsoLines;
    QStringList incomplete;
    int incompleteCount = 0;
    const bool logRead = forEachContact(logPath, [&](const cabrillo::FieldReader& f) {
        cabrillo::addOperator(operators, conv::Nz(f(QStringLiteral("Operator"))));
        // A row of a QTC series is no contact: it has a line of its own.
        const bool qtcRow = qtc::isQtcRow(f(QStringLiteral("Prefix")));
        const cabrillo::Line line = qtcRow ? cabrillo::qtcLine(f, k ? k->DigiMode->text() : QString())
                                           : cabrillo::qsoLine(f, columns, station, cqwwRtty);
        if (!line.written)
            return;
        if (!line.missing.isEmpty()) {
            if (++incompleteCount <= 10)
                incomplete << (qtcRow ? QStringLiteral("QTC row %1 %2 (%3)") : QStringLiteral("contact %1 %2 (%3)"))
                                  .arg(conv::Nz(f(QStringLiteral("NR"))).trimmed(),
                                       conv::Nz(f(QStringLiteral("Call"))).trimmed(),
                                       line.missing.join(QStringLiteral(", ")));
            return;
        }
        qsoLines << line.text;
    });
    if (incompleteCount > 0) {
        tell(QStringLiteral("The Cabrillo file was not written: %1 contact(s) lack a value of their QSO line, which "
                            "would move the fields after it: ")
                 .arg(incompleteCount) +
             incomplete.join(QStringLiteral("; ")) + (incompleteCount > 10 ? QStringLiteral("; ...") : QString()) +
             QStringLiteral(". Fill them in the log and write the file again."));
        return;
    }

    const QString path = filewindow::outputPath(FlName->text());
    Output out;
    if (!out.open(path)) {
        tell(QStringLiteral("The file ") + path + QStringLiteral(" can not be created: ") + out.error());
        return;
    }

    cabrillo::HeaderInput header;
    header.contest = contestField;
    header.contestName = prepared.identifier;
    header.ownCall = OwnCall;
    header.firstName = OwnFirstName;
    header.lastName = OwnLastName;
    header.address = {OwnAddress1, OwnAddress2, OwnAddress3, OwnAddress4};
    header.city = OwnCity;
    header.stateProvince = OwnState;
    header.postalCode = OwnZipCode;
    header.country = ownCountry();
    // A contest whose rules read the entry's categories (the power of a
    // Field Day entry) is scored with the answers just given before its
    // score is claimed; the main window shows that score too.
    if (k)
        rulebook::followNewAnswers(*k);
    header.totalScore = k && k->TotalScore ? k->TotalScore->Caption() : QString();
    header.categories = cabrillocats::lines(questions, answers);
    header.location = locationOf(contestField, columns, contestName.toUpper());
    for (const QString& line : cabrillo::headerLines(header))
        out.line(line);

    // Events run every kYieldMs; closing the window during one stops the run.
    QElapsedTimer sinceYield;
    sinceYield.start();
    auto keepGoing = [&](bool now) {
        if (!now && sinceYield.elapsed() < kYieldMs)
            return true;
        out.flush();
        ui::DoEvents();
        sinceYield.restart();
        return self && self->Writing;
    };

    const QString operatorLine =
        cabrillo::operatorsLine(operators, conv::Nz(contestField(QStringLiteral("Operators"))), OwnCall);
    if (!operatorLine.isEmpty())
        out.line(operatorLine);
    if (logRead) {
        try {
            platform::OpenOptions readOnly;
            readOnly.readOnly = true;
            platform::Database db(logPath, readOnly);
            platform::Recordset off = db.openDynaset(QStringLiteral("SELECT * FROM Offtime"));
            for (; !off.eof(); off.MoveNext()) {
                const QString line = cabrillo::offtimeLine(
                    off.field(QStringLiteral("StartDate")), conv::Nz(off.field(QStringLiteral("StartTime"))),
                    off.field(QStringLiteral("EndDate")), conv::Nz(off.field(QStringLiteral("EndTime"))));
                if (!line.isEmpty())
                    out.line(line);
            }
            off.Close();
            db.close();
        } catch (const std::exception&) {
            // No off-time table: no off-time lines.
        }
    }
    for (const QString& line : cabrillo::soapboxLines(contestField))
        out.line(line);
    bool going = keepGoing(true);
    for (qsizetype i = 0; going && i < qsoLines.size(); ++i) {
        out.line(qsoLines[i]);
        going = keepGoing(false);
    }
    if (!going) {
        out.close();
        tell(kAborted);
        return;
    }
    out.line(QStringLiteral("END-OF-LOG:"));
    if (!out.close()) {
        tell(QStringLiteral("The file ") + path + QStringLiteral(" could not be written completely."));
        return;
    }
    tell(QStringLiteral("Done"));
}
