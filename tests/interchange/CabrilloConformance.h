#pragma once
// An independent reader of Cabrillo 3.0 files, written from the public
// specification and sharing nothing with the program's writer: it lists
// every way a file breaks the format that a sponsor's log robot checks:
// the tags and their values, the categories a log checker needs, and for
// the contests whose QSO template the specification gives (CQ-WW, CQ-WPX,
// ARRL-DX, CQ-160) the field count and the columns of every QSO: line.
#include <QByteArray>
#include <QStringList>

namespace cabrillocheck {

// The problems of a file, one text each; empty for a file a robot takes.
QStringList problems(const QByteArray& file);

// The number of fields of each QSO: line of a file (the fields after "QSO:",
// told apart by blanks), in file order.
QList<int> qsoFieldCounts(const QByteArray& file);

} // namespace cabrillocheck
