#include "contest/scoring/ScoreFile.h"

#include "platform/Files.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <iterator>

namespace scorefile {

QString fileNameFor(const QString& logName)
{
    const QString upper = logName.toUpper();
    const qsizetype at = upper.indexOf(QLatin1String(".LG"));
    if (at < 0)
        return {};
    return upper.left(at) + QLatin1String(".SCR");
}

void flattenRegisters(Values& v)
{
    for (QString* s : {&v.workedMults, &v.multListNames, &v.multListLines}) {
        s->replace(QLatin1Char('\n'), QLatin1Char('_'));
        s->replace(QLatin1Char('\r'), QLatin1Char('_'));
    }
    for (QString* s : {&v.workedPrefixes, &v.workedEntities, &v.workedSecondPrefixes, &v.firstLetters,
                       &v.firstCountries, &v.bonusSquares}) {
        s->replace(QLatin1Char('\r'), QLatin1Char(' '));
        s->replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
}

namespace {

// A count as the file keeps it: its whole part in plain digits, however
// large, so that the reader's leading-number parse takes it back.
QString wholeText(double value) { return QString::number(std::trunc(value) + 0.0, 'f', 0); }

QStringList linesOf(const Values& v)
{
    QStringList l;
    for (const QString& t : v.bandTotals)
        l << t;
    l << v.contacts << v.lastContact << v.continents << v.ituZones << v.cqZones << v.noviceMults << v.extraMults
      << v.extraPoints << v.totalScore << v.totalPoints << v.totalMults << v.powerMult << v.workedMults
      << v.multListNames << v.multListLines << v.setupKey << v.workedPrefixes << v.workedEntities
      << wholeText(v.qtcAvailable) << v.bonus << v.workedZones << v.workedContinents << v.workedSecondPrefixes
      << v.firstLetters << v.firstCountries << v.bonusSquares;
    return l;
}

// The number at the start of a line, leading blanks skipped; 0 when none.
double leadingNumber(const QString& line)
{
    const QString t = line.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+'))
        ++n;
    while (n < t.size() && (t[n].isDigit() || t[n] == u'.'))
        ++n;
    bool ok = false;
    const double d = t.left(n).toDouble(&ok);
    return ok ? d : 0;
}

}  // namespace

bool write(const QString& path, const Values& v, QString* error)
{
    QByteArray data;
    for (const QString& line : linesOf(v))
        data += line.toLatin1() + "\r\n";
    // Through a temporary file renamed over the old one, every byte written
    // and synced first: a full disk leaves the old score file as it was.
    return platform::writeFileAtomic(path, data, error);
}
ReadResult read(const QString& path)
{
    ReadResult r;
    QFile f(path);
    if (!f.exists())
        return r;
    if (!f.open(QIODevice::ReadOnly)) {
        r.outcome = ReadOutcome::Failed;
        r.error = f.errorString();
        return r;
    }
    QList<QByteArray> raw = f.readAll().split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();  // the line break that ends the last line
    QStringList lines;
    for (QByteArray& b : raw) {
        if (b.endsWith('\r'))
            b.chop(1);
        lines << QString::fromLatin1(b);
    }
    r.lines = static_cast<int>(lines.size());
    const auto has = [&](int lineNo) { return lines.size() >= lineNo; };
    Values& v = r.values;
    for (int i = 0; i < 6; ++i)
        if (has(i + 1))
            v.bandTotals[i] = lines[i].trimmed();
    if (has(7))
        v.contacts = lines[6].trimmed();
    QString* rest[] = {&v.lastContact, &v.continents,  &v.ituZones,      &v.cqZones,        &v.noviceMults,
                       &v.extraMults,  &v.extraPoints, &v.totalScore,    &v.totalPoints,    &v.totalMults,
                       &v.powerMult,   &v.workedMults, &v.multListNames, &v.multListLines,  &v.setupKey,
                       &v.workedPrefixes, &v.workedEntities};
    for (int i = 0; i < 17; ++i)
        if (has(8 + i))
            *rest[i] = lines[7 + i];
    if (has(25))
        v.qtcAvailable = leadingNumber(lines[24]);
    QString* tail[] = {&v.bonus,          &v.workedZones,    &v.workedContinents, &v.workedSecondPrefixes,
                       &v.firstLetters,   &v.firstCountries, &v.bonusSquares};
    for (int i = 0; i < int(std::size(tail)); ++i)
        if (has(26 + i))
            *tail[i] = lines[25 + i];
    if (lines.size() < 21) {
        // The set-up key is trusted only from a file that holds all its registers.
        v.setupKey.clear();
        r.outcome = ReadOutcome::Failed;
        r.error = QStringLiteral("The score file %1 ends after %2 lines.").arg(path).arg(lines.size());
        return r;
    }
    r.outcome = ReadOutcome::Read;
    return r;
}

}  // namespace scorefile
