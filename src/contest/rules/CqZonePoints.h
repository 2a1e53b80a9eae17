#pragma once
// Points from the CQ-zone points table: the own zone's row of CQZONE.CSV gives
// the points of a contact by the worked station's CQ zone; some contests
// multiply them by a band factor, and one adds a bonus for Australian
// stations. Also the own call's area code that decides whether the band
// factor applies.
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace cqzone {

// The own call's country tag and first digit ("W1", "JA7"): "W" for a US
// call, and, each only while the contest's switch is on, "JA", "VE", "VK" or
// "ZL". Empty for any other call (the caller keeps its previous value).
struct CountrySwitches
{
    bool ja = false;
    bool ve = false;
    bool vk = false;
    bool zl = false;
};
QString areaCodeOf(const QString& call, const CountrySwitches& sw);

// The band factors of the contest, 160 m to 10 m.
struct BandFactors
{
    double f160 = 0, f80 = 0, f40 = 0, f20 = 0, f15 = 0, f10 = 0;
};
// The factor of a trimmed band name; none for a band outside 160-10 m.
std::optional<double> factorOf(const BandFactors& f, const QString& band);
// The bonus of a contact with an Australian station by band; 0 elsewhere.
double australianBonus(const QString& band);

// The contact the table scores, by its columns.
struct Row
{
    QString band;      // column 1
    QString points;    // column 8
    QString zone;      // column 11, the received CQ zone
    QString entity;    // column 25
    QString putCell;   // the column that shows the prefix
};

struct State
{
    QString contestName;  // as typed
    std::array<QString, 51> table;
    QString ownCall;
    QString ownAreaCode;
    CountrySwitches countries;
    bool qsoMult = false;
    BandFactors factors;
    // The contact being entered.
    QString qsoBand;    // QsoCols column 1
    QString qsoPoints;  // QsoCols column 8
    QString qsoZone;    // QsoCols column 10
    std::optional<Row> row;  // the contact's scoring columns
    QString bonus;      // the bonus box
};

// Applies the table: the points of the contact being entered by its column
// 10 (one contest), the row's points by its received zone with the band
// factor, then score (called only when the row holds a zone 1 to 40; it may
// change the state), then the Australian bonus. Steps that cannot convert a
// text leave it unchanged.
void useTable(State& s, const std::function<void(State&)>& score);

}  // namespace cqzone
