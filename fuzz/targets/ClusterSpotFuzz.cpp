// Lines from a DX cluster as a cluster terminal receives them: over telnet
// (the negotiation bytes among them, the text in pieces of any length, as
// the socket's arrival handler reads it), through the rig port's text, and
// from the spot log SPOT.LOG that the band windows pass to the terminal.
// The terminal cuts the text into lines at its carriage returns, reads each
// as a spot and stores the spot in DXSPOT.MDB (PREFIX.MDB made from the
// country file, MASTER.MDB growing); a line clicked in the receive pane is
// read by the click parser, and a skimmer's click report by the line
// parser.
//
// The input is a byte that picks the path (telnet, rig port, SPOT.LOG),
// then pieces: a length byte and that many bytes. Every stored spot's call
// and frequency are words of one received line (a call of 3 to 20 letters,
// digits or "/", a frequency on one of the stored bands), its time is the
// time it came in and its comment a short printable text, and no line
// stores more than one spot; the kept partial line, the receive pane and
// the pending text stay within their bounds.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "cluster/ClusterState.h"
#include "cluster/CommForm.h"
#include "cluster/SpotParser.h"
#include "cluster/SpotStore.h"
#include "cluster/SpotWindowSteps.h"
#include "contest/lookup/CtyImport.h"
#include "core/Launchers.h"
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "lookup/MasterList.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/db/Database.h"
#include "ui/Pause.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

CommForm& terminal()
{
    static CommForm* t = [] {
        logdb::createSpotDatabase(QStringLiteral("DXSPOT.MDB"));
        masterlist::openForWriting(QStringLiteral("MASTER.MDB")).close();
        QFile cty(QStringLiteral(QVK_FUZZ_CTY_DAT));
        if (!cty.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read the country file %s\n", QVK_FUZZ_CTY_DAT);
            std::abort();
        }
        cty::writePrefixDb(QStringLiteral("PREFIX.MDB"), cty::parseCtyDat(QString::fromUtf8(cty.readAll())).rows);
        SpotPath.clear();
        return new CommForm;
    }();
    return *t;
}

// The band windows' pass over SPOT.LOG, into the terminal's spot store.
class SpotLog : public spotwindow::SpotLogHost
{
public:
    explicit SpotLog(CommForm& t) : t_(t) {}
    bool activateTask(qint64) override { return false; }
    bool typeKeys(const QString&) override { return false; }
    void pause(double) override {}
    void doEvents() override {}
    bool fromSpotLog() override { return true; }
    void message(const QString&) override {}
    void toggleImportLabel() override {}
    void hideImportLabel() override {}
    void storeLine(const QString& line) override { t_.CheckDXSpot(line); }
    void focusPageButton() override {}

private:
    CommForm& t_;
};

struct Row
{
    QString call, freq, time, comment;
    QDateTime date;
};

// The target's own connections to the spot and master databases.
platform::Database& spotDb()
{
    static auto* db = new platform::Database(QStringLiteral("DXSPOT.MDB"));
    return *db;
}
platform::Database& masterDb()
{
    static auto* db = new platform::Database(QStringLiteral("MASTER.MDB"));
    return *db;
}

QList<Row> storedSpots()
{
    platform::Recordset rs = spotDb().openDynaset(QStringLiteral("SELECT Call, Freq, STime, User1, SDate FROM DXspot"));
    QList<Row> rows;
    while (rs.RecordCount() > 0 && !rs.eof()) {
        rows << Row{conv::Nz(rs.field(0)), conv::Nz(rs.field(1)), conv::Nz(rs.field(2)), conv::Nz(rs.field(3)),
                    rs.field(4).toDateTime()};
        rs.MoveNext();
    }
    return rows;
}

void emptyTables()
{
    spotDb().execute(QStringLiteral("DELETE FROM DXspot"));
    masterDb().execute(QStringLiteral("DELETE FROM Call"));
}

