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
    const char* adifName; // the band as ADIF names it, as the export writes it ("20M", "70cm")
};

// From 160 m up to 23 cm, in order of frequency. The edges are the widest
// allocation of any region (80 m to 4000 kHz, 60 m over the national
// allocations from 5250 to 5450 kHz).
std::span<const Band> all();

// The band a frequency in kHz lies in, or "" when it lies in none.
QString bandOf(double kHz);
// The same for a frequency text; "" also when the text is no number.
QString bandOfText(const QString& kHz);

// The ADIF name of a log band ("20" gives "20M", "440" gives "70cm"); a
// band the table lacks gets its name and "M".
QString adifName(const QString& band);
// The log band of an ADIF band name, compared without regard to case
// ("20m" gives "20", "70CM" gives "440"); "" for a name the table lacks.
QString fromAdifName(const QString& adifBand);

// The frequency (kHz text) a new contact of the Daily Log page gets on a
// band when no rig reports one; "" for a band without one.
QString defaultFrequency(const QString& band);

// The band an operator without a rig chooses, by a band name ("40") or a
// frequency in kHz ("7025"), with the frequency its contacts are logged on
// (the band's default frequency for a band name). Both empty when the text
// names no band.
struct Choice
{
    QString band;
    QString frequency;
};
Choice choose(const QString& text);

// The frequency a contact on the band is logged on when no rig reports one:
// the frequency the operator set when it lies on the band, else the band's
// default frequency ("" for a band without one).
QString frequencyOnBand(const QString& band, const QString& frequency);

} // namespace bands
