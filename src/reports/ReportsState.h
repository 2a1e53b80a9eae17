#pragma once
// Program-wide values of the multiplier displays.
#include <QString>

// The log and contest for which the matrix builders already asked the
// contest to refresh itself (the main multiplier registry was empty): they
// ask once per log and contest, not at every build.
inline QString MatrixRefreshAskedFor;
