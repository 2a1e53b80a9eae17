#pragma once
// ITU and CQ zones of Canadian call areas (VE7, VA3 ...) and US state
// abbreviations, compared exactly as written.
#include <QString>

namespace zones {

// Two-digit zone text, or "" when the key is not known to the list.
QString ituZoneOf(const QString& key);
QString cqZoneOf(const QString& key);

}  // namespace zones
