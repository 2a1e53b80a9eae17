#pragma once
// The amateur bands the program knows, with their true edges: one table for
// every place that turns a frequency into a band name.
#include <QString>
#include <span>

namespace bands {

struct Band
{
    const char* name; // the band name the log and the scoring compare: "160", "80", ... "23"
    double lowKHz;    // lowest frequency of the band, kHz, inclusive
    double highKHz;   // highest frequency of the band, kHz, inclusive
};

// From 160 m up to 23 cm, in order of frequency. The edges are the widest
// allocation of any region (80 m to 4000 kHz, 60 m over the national
// allocations from 5250 to 5450 kHz).
std::span<const Band> all();

// The band a frequency in kHz lies in, or "" when it lies in none.
QString bandOf(double kHz);
// The same for a frequency text; "" also when the text is no number.
QString bandOfText(const QString& kHz);

// The frequency (kHz text) a new contact of the Daily Log page gets on a
// band when no rig reports one; "" for a band without one.
QString defaultFrequency(const QString& band);

} // namespace bands
