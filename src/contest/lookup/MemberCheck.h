#pragma once
// The main window's member and district test: whether a contact's exchange
// values, continent or call are in the contest's member list (framed by
// commas), with the list's wildcard forms ("CALL-", "*", "?", ",????,") and
// the per-contest adjustments of the three places the contact is read from
// (the contact being entered, the log grid's row, the rescanned record).
// The answers are "Yes" and "No"; the matched values are left in the
// values given by reference, so the caller can credit them.
#include <QString>
#include <QVariant>

namespace membercheck {

struct Flags
{
    bool isCountry = false;      // MemberIsCountry: both values are compared
    bool isEntity = false;       // MemberIsEntity: the first value is compared
    bool onlyContinent = false;  // OnlyContinent
    bool isCall = false;         // MemberIsCall
    bool contains = false;       // MContains: items found inside the values
};

// The values a test compares; value1, value2 and memberCall are the shared
// MemberValue1, MemberValue2 and MemberCall.
struct Values
{
    QString value1, value2, continent, call;
    QString memberCall;
};

// The contact being entered (first value from the named entry column) and
// the log grid's row (first value from the named grid column); continent and
// call are the contact's own.
QString checkMember(const QString& contestUpper, QString& memberList, const Flags& f, Values& v);
QString checkMember1(const QString& contestUpper, QString& memberList, const Flags& f, Values& v);

// The contact being entered, as the entry screen tests it: value1 is the
// exchange value, value2 the Info value, continent the entity's multiplier
// abbreviation and call the worked call; column10 is exchange column 10.
// memberCall is left with the call as compared. Exact matching reads the
// list as given (the four-character form swaps in the Info value), the
// containment scan the whole list as loaded; the list is put back.
QString checkEntry(const QString& contestUpper, QString& memberList, const Flags& f, Values& v,
                   const QString& column10);

// The rescanned record's fields (Null when the log holds no value).
struct Record
{
    QVariant Prefix, Info, Cont, Call, Band, Mode;
    QVariant col10;  // the LOG field of exchange column 10
};
struct RescanEnv
{
    QString contestUpper;
    bool eachBand = false, perMode = false;
    QString worked;  // WorkedMults, only read
};
// Reads value1, value2 and the call from the record itself.
QString checkMem1(const Record& r, const RescanEnv& env, QString& memberList, const Flags& f, Values& v);

}  // namespace membercheck
