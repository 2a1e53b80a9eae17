// Cabrillo files as "Merge Cabrillo Files" reads them: two to ten logs of
// one contest named in the window's boxes, the date and time columns as
// the operator typed them, and "Go"; "Display Position" reads the first QSO
// line of the first file. The files are outside input: other loggers wrote
// them, with CR LF or LF, Latin-1 text, QSO lines of any layout, with or
// without their header lines and END-OF-LOG:.
//
// The input is a first line with the four column boxes (date position and
// length, time position and length, separated by blanks), then the files,
// separated by form feeds (a missing second file is empty). A merge ends;
// the merged file holds no line that none of the inputs holds (apart from
// the claimed score and the operator list it joins), none more often than
// the inputs hold it, and no more lines than they have together; the
// position window shows a QSO line of the first file.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "interchange/cabrillo/MergeC.h"

#include <QFile>
#include <QHash>
#include <QLabel>

namespace {

// A file's lines as the merger reads them: cut at LF, one CR before it
// dropped.
QList<QByteArray> linesOf(const QByteArray& file)
{
    QList<QByteArray> lines;
    qsizetype at = 0;
    while (at < file.size()) {
        const qsizetype lf = file.indexOf('\n', at);
        QByteArray line = file.mid(at, lf < 0 ? -1 : lf - at);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line;
        at = lf < 0 ? file.size() : lf + 1;
    }
    return lines;
}

MergeC& window()
{
    static MergeC* w = new MergeC;
    return *w;
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_cabrillo_merge");
    fuzz::Input in(data, size);
    const QStringList columns = QString::fromLatin1(in.line()).split(u' ');
    QList<QByteArray> files = in.rest().toByteArray().split('\f');
    while (files.size() < 2)
        files << QByteArray();
    files = files.mid(0, 10);

    MergeC& w = window();
    for (QLineEdit* box : w.InputFile)
        box->clear();
    QHash<QByteArray, int> available;
    qsizetype inputLines = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString name = QStringLiteral("LOG%1.CBR").arg(i);
        fuzz::writeFile(name, files[i]);
        w.InputFile[static_cast<size_t>(i)]->setText(name);
        for (const QByteArray& line : linesOf(files[i]))
            ++available[line];
        inputLines += linesOf(files[i]).size();
    }
    QLineEdit* boxes[] = {w.DateCol, w.DateCol1, w.TimeCol, w.TimeCol1};
    for (qsizetype i = 0; i < 4; ++i)
        boxes[i]->setText(i < columns.size() ? columns[i] : QString());
    QFile::remove(QStringLiteral("MERGED.CBR"));
    QFile::remove(QStringLiteral("scndsrc.cbr"));
    w.OutputFile->setText(QStringLiteral("MERGED.CBR"));

    w.Command1_Click();
    QFile merged(QStringLiteral("MERGED.CBR"));
    if (merged.open(QIODevice::ReadOnly)) {
        const QByteArray text = merged.readAll();
        FUZZ_CHECK(text.isEmpty() || text.endsWith("\r\n"));
        const QList<QByteArray> lines = linesOf(text);
        FUZZ_CHECK(lines.size() <= inputLines, QString::number(lines.size()) + u' ' + QString::number(inputLines));
        QHash<QByteArray, int> used;
        for (const QByteArray& line : lines) {
            if (line.startsWith("CLAIMED-SCORE:") || line.startsWith("OPERATORS: "))
                continue;
            FUZZ_CHECK(++used[line] <= available.value(line), QString::fromLatin1(line));
        }
    }

    // "Display Position": the first QSO line of the first file.
    w.Command5_Click();
    if (PosForm* ruler = ui::ifLoaded<PosForm>()) {
        const QString shown = ruler->Label3->text();
        if (!shown.isEmpty()) {
            bool found = false;
            for (QByteArray line : linesOf(files[0])) {
                while (line.endsWith('\r'))
                    line.chop(1);
                found = found || QString::fromLatin1(line).toUpper() == shown;
            }
            FUZZ_CHECK(found && shown.startsWith(QLatin1String("QSO:")), shown);
        }
        ruler->Label3->clear();
    }
    return 0;
}
