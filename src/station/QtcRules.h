#pragma once
// The rules of QTC traffic in the WAE contests, apart from the QTC window:
// which way a QTC text goes out, the header's numbers, the contacts a
// sending series lists, earlier QTC traffic with a station, storing a saved
// series in the log, and the clock and calls of a practice series.
//
// A saved QTC line is a row of table LOG told from a contact by its Prefix
// ("SQTC" sent, "RQTC" received); its Call names the sender and its user3 the
// receiver. A contact's user2 holds the own call until the contact is sent in
// a saved series, then the partner's call: a contact is reported only once.
#include <QString>
#include <QVariant>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qtc {

// The sending route of a QTC text: the digital-mode senders, the CW keyer,
// or nothing (CW contest with another keyer chosen).
enum class Route { Digital, Cw, None };

// RTTY and Hell contests, or the RTTY keyer box, send by the digital route.
// A row of a QTC series sent or received (its Prefix "SQTC" or "RQTC", any
// letter case): part of the log, worth its points, but no contact.
bool isQtcRow(const QVariant& prefix);

bool digitalContest(const QString& contest, bool rttyKeyer);
// The wider test of the header and refusal buttons and of the practice
// series: any contest whose name holds "HELL".
bool wideDigital(const QString& contest, bool rttyKeyer);
Route route(const QString& contest, bool rttyKeyer, bool cwKeyer);

// The most lines of a series and of all series to one partner: 10, 5 in the
// Hell contest.
int maxEntries(const QString& contest);
// The count of a header "serial/count": the number after the first "/", or
// the leading number when there is no "/"; 0 when none.
int headerCount(const QString& header);
// The count only when the header has one: a "/" followed by a number.
bool headerHasCount(const QString& header);

// "0905" for nine hours five minutes.
QString fourDigitTime(int hour, int minute);
// A logged time as a series line shows it: trimmed, colons removed, four
// characters ("09:05:30" gives "0905").
QString lineTime(const QString& logged);

// "YES" when the log holds QTC traffic with the station in either
// direction, else "No". Throws platform::RuntimeError when the log fails.
QString checkLog(const QString& logPath, const QString& ownCall, const QString& station);

// One line of a series and the contact behind it.
struct QtcLine
{
    QString time, call, nr, freq, band;
};

// The contacts of a sending series to a partner: the next series number
// (after the header of the last sent row, else the number kept), the
// unreported contacts of others in log order, at most as many as the
// partner may still be given, and the header's line count.
struct SeriesList
{
    int serial = 1;
    std::vector<QtcLine> lines;
    int headerCount = 0;
};
SeriesList getCalls(const QString& logPath, const QString& ownCall, const QString& partner, const QString& contest,
                    int keptSerial);

// A series to store: one row per line, sent ("SQTC") or received ("RQTC").
struct SaveRequest
{
    QString logPath;
    bool sharedLog = false;
    bool sent = false;
    double contactCount = 0;
    QString ownCall, partner, header, mode, date, time, op;
    // For a sent series the contacts of its lines; a received series keeps
    // the typed fields with the rig's present frequency and band.
    std::vector<QtcLine> lines;
};
struct SaveResult
{
    int rowsStored = 0;
    int contactsMarked = 0;
    double lastNr = 0;
};
// Marks the reported contacts (sent series only) and adds every row, all in
// one transaction, numbered after the highest NR on a shared log or after
// the contact count otherwise. On failure nothing is stored and
// platform::RuntimeError is thrown.
SaveResult saveSeries(const SaveRequest& request);

// Practice series.
inline const QString PracticeStartLetters = QStringLiteral("WAKBCDWEFGKAHIJKLWMNOKPQRSTWUVAWXYZ01K2345K67A89");
// A whole number from 1 to n with equal chance.
using Draw = std::function<int(int n)>;
// The start hour: the UTC hour minus draw(3), at least 1.
int startHour(const QString& gmt, const Draw& draw);
// Advances the series clock by step minutes; hours run 1 to 24.
void clockStep(int16_t& hour, int16_t& minute, int step);
// A made-up call: K, W or N, an optional letter, a digit 1 to 9 and two or
// three letters A to X.
QString madeUpCall(const Draw& draw);

} // namespace qtc
