#include "interchange/cabrillo/CabrilloF.h"

#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "interchange/cabrillo/Cabrillo.h"
#include "interchange/FileWindowSupport.h"
#include "interchange/LogChunks.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPointer>

namespace {

const QString kAborted = QStringLiteral("Error. File creation aborted. Possible problem with contest setup");

void tell(const QString& text)
{
    MessageText = text;
    SpeechEcho(MessageText);
    ui::msgBox(MessageText);
}

struct RunGuard
{
    RunGuard() { CabrilloF::Running = true; }
    ~RunGuard() { CabrilloF::Running = false; }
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

} // namespace

CabrilloF::CabrilloF()
    : LogFileWindow({"CabrilloF", QStringLiteral("Create Cabrillo File"), "PWait", 18,
                     QStringLiteral("Information used to create the cabrillo file comes from the contest log and the "
                                    "contest setup screen. Click 'Write File' then click 'Edit File' to edit or view "
                                    "the resulting file.")})
{
    PWait = waitLabel_;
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

QString CabrilloF::overwriteQuestion(const QString& name) const
{
    return name + QStringLiteral(" exists. Do you want to continue? Enter Y or N");
}

void CabrilloF::CreateFile()
{
    if (Running) {
        tell(QStringLiteral("A Cabrillo file is being written. Try again when it is done."));
        return;
    }
    RunGuard guard;
    QPointer<CabrilloF> self(this);
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k && k->DigiMode->text().isEmpty())
        k->DigiMode->setText(QStringLiteral("RY"));
    const QString contestName = k ? k->ContestCombo->Text() : QString();
    const QString logPath = k ? k->UsingDataBase->text() : QString();

    // The contest record.
    QHash<QString, QVariant> record;
    try {
        platform::Database contests = contest::openContestDatabase(contest::contestDatabaseName());
        platform::Recordset rs =
            contests.openDynaset(QStringLiteral("SELECT * FROM Contest WHERE Contest = ?"), {contestName});
        if (!rs.eof())
            for (const platform::FieldInfo& f : rs.fields())
                record.insert(f.name.toLower(), rs.field(f.name));
    } catch (const std::exception&) {
        tell(kAborted);
        return;
    }
    if (record.isEmpty()) {
        tell(QStringLiteral("Contest ") + contestName + QStringLiteral("Not set up."));
        return;
    }
    const cabrillo::FieldReader contestField = [&record](const QString& name) {
        return record.value(name.toLower());
    };
    // The column template is checked before anything is written, so that an
    // unusable one leaves no half-made file.
    const cabrillo::Template columns = cabrillo::templateOf(contestField);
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

    const QString path = filewindow::outputPath(FlName->text());
    Output out;
    if (!out.open(path)) {
        tell(QStringLiteral("The file ") + path + QStringLiteral(" can not be created: ") + out.error());
        return;
    }

    cabrillo::HeaderInput header;
    header.contest = contestField;
    header.ownCall = OwnCall;
    header.firstName = OwnFirstName;
    header.lastName = OwnLastName;
    header.address = {OwnAddress1, OwnAddress2, OwnAddress3, OwnAddress4};
    header.totalScore = k && k->TotalScore ? k->TotalScore->Caption() : QString();
    for (const QString& line : cabrillo::headerLines(header))
        out.line(line);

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
    platform::Database db;
    bool logOpen = false;
    try {
        platform::OpenOptions readOnly;
        readOnly.readOnly = true;
        db = platform::Database(logPath, readOnly);
        logOpen = true;
    } catch (const std::exception&) {
        // Without the log the file gets the header and the end line.
    }
    // Runs `each` over the log's records in number order; false when stopped.
    auto eachContact = [&](const std::function<void(const cabrillo::FieldReader&)>& each, bool yieldFirst) {
        if (!logOpen)
            return true;
        if (yieldFirst && !keepGoing(true))
            return false;
        try {
            LogChunks chunks;
            chunks.open(db);
            while (platform::Recordset* rs = chunks.next(db)) {
                const cabrillo::FieldReader field = readerOf(*rs);
                for (; !rs->eof(); rs->MoveNext()) {
                    if (!chunks.take(*rs))
                        continue;
                    each(field);
                    if (!keepGoing(false))
                        return false;
                }
            }
        } catch (const std::exception&) {
            // A log that goes away during the run: what was read is written.
        }
        return true;
    };

    QStringList operators;
    bool going = eachContact(
        [&operators](const cabrillo::FieldReader& f) { cabrillo::addOperator(operators, conv::Nz(f(QStringLiteral("Operator")))); },
        false);
    if (going) {
        const QString line = cabrillo::operatorsLine(operators, conv::Nz(contestField(QStringLiteral("Operators"))));
        if (!line.isEmpty())
            out.line(line);
        if (logOpen) {
            try {
                platform::Recordset off = db.openDynaset(QStringLiteral("SELECT * FROM Offtime"));
                for (; !off.eof(); off.MoveNext()) {
                    const QString line = cabrillo::offtimeLine(
                        off.field(QStringLiteral("StartDate")), conv::Nz(off.field(QStringLiteral("StartTime"))),
                        off.field(QStringLiteral("EndDate")), conv::Nz(off.field(QStringLiteral("EndTime"))));
                    if (!line.isEmpty())
                        out.line(line);
                }
            } catch (const std::exception&) {
                // No off-time table: no off-time lines.
            }
        }
        for (const QString& line : cabrillo::soapboxLines(contestField))
            out.line(line);
        going = eachContact(
            [&](const cabrillo::FieldReader& f) {
                const cabrillo::Line line = cabrillo::qsoLine(f, columns, station, cqwwRtty);
                if (line.written)
                    out.line(line.text);
            },
            true);
    }
    db.close();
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
