#pragma once
// The summary sheet's text, built from plain values so that the window only
// gathers them: the header block, the tally of the log by band (or by
// frequency) and mode, the totals block, the band and frequency tables and
// the closing. Every line ends with CR LF.
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace summarysheet {

// The entries of the active contest's record that the header shows; a
// missing value is empty text, apart from the ARRL section, whose missing
// value leaves its line out.
struct ContestEntries
{
    QString category, categoryAssisted, categoryDxpedition, categoryOverlay, categoryTime;
    std::optional<QString> arrlSection;
    QString club, contestName, iotaIslandName, name;
    QString address[4];
    QString operators;
    QString soapBox[4];
};

// The station's own values and the main window's.
struct Station
{
    QString version;
    QString call;
    QString firstName, lastName;
    QString address[4];
    QString grid;
    int gridLength = 4;
    QString exchange;
    // The mode of the log's contacts as the Cabrillo categories name it
    // ("CW", "SSB", "RTTY" ... "MIXED"); "" for none, which reads "Mixed".
    QString mode;
};

struct OffTime
{
    QString operatorName, startDate, startTime, endDate, endTime;
};

// The header block. `startDate` is the first contact's date (none: no START
// DATE line); `logOperators` the Operator field of every contact in record
// order; `offTimes` the off-time table (none: the log has no such table).
QByteArray header(const ContestEntries& contest, const Station& station, const std::optional<QString>& startDate,
                  const QStringList& logOperators, const std::optional<QList<OffTime>>& offTimes);

// A contact as the tallies read it; `key` is its band for the band tally and
// its frequency for the frequency tally.
struct Contact
{
    bool invalid = true; // a missing Invalid counts as not valid
    QString key;
    QString mode;
    QString points;
    std::optional<QString> prefix;
    // The multipliers the contact adds by the contest's rules, where the
    // rule book scores the contest: they are the row's multipliers, in
    // place of its distinct prefixes.
    std::optional<int> multipliers = {};
};

// The mode of a tally row: the modes one contest counts as one share a row,
// "PH" for SSB, USB, LSB and AM, "RY" for RTTY; any other as logged.
QString rowMode(const QString& mode);

// One row of the tally table: band (or frequency), mode, contacts, points
// and counted prefixes, as the sheet prints them.
struct Row
{
    QString a, b, c, d, f;
};

// The tally of one pass. The counted-prefix keys are shared by both passes
// of a sheet, so the band tally's keys stay when the frequency pass starts.
class Tally
{
public:
    void add(const Contact& contact);
    // Starts a new table, keeping the counted prefixes.
    void clearRows();
    const QList<Row>& rows() const { return rows_; }

private:
    QList<Row> rows_;
    QHash<QString, qsizetype> index_; // case-folded key and mode -> row
    QSet<QString> counted_;
};

// The main window's score displays, as shown.
struct Totals
{
    QString totalPoints, userPoints, totalMult, userMults, novTech, cqZones, ituZones, continents, contacts, bonus,
        claimedScore;
};

QByteArray totalsBlock(const Totals& totals);
// The band table: header, one row per tally row in tally order, rule line
// and the main window's totals row.
QByteArray bandTable(const QList<Row>& rows, const Totals& totals);
// The frequency table: its rows in text order of the frequency.
QByteArray frequencyTable(QList<Row> rows);
QByteArray closing(const QDate& today);

// A cell of ten characters: the value and blanks up to ten.
QByteArray cell(const QString& value);

} // namespace summarysheet
