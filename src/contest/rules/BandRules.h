#pragma once
// The band rules of the rescan, on the shared band table's true edges (the
// per-band counters are entryband's).
#include <QString>

namespace bandrules {

// The band a rescanned record keeps: its own band when it has one; else a
// frequency field below 1000 (a band or MHz value) written as a number; else
// the band the kHz frequency lies in; else empty.
QString recordBand(const QString& band, const QString& freq);

// A number as the counters write it: plain decimal, up to 15 significant digits.
QString numberText(double value);

}  // namespace bandrules
