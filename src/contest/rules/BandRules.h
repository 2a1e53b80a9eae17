#pragma once
// The band rules of the rescan and the per-band counters, on the shared band
// table's true edges.
#include <QString>

namespace bandrules {

// The band a rescanned record keeps: its own band when it has one; else a
// frequency field below 1000 (a band or MHz value) written as a number; else
// the band the kHz frequency lies in; else empty.
QString recordBand(const QString& band, const QString& freq);

// The counter bucket of a band: 0 "160", 1 "80", 2 "40", 3 "20", 4 "15",
// 5 every other band ("10+"), the empty one included.
int counterBucket(const QString& band);

// A number as the counters write it: plain decimal, up to 15 significant digits.
QString numberText(double value);

// A count with its hourly rate, "count/rate"; just the count while no time
// of the hour has passed.
QString countWithRate(double count, double elapsedMinutes);

}  // namespace bandrules
