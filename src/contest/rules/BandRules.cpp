#include "contest/rules/BandRules.h"

#include "log/Bands.h"
#include "platform/Convert.h"

namespace bandrules {

QString recordBand(const QString& band, const QString& freq)
{
    if (!band.trimmed().isEmpty())
        return band;
    const double f = conv::Val(freq);
    if (f < 1000)
        return freq.trimmed().isEmpty() ? QString() : numberText(f);
    return bands::bandOf(f);
}

int counterBucket(const QString& band)
{
    static const char* const names[5] = {"160", "80", "40", "20", "15"};
    for (int i = 0; i < 5; ++i)
        if (band == QLatin1String(names[i]))
            return i;
    return 5;
}

QString numberText(double value) { return QString::number(value, 'g', 15); }

QString countWithRate(double count, double elapsedMinutes)
{
    if (elapsedMinutes <= 0)
        return numberText(count);
    return numberText(count) + QLatin1Char('/') + numberText(count / elapsedMinutes * 60);
}

}  // namespace bandrules
