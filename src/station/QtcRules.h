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
#include <utility>
#include <vector>

namespace qtc {

// One line of a series (the reported contact's time, call and the serial
// number it gave) and where that contact was made.
struct QtcLine
{
    QString time, call, nr, freq, band;
};

// The sending route of a QTC text: the digital-mode senders, the CW keyer,
// or nothing (CW contest with another keyer chosen).
enum class Route { Digital, Cw, None };

// A row of a QTC series sent or received (its Prefix "SQTC" or "RQTC", any
// letter case): part of the log, worth its points, but no contact.
bool isQtcRow(const QVariant& prefix);

// The contests of QTC traffic: the WAE and the Hell contests.
bool exchangesQtcs(const QString& contest);

// RTTY and Hell contests, or the RTTY keyer box, send by the digital route.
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

// Which way the station may pass QTCs in the contest. In the WAE contest on
// CW and SSB a station outside Europe only sends them (to Europeans) and a
// European only receives them; on RTTY every station sends and receives,
// with stations of other continents. Elsewhere, or with the own continent
// not known, both ways are open.
struct Sides
{
    bool send = true;
    bool receive = true;
};
Sides sides(const QString& contest, bool digital, const QString& ownContinent);

// Two lines of a series that report the same contact: the same call with
// the same serial number (a station worked on two bands is two contacts).
// The first such pair by the lower line, then the higher (0-based); -1, -1
// for none. Lines without a call are never the same.
std::pair<int, int> repeatedLine(const std::vector<QtcLine>& lines);

// "0905" for nine hours five minutes.
QString fourDigitTime(int hour, int minute);
// A logged time as a series line shows it: trimmed, colons removed, four
// characters ("09:05:30" gives "0905").
QString lineTime(const QString& logged);

// "YES" when the log holds QTC traffic with the station in either
// direction, else "No". Throws platform::RuntimeError when the log fails.
QString checkLog(const QString& logPath, const QString& ownCall, const QString& station);

// The contacts of a sending series to a partner: the next series number
// (after the header of the last sent row, else the number kept), the
// unreported contacts of others in log order, at most as many as the
// partner may still be given, and the header's line count. Only a contact
// that counts is reported: a dupe, or one the contest gives no points
// (from outside Europe a station outside Europe), is no contact to report.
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
    QString freq, band;
    // The lines: time, call and serial number of each reported contact.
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
