#pragma once
// Program-wide values of the scoring registries and rules.
#include <QString>

// Worked multipliers: "@" + band-and-mode prefix + value + "^" tokens.
inline QString WorkedMults;
