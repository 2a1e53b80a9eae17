// The QSO points of the MARYLAND/DC contest by the worked call's suffix.
#include "contest/rules/SuffixPoints.h"

namespace suffixpoints {

bool appliesTo(const QString& contestName) { return contestName.toUpper().contains(QLatin1String("MARYLAND/DC")); }

double pointsOf(const QString& call)
{
    if (call.contains(QLatin1String("/C"), Qt::CaseInsensitive))
        return 10;
    if (call.contains(QLatin1String("/M"), Qt::CaseInsensitive))
        return 4;
    return 5;
}

}  // namespace suffixpoints
