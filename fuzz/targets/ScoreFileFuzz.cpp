// The score file (.SCR) kept beside each log. The input is a score file,
// read as the main window reads it when a log opens; what was read is
// written back and read again, and from then on the file stays the same.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "contest/scoring/ScoreFile.h"

#include <QFile>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_score_file");
    fuzz::writeFile(QStringLiteral("FUZZ.SCR"), fuzz::bytesOf(data, size));
    const scorefile::ReadResult first = scorefile::read(QStringLiteral("FUZZ.SCR"));
    FUZZ_CHECK(first.outcome != scorefile::ReadOutcome::Missing);
    FUZZ_CHECK((first.outcome == scorefile::ReadOutcome::Read) == (first.lines >= 21));

    // Written as the program writes it (registers flattened), and again.
    scorefile::Values values = first.values;
    scorefile::flattenRegisters(values);
    QString error;
    FUZZ_CHECK(scorefile::write(QStringLiteral("ONCE.SCR"), values, &error), error);
    const scorefile::ReadResult second = scorefile::read(QStringLiteral("ONCE.SCR"));
    FUZZ_CHECK(second.outcome == scorefile::ReadOutcome::Read);
    scorefile::Values again = second.values;
    scorefile::flattenRegisters(again);
    FUZZ_CHECK(scorefile::write(QStringLiteral("TWICE.SCR"), again, &error), error);
    FUZZ_CHECK(fileBytes(QStringLiteral("ONCE.SCR")) == fileBytes(QStringLiteral("TWICE.SCR")));
    // Read once more, the values write the same file again.
    const scorefile::ReadResult third = scorefile::read(QStringLiteral("TWICE.SCR"));
    FUZZ_CHECK(scorefile::write(QStringLiteral("THRICE.SCR"), third.values, &error), error);
    FUZZ_CHECK(fileBytes(QStringLiteral("THRICE.SCR")) == fileBytes(QStringLiteral("TWICE.SCR")));
    return 0;
}
