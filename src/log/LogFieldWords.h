#pragma once
// The words a screen reader says for a column of the log: the grids show the
// field names of table LOG ("nprefix", "Info5"), which read as noise. The
// exchange fields read as the active contest names them ("State/Prov").
#include <QString>

namespace logwords {

// The spoken name of a field of table LOG; a field without a word of its
// own reads as its name split into words ("ContestName" as "Contest Name").
QString spokenField(const QString& field);

} // namespace logwords
