#pragma once
// Program-wide values of the station network and the DDE service.
#include <QString>
#include <QStringList>
#include <cstdint>

// A received log record split at "^" (element 0 reduced to its "//C..." part).
inline QStringList NetFields;
// An outside program talks to this one through the DDE service.
inline int16_t DdeLinked = 0;
