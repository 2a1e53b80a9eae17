#include "interchange/cabrillo/CabrilloMerge.h"

#include "platform/Convert.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>

namespace cabmerge {

namespace {

struct MergeError : std::runtime_error
{
    MergeError() : std::runtime_error("merge") {}
};

const QByteArray kScore = "CLAIMED-SCORE:";
const QByteArray kOperators = "OPERATORS:";
const QByteArray kQso = "QSO:";
const QByteArray kEndOfLog = "END-OF-LOG:";
const QByteArray kEndOfFile = "END-OF-FILE:";

// One input read line by line; reading past its end is an error.
class Source
{
public:
    explicit Source(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::ReadOnly))
            throw MergeError();
    }
    bool atEnd() const { return file_.atEnd(); }
    void next()
    {
        if (file_.atEnd())
            throw MergeError();
        line = file_.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
    }
    bool has(const QByteArray& keyword) const { return line.contains(keyword); }
    // Reads on until the current line holds the keyword.
    void seek(const QByteArray& keyword)
    {
        do
            next();
        while (!has(keyword));
    }

    QByteArray line;

private:
    QFile file_;
};

class Output
{
public:
    explicit Output(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw MergeError();
    }
    void write(const QByteArray& line)
    {
        if (file_.write(line + "\r\n") < 0)
            throw MergeError();
    }

private:
    QFile file_;
};

// The text of a line at a 1-based position, cut short at its end.
QByteArray substring(const QByteArray& line, int pos, int len)
{
    if (pos < 1 || len < 0)
        throw MergeError();
    return pos > line.size() ? QByteArray() : line.mid(pos - 1, len);
}

double number(const QByteArray& text) { return conv::Val(QString::fromLatin1(text)); }

int column(const QString& box) { return conv::CInt(conv::Val(box)); }

// The score after the 14-character keyword, and the list after the
// 10-character one.
double scoreOf(const QByteArray& line) { return number(substring(line, 15, 20)); }
QByteArray operatorsOf(const QByteArray& line) { return substring(line, 11, 255).trimmed(); }

// The operators of both lists, each once, in the order they first appear.
QByteArray joinedOperators(const QByteArray& a, const QByteArray& b)
{
    QList<QByteArray> out;
    for (const QByteArray& list : {a, b})
        for (const QByteArray& op : list.simplified().split(' '))
            if (!op.isEmpty() && !out.contains(op))
                out << op;
    return out.join(' ');
}

void mergePass(const QString& pathA, const QString& pathB, const QString& outPath, const Columns& columns,
               const std::function<void(const QString&)>& report)
{
    Source a(pathA);
    Source b(pathB);
    Output out(outPath);

    // Up to the claimed score, then up to the operators: A's lines are
    // copied until its line with the keyword, which is merged with B's.
    const auto upTo = [&](const QByteArray& keyword, auto joined) {
        for (;;) {
            if (a.atEnd() || b.atEnd())
                return false;
            a.next();
            if (a.has(keyword)) {
                b.seek(keyword);
                out.write(joined());
                return true;
            }
            out.write(a.line);
            if (a.has(kQso)) {
                report(QString::fromLatin1(keyword) + QStringLiteral(" Not in both files."));
                return false;
            }
        }
    };
    // A score counts its multipliers once: two logs of one entry claim no
    // sum of their scores, and the sponsor's checker scores the merged log;
    // the merged file claims the highest score of its sources.
    if (!upTo(kScore, [&] { return kScore + conv::Str(std::max(scoreOf(a.line), scoreOf(b.line))).toLatin1(); }))
        return;
    if (!upTo(kOperators, [&] { return "OPERATORS: " + joinedOperators(operatorsOf(a.line), operatorsOf(b.line)); }))
        return;
    // Up to the first QSO line; a source without QSO lines is copied to its end.
    for (;;) {
        if (a.atEnd())
            return;
        a.next();
        if (a.has(kQso)) {
            b.seek(kQso);
            break;
        }
        out.write(a.line);
        if (a.has(kEndOfFile)) {
            report(QStringLiteral("QSO: Not in both files."));
            return;
        }
    }
    // The QSO lines in order of date (as text) and time (as a number); on
    // equal date and time the line of A goes first.
    bool columnsRead = false;
    int datePos = 0, dateLen = 0, timePos = 0, timeLen = 0;
    while (!a.has(kEndOfLog) && !b.has(kEndOfLog)) {
        if (!columnsRead) {
            datePos = column(columns.datePos);
            dateLen = column(columns.dateLen);
            timePos = column(columns.timePos);
            timeLen = column(columns.timeLen);
            columnsRead = true;
        }
        const QByteArray dateA = substring(a.line, datePos, dateLen);
        const QByteArray dateB = substring(b.line, datePos, dateLen);
        const double timeA = number(substring(a.line, timePos, timeLen));
        const double timeB = number(substring(b.line, timePos, timeLen));
        if (dateA < dateB || (dateA == dateB && timeA <= timeB)) {
            const bool both = dateA == dateB && timeA == timeB;
            out.write(a.line);
            a.next();
            if (both) {
                out.write(b.line);
                b.next();
            }
        } else {
            out.write(b.line);
            b.next();
        }
    }
    // The end: the lines left of the source that ends last, then its
    // END-OF-LOG: line (A's when both end together).
    const bool endA = a.has(kEndOfLog);
    const bool endB = b.has(kEndOfLog);
    if (!endA)
        out.write(a.line);
    if (!endB)
        out.write(b.line);
    if (endA && endB)
        out.write(a.line);
    while (!(a.has(kEndOfLog) && b.has(kEndOfLog))) {
        Source& s = a.has(kEndOfLog) ? b : a;
        s.next();
        out.write(s.line);
    }
}

void copyOver(const QString& from, const QString& to)
{
    if (QFile::exists(to) && !QFile::remove(to))
        throw MergeError();
    if (!QFile::copy(from, to))
        throw MergeError();
}

} // namespace

Outcome mergeFiles(const QStringList& inputs, const QString& output, const QString& workFile, const Columns& columns,
                   const std::function<void(const QString&)>& report)
{
    try {
        mergePass(inputs.value(0), inputs.value(1), output, columns, report);
        for (qsizetype n = 2; n < inputs.size(); ++n) {
            copyOver(output, workFile);
            mergePass(inputs[n], workFile, output, columns, report);
        }
    } catch (const std::exception&) {
        return Outcome::Failed;
    }
    return Outcome::Done;
}

} // namespace cabmerge
