#pragma once
// The rule book's contests as each family file writes them down: how a
// contest definition is known (the shipped definitions' names and the
// Cabrillo identifiers), the bands it is worked on, what makes a dupe, what
// one contact earns, and what its areas are called. The rule book reads the
// families in turn; a contest that no family lists is not scored by it.
#include "contest/rules/RuleBook.h"

#include <span>

namespace rulebook::family {

struct ContestRules
{
    Contest contest;
    // The shipped definitions' names, upper case.
    std::span<const char* const> names;
    // The contest's Cabrillo identifiers, upper case (CW, phone, digital).
    std::span<const char* const> identifiers;
    // The bands the contest is worked on ("160" ... "10"; VHF bands as the
    // log writes them): a contact on another band earns nothing.
    std::span<const char* const> bands;
    Scope scope;
    // What one contact earns before the log is looked at; the rule book
    // calls it only for a contact on one of the bands.
    Credit (*credit)(const Rules&, const Contact&);
    // The word for the Location kind's multipliers in the multiplier box's
    // caption ("sections", "prefectures"); nullptr for "states/provinces".
    const char* locationName = nullptr;
};

// CQ World Wide, CQ WPX, ARRL DX and CQ 160 (RuleBook.cpp).
std::span<const ContestRules> worldWide();
// The ARRL's and the IARU's contests (RuleBookArrl.cpp).
std::span<const ContestRules> arrl();
// The other DX contests, the distance contest and the QSO party
// (RuleBookDx.cpp).
std::span<const ContestRules> dx();

// Every family, in the order the rule book reads them.
inline constexpr std::span<const ContestRules> (*kFamilies[])() = {worldWide, arrl, dx};

// Shared helpers of the family files.
// "<first>|<second>".
QString keyOf(QStringView first, QStringView second);
// The key with the contact's band in front ("20|DL").
QString bandKey(const Contact& c, const QString& key);
// A CQ zone as a whole number from 1 to 40 ("" when the text is none);
// an ITU zone from 1 to 90 the same way.
QString cqZoneOf(const QString& text);
QString ituZoneOf(const QString& text);
// A maritime mobile call ("/MM").
bool maritimeMobile(const QString& call);
bool sameCountry(const Station& a, const Station& b);
bool sameContinent(const Station& a, const Station& b);

} // namespace rulebook::family
