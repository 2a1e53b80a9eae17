#pragma once
// The QSO points of the MARYLAND/DC contest by the worked call's suffix: a
// county-line ("/C") station counts 10, a mobile ("/M") station 4, any other
// station 5.
#include <QString>

#include <optional>

namespace suffixpoints {

// True when the contest name, upper-cased, holds "MARYLAND/DC".
bool appliesTo(const QString& contestName);
// The points of a call: 10 when it holds "/C", else 4 when it holds "/M",
// else 5; both tests ignore case.
double pointsOf(const QString& call);

}  // namespace suffixpoints
