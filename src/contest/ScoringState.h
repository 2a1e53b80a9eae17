#pragma once
// Program-wide values of the scoring registries and rules.
#include <QString>

// Worked multipliers: "@" + band-and-mode prefix + value + "^" tokens.
inline QString WorkedMults;

// The call's prefix up to its last digit, left by the prefix routines; the
// save writes it into field Pref.
inline QString WpxPrefix;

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
