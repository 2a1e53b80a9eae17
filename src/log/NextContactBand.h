#pragma once
// The band and frequency the next contact is stored with: the rig's dial
// where the rig window shows a frequency of a band, else the band the
// program is on, with the frequency set there when it lies on that band, or
// else the contact's own frequency when on the band, or the band's own.
#include <QString>

namespace logband {

struct BandAndFrequency
{
    QString band; // empty: none known
    QString freq; // empty: keep the contact's
};

BandAndFrequency nextContact(const QString& contactFreq);

// "Logs on 10 m, 28025.00": what the entry screen shows of it.
QString shownText(const BandAndFrequency& b);

} // namespace logband
