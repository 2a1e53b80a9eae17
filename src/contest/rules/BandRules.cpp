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

QString numberText(double value) { return QString::number(value, 'g', 15); }

}  // namespace bandrules
