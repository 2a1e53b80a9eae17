#pragma once
// Program-wide values of the scoring registries and rules.
#include <QString>

// Worked multipliers: "@" + band-and-mode prefix + value + "^" tokens.
inline QString WorkedMults;

// The call's prefix up to its last digit, left by the prefix routines; the
// save writes it into field Pref.
inline QString WpxPrefix;
