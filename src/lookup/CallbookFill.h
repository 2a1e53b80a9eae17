#pragma once
// The call-book look-up's plain rules: whether an answer is the station
// asked for, the state that follows the city in an answer, the map feed's
// address record, and the QTH line's zip code.
#include "entry/MainWindowState.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace callbookfill {

// The one call for which no call-book look-up is made.
constexpr const char* ExcludedCall = "N0CALL";

// The answer begins with the call, letters compared without regard to case.
bool beginsWithCall(const QString& answer, const QString& call);
// The answer's first characters (as many as the call has) are exactly the
// call; an empty answer is never the call.
bool beginsExactlyWithCall(const QString& answer, const QString& call);

// The two characters that start two positions after the first comma (the
// state after the city, its comma and a blank); "" without a comma or when
// they are not two letters.
QString stateAfterComma(const QString& text);

// "ADDRX////" + the answer with every line feed made "#" and every carriage
// return made "@" + "END////".
QString mapFeedRecord(const QString& answer);

// The look-up box's text with CR LF line ends, as the map feed carries it
// (the box itself keeps bare line feeds).
QString boxText(const QString& plainText);

// The five characters after the last blank of a QTH line when the first of
// them is a digit, else "".
QString zipOf(const QString& qthLine);

}  // namespace callbookfill

namespace platform {
class Recordset;
}

namespace callbookfill {

// The county and position of a zip code in the zip-code table.
struct ZipPlace
{
    QString county;
    QVariant latitude, longitude;
};

// What the per-record fill needs besides the call-book library.
struct FillContext
{
    bool updatePrefixAnyway = false;
    // The zip-code table's place of a zip code; nothing when it has none.
    std::function<std::optional<ZipPlace>(const QString& zip)> zipPlace;
    // The four-character locator of a position; "" when it has none.
    std::function<QString(const QVariant& latitude, const QVariant& longitude)> grid;
    // When set, receives the station's state as the call book gives it (its
    // state field, else the state of the QTH line); "" when it gives none.
    QString* state = nullptr;
};

// Fills the current record of the log from the call-book library: searches
// the call (and, when the library does not hold it, the call cut before its
// first "/"); a record found is written field by field (name, qth, county,
// grid, Address, Prefix), county and grid only where the record has none,
// the prefix (the record's own prefix field, else the state of the QTH line)
// only where it is empty or a single blank unless the operator allowed
// replacing prefixes. Returns the QTH line (the main
// window shows it); nothing when the call-book does not hold the station.
std::optional<QString> fillFromLibrary(platform::Recordset& record, const QString& call, const FillContext& context);

// Fills the current record from the XML service's answer. The prefix takes
// the state only when the answer has one and either the operator allowed
// replacing prefixes or the record's prefix is empty or a single blank.
// Returns the answer's state, upper case.
QString fillFromXml(platform::Recordset& record, const CallbookEntryFields& answer, bool updatePrefixAnyway);

}  // namespace callbookfill
