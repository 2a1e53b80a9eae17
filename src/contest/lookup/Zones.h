#pragma once
// ITU and CQ zones of Canadian call areas (VE7, VA3 ...) and US state
// abbreviations, compared exactly as written.
#include <QString>

namespace zones {

// Two-digit zone text, or "" when the key is not known to the list.
QString ituZoneOf(const QString& key);
QString cqZoneOf(const QString& key);

// A CQ or ITU zone as the log stores it, whichever way it came (typed,
// looked up, imported or received from another station): a whole number
// as its plain digits, as the country table writes it ("04", " 4 " and "4"
// are all "4"); any other text (no number, 0) as it came. A log of an
// earlier version may hold "04": the scoring and the reports read zones as
// numbers, so both are one zone.
QString storedZone(const QString& zone);

// The state, or the Canadian call area, whose zones a station of an ARRL or
// RAC section, or of a Canadian province or territory, takes: "MA" for EMA,
// "CA" for SJV, "VE3" for ON or ONS, "VE7" for BC. A key that names no such
// place (a state, a call's prefix) is given back as it is.
QString placeOfSection(const QString& key);

}  // namespace zones