// A spot read from a line: its call and frequency stand in the line, the
// frequency first; its comment is printable and at most the given length;
// a skimmer's spot has a spotter marked "-#".
void checkSpotOf(const spotparse::Spot& s, const QString& line, qsizetype commentLength)
{
    FUZZ_CHECK(spotparse::isStorableCall(s.call), s.call);
    FUZZ_CHECK(s.freq.size() <= 20 && s.call.size() <= 20);
    FUZZ_CHECK(spotparse::storedBand(spotparse::spotBands(), conv::Val(s.freq)) != nullptr, s.freq);
    const QString upper = line.toUpper();
    const qsizetype f = upper.indexOf(s.freq.toUpper());
    FUZZ_CHECK(f >= 0, s.freq + QStringLiteral(" | ") + line);
    FUZZ_CHECK(upper.indexOf(s.call.toUpper(), f + s.freq.size()) >= 0, s.call + QStringLiteral(" | ") + line);
    FUZZ_CHECK(s.comment.size() <= commentLength, s.comment);
    for (QChar c : s.comment)
        FUZZ_CHECK(c.unicode() >= 32 && c.unicode() != 127, s.comment);
    if (s.skimmer)
        FUZZ_CHECK(line.contains(QLatin1String("-#")), line);
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_cluster_spot");
    CommForm& t = terminal();
    RigFollowsSkimmer = 0;
    SpotLogImported = 0;
    TelnetTaskId = 0;

    fuzz::Input in(data, size);
    const int path = in.byte() % 3;
    t.UseRig->setValue(path == 1 ? 1 : 0);
    const QDateTime before = ui::clock().utcNow();
    // The received text as the terminal's lines are cut from it.
    QString received;
    QByteArray spotLog;
    spotparse::TelnetFilter telnet;
    while (!in.atEnd()) {
        const QByteArray piece = in.piece().toByteArray();
        if (path == 0) {
            received += platform::fromFileText(telnet.filter(piece));
            t.receiveTelnet(piece);
            FUZZ_CHECK(t.pendingTelnet.isEmpty());
        } else if (path == 1) {
            QString text = platform::fromFileText(piece);
            received += ClusterTerminal::rigPortText(text);
            t.DisplayRCV(text);
        } else {
            spotLog += piece;
        }
        FUZZ_CHECK(t.partialLine.size() <= 26000, QString::number(t.partialLine.size()));
        FUZZ_CHECK(t.PacketRCV->toPlainText().size() <= 9000 + ClusterTerminal::PendingLimit,
                   QString::number(t.PacketRCV->toPlainText().size()));
    }
    QStringList lines;
    if (path == 2) {
        fuzz::writeFile(QStringLiteral("SPOT.LOG"), spotLog);
        SpotLog host(t);
        spotwindow::importSpotLog(host, false);
        platform::readLines(QStringLiteral("SPOT.LOG"), lines);
    } else {
        lines = received.toUpper().split(u'\r');
    }
    const QDateTime after = ui::clock().utcNow();

    // The parsers over each line: the terminal's, a skimmer's click, and a
    // click in the receive pane on the line's first 100 characters.
    for (const QString& line : std::as_const(lines)) {
        const spotparse::LineResult r = spotparse::parseLine(line, true);
        if (r.spot)
            checkSpotOf(*r.spot, line, 20);
        if (r.clickFreq) {
            bool ok = false;
            FUZZ_CHECK(r.clickFreq->toDouble(&ok) > 0 && ok && r.clickFreq->size() <= 20, *r.clickFreq);
            const qsizetype clicked = line.toUpper().indexOf(QLatin1String("CLICKED ON"));
            FUZZ_CHECK(clicked >= 0 && line.toUpper().indexOf(*r.clickFreq, clicked) >= 0, *r.clickFreq);
        }
        if (const auto clickedSpot = spotparse::parseClicked(line.left(100))) {
            FUZZ_CHECK(spotparse::isStorableCall(clickedSpot->call), clickedSpot->call);
            checkSpotOf(*clickedSpot, line, 40);
        }
    }

    // What the terminal stored.
    const QList<Row> rows = storedSpots();
    FUZZ_CHECK(rows.size() <= lines.size(), QString::number(rows.size()));
    for (const Row& row : rows) {
        FUZZ_CHECK(spotparse::isStorableCall(row.call), row.call);
        FUZZ_CHECK(row.freq.size() <= 20, row.freq);
        FUZZ_CHECK(spotparse::storedBand(spotparse::spotBands(), conv::Val(row.freq)) != nullptr, row.freq);
        bool inOneLine = false;
        for (const QString& line : std::as_const(lines)) {
            const QString upper = line.toUpper();
            const qsizetype f = upper.indexOf(row.freq.toUpper());
            if (f >= 0 && upper.indexOf(row.call.toUpper(), f + row.freq.size()) >= 0) {
                inOneLine = true;
                break;
            }
        }
        FUZZ_CHECK(inOneLine, row.call + u' ' + row.freq);
        FUZZ_CHECK(row.comment.size() <= 20, row.comment);
        for (QChar c : row.comment)
            FUZZ_CHECK(c.unicode() >= 32 && c.unicode() != 127, row.comment);
        // The time of reception, by the program's clock.
        const QTime at = QTime::fromString(row.time, QStringLiteral("hh:mm:ss"));
        FUZZ_CHECK(at.isValid(), row.time);
        if (before.date() == after.date())
            FUZZ_CHECK(at >= before.time().addMSecs(-before.time().msec()) && at <= after.time(), row.time);
        FUZZ_CHECK(row.date.date() >= before.date() && row.date.date() <= after.date());
    }

    // The terminal starts the next input empty.
    emptyTables();
    t.PacketRCV->clear();
    t.partialLine.clear();
    t.pendingTelnet.clear();
    QFile::remove(QStringLiteral("SPOT.LOG"));
    // The pane's layout and paint events run now, not with the next input.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return 0;
}
