#pragma once
// What the ARRL's and the IARU's contests read from an exchange, for the
// rule book's family of those contests (RuleBookArrl.cpp).
#include "contest/rules/RuleBook.h"

#include <QString>

namespace rulebook::family {

// The ARRL or RAC section of a received text: the text itself, upper case,
// when it is one of the 85 sections as a whole word ("ORG", "ONS", "GH"),
// else "" ("ON", "OR G", "GTA").
QString sectionOf(const QString& text);

// Whether a station is in the ARRL's and RAC's sections: the USA with its
// territories and possessions, and Canada.
bool inSection(const Station& s);

// The HQ society or IARU official an IARU HF World Championship station
// sends in place of its zone ("DARC", "ARRL", "AC", "R1"), upper case; ""
// for a zone number or a text that is neither.
QString societyOf(const QString& received);

} // namespace rulebook::family

namespace rulebook {

// What the look-up of the call fills into an exchange box of a contest of
// this family before the cursor reaches it: the ITU zone found for the call
// in the IARU HF World Championship's box of the zone or society (the LOG
// field Zone), where the operator confirms it with Enter or types over it
// what the station sent (an HQ station its society); "" for every other box
// and contest.
QString filledByLookup(Contest c, const QString& logField, const QString& foundItuZone);

} // namespace rulebook
