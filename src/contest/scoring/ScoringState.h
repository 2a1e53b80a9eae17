#pragma once
// Program-wide values of the scoring registries and rules.
#include "contest/rules/RuleBook.h"

#include <QString>

// Worked multipliers: "@" + band-and-mode prefix + value + "^" tokens.
inline QString WorkedMults;

// The running score of the log in a contest the rule book scores
// (RuleBook.h): the rescan builds it, each logged contact adds to it.
inline rulebook::Tally RuleBookTally;

// The call's prefix up to its last digit, left by the prefix routines; the
// save writes it into field Pref.
inline QString WpxPrefix;

// The contest's multiplier list file name (field DAT + ".DAT", "STATE.DAT"
// when the field is empty), completed by Kestrion.GetSet.
inline QString DAT;
// The list registries that Kestrion.GetState loads: "@" + key + "^" per kept
// line of the list file, "@" + whole line + "^" in step with it, and the
// known keys of SECTIONS.DAT and ALLPREF.DAT ("@" + key, no "^") followed by
// MultListNames.
inline QString MultListNames;
inline QString MultListLines;
inline QString KnownMultNames;

// The bonus phrase still open and the letters of it collected so far
// (set-up file lines 58 and 56).
inline QString PhraseTarget;
inline QString PhraseLetters;

// Worked entities, prefixes, continents and zones (CQ or ITU, whichever the
// contest counts), in the form of WorkedMults.
inline QString WorkedEntities;
inline QString WorkedPrefixes;
inline QString WorkedContinents;
inline QString WorkedCQZones;
// One-letter country-group marks (W, V, Z, H, X, J), each at most once.
inline QString FirstLetters;
// The prefix routines compute only WpxPrefix of one call.
inline int16_t PrefixOnly = 0;

// Set by the cluster's band windows while they test spotted calls, so the US
// test leaves the entity of the contact being entered alone.
inline bool SpotTestActive = false;

// ---- Multiplier registry and score formula ----------------------------------
// Worked second prefixes (LOG field NPrefix), in the form of WorkedMults.
inline QString WorkedNPrefixes;
// The total-multipliers box's change handler: the call of the contact at hand
// at its previous run, the total before that contact, and the box as the
// last change left it.
inline QString MultMarkCall;
inline double MultMarkTotal = 0;
inline double MultMarkShown = 0;
// The own call's country tag and first digit (W1, JA7 ...), set by
// Kestrion.FindMyCountry.
inline QString OwnAreaCode;
// ---- Record fill and locator scoring ----
// The locator computed last (Kestrion.FGrid, Kestrion.FindGrid); empty or
// "00" when there is none.
inline QString LastLocator;
// Four-character squares already credited with the memorial contest's
// square bonus, one after the other.
inline QString BonusSquaresSeen;
// The last VHF/UHF band name set from the log grid.
inline QString VhfBand;
// ---- Member tests of the main window ----
// The values the last member test left: the first member value (prefix or
// named column), the Info value and the worked call; a "Yes" empties a value
// that did not match, so the caller credits what is left.
inline QString MemberValue1;
inline QString MemberValue2;
inline QString MemberCall;
// ---- Whole-log rescan ----
// First-country tokens "@VE", "@US", "@" + value, with no closing caret.
inline QString FirstCountryMults;
