#pragma once
// Call signs and names that single contests' rules single out: bonus and
// club stations, and contests whose key is a call sign or a person's name.
// Kept together so a new year's bonus station is changed in one place.
#include <QString>
#include <QStringList>

namespace contestcalls {

// TOPS ACTIVITY: the bonus station.
inline const QString TopsBonusCall = QStringLiteral("OK5TOPS");

}  // namespace contestcalls
