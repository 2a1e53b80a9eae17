// Contest set-up files (the 58-line .SET files). The input is a set file:
// its lines are read as the contest and message-set loaders read them (the
// F-key definitions decoded, numbers and flags taken from their lines), and
// a definition written and read back gives the box text it was written from.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "contest/definitions/SetFile.h"

#include <cmath>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_set_file");
    fuzz::writeFile(QStringLiteral("FUZZ1.SET"), fuzz::bytesOf(data, size));
    QStringList lines;
    // Found without regard to case, as the program's files are.
    FUZZ_CHECK(setfile::readLines(QStringLiteral("fuzz1.set"), lines));
    FUZZ_CHECK(lines.size() <= setfile::LineCount);
    QStringList two;
    FUZZ_CHECK(setfile::readLines(QStringLiteral("FUZZ1.SET"), two, 2));
    FUZZ_CHECK(two == lines.mid(0, 2));

    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        const double value = setfile::lineValue(line);
        FUZZ_CHECK(std::isfinite(value) && value == std::nearbyint(value));
        setfile::lineFlag(line);
        const int lineNo = static_cast<int>(n) + 1;
        if (lineNo < setfile::FirstKeyLine || lineNo > setfile::LastKeyLine)
            continue;
        const int fKey = lineNo - setfile::FirstKeyLine + 2;
        const setfile::KeyDefinition d = setfile::decodeDefinition(line, fKey);
        FUZZ_CHECK(d.message.size() <= std::max<qsizetype>(255, d.boxText.size()));
        FUZZ_CHECK(!d.boxText.contains(u'^'));
        FUZZ_CHECK(d.caption.has_value() == line.contains(u','));
        // What the box shows is written back as a line that reads as the same box.
        const QString again = setfile::encodeDefinition(d.boxText);
        FUZZ_CHECK(setfile::decodeDefinition(again, fKey).boxText == d.boxText, again);
    }

    // The set-up name and the set key box make the file name.
    const QString name = setfile::fileName(lines.value(0), lines.value(1));
    FUZZ_CHECK(name.endsWith(QStringLiteral(".SET")));

    // Lines written as the program writes them read back as they were,
    // unless a line holds a line break of its own.
    bool oneLineEach = true;
    for (const QString& line : lines)
        oneLineEach = oneLineEach && !line.contains(u'\n') && !line.endsWith(u'\r');
    if (oneLineEach) {
        FUZZ_CHECK(setfile::writeLines(QStringLiteral("FUZZ2.SET"), lines));
        QStringList back;
        FUZZ_CHECK(setfile::readLines(QStringLiteral("FUZZ2.SET"), back));
        FUZZ_CHECK(back == lines);
    }
    return 0;
}
