#pragma once
// Merging Cabrillo files: two to ten logs of one contest, worked by several
// stations or operators, become one file. The highest claimed score is kept
// (scores do not add up: a multiplier worked by two stations counts once),
// the operator lists joined with each operator once, the header lines kept
// from one input, and the QSO
// lines interleaved by the date and the time found at fixed columns of each
// line (the operator gives the columns). The files are streamed: only the
// current line of each source is held.
#include <QString>
#include <QStringList>
#include <functional>

namespace cabmerge {

// The column boxes as typed: positions count from 1; each is read with the
// leading-number rule and rounded half to even. A position below 1 or a
// negative length stops the merge at the first QSO lines compared.
struct Columns
{
    QString datePos = QStringLiteral("15");
    QString dateLen = QStringLiteral("10");
    QString timePos = QStringLiteral("26");
    QString timeLen = QStringLiteral("4");
};

enum class Outcome {
    Done,   // every pass ran (a pass may have reported a missing header line)
    Failed, // an error stopped the merge; the output keeps what was written
};

// Merges the files in `inputs` (at least two, in box order) into `output`.
// With three or more inputs the output of each pass is first copied over
// `workFile`, which is then read as the second source of the next pass; the
// work file stays afterwards. A pass whose first source lacks a claimed
// score, an operator line or QSO lines reports that through `report` and the
// merge goes on. The caller makes sure that neither the output nor the work
// file is one of the inputs.
Outcome mergeFiles(const QStringList& inputs, const QString& output, const QString& workFile, const Columns& columns,
                   const std::function<void(const QString&)>& report);

} // namespace cabmerge
