#pragma once
// The field values a save writes into table LOG. An entry save takes the
// contact being entered from its working record (what was typed, what the
// look-ups found for its call, and the moment, band, frequency and mode of
// its save), with the contest's column map; the Daily Log page's save takes
// the page's boxes. The builders turn these plain snapshots into the ordered
// field writes of the record store.
#include "log/RecordStore.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace contactfields {

// The working record of the entry screen: 55 texts by column number.
using Columns = std::array<QString, 55>;

// What an entry save reads.
struct Entry
{
    Columns cols;
    // What was typed into the entry screen's boxes.
    QString callField;  // InpScreen.ECall
    QString hisRst;     // InpScreen.HisRST
    QString myRst;      // InpScreen.myRST
    QString col7, col10, col11, col12; // the exchange boxes
    // What the look-ups found for the call, as the main window's boxes show
    // it, and the operator box.
    QString handle, iota, address, prefixBox, entityBox, qth, memoRcv, op, grid /*Text3*/, zone /*Text2*/,
        county /*CountyF*/, cqZone /*Text4*/;
    // The contest's column map and switches.
    int prefixColumn = 0; // column holding the prefix-type exchange, 0 for none
    int infoColumn = 11;
    int countyColumn = 0;
    int exchangeColumn = 0; // ExchCol
    int lastExchangeColumn = 7;
    QString field7, field10, field11, field12; // LOG fields of the exchange columns
    bool useK = false, useVe = false;
    bool callIsK = false, callIsVe = false; // the country tests' answers for column 4
    QString contestName;
    // Settings and values of the moment.
    QString power, antenna, antennaHeight, ownCall;
    int multGain = 0;
    QString wpxPrefix; // the prefix the prefix routine left for the call
    QDate todayUtc;
};

// The field table of an entry save, with the places of the network message;
// the exchange columns are written last.
logstore::FieldWrites entryWrites(const Entry& e);
// The fields of an entry save while the whole log is recalculated.
logstore::FieldWrites recalcWrites(const Entry& e);

// The fields of a record received from a networked station: the message
// split at "^". A field whose received text is empty keeps its stored value.
logstore::FieldWrites receivedWrites(const QStringList& netFields);
// The same while the whole log is recalculated: only the points.
logstore::FieldWrites receivedRecalcWrites(const QStringList& netFields);
// The three values a received record is found by: call, frequency, operator.
struct ReceivedKey
{
    QString call, freq, op;
};
ReceivedKey receivedKey(const QStringList& netFields);

// The main window's Daily Log page.
struct DailyLogPage
{
    QString callSign, handle, iota, address, prefix, entity, qth, memoRcv, qsoDate, qsoTime, hisRst;
    std::array<QString, 5> myRst; // element 0 the report, 1 to 4 the exchange boxes
    QString freq, power, mode;
    int qsl = 0, qslSent = 0, qslRcvd = 0;
    QString grid /*Text3*/, zone /*Text2*/, pref /*Text5*/, county /*CountyF*/, cqZone /*Text4*/;
    QString antenna, antennaHeight, ownCall;
    QDate todayUtc;
};
logstore::FieldWrites dailyLogWrites(const DailyLogPage& p);

// The call's characters up to and including its first digit; the whole call
// when it has none (the prefix box of a new Daily Log contact).
QString prefixUpToDigit(const QString& call);

} // namespace contactfields
