#pragma once
// ITU and CQ zones of Canadian call areas (VE7, VA3 ...) and US state
// abbreviations, compared exactly as written.
#include <QString>

namespace zones {

// Two-digit zone text, or "" when the key is not known to the list.
QString ituZoneOf(const QString& key);
QString cqZoneOf(const QString& key);

// The state, or the Canadian call area, whose zones a station of an ARRL or
// RAC section, or of a Canadian province or territory, takes: "MA" for EMA,
// "CA" for SJV, "VE3" for ON or ONS, "VE7" for BC. A key that names no such
// place (a state, a call's prefix) is given back as it is.
QString placeOfSection(const QString& key);

}  // namespace zones
