// The Windows-1252 codec of the program's 8-bit files: every file reads and
// writes back byte for byte, a text written and read again writes the same
// bytes once more, and the line reader splits the bytes as it promises.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/Files.h"

#include <QStringList>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_win1252");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);

    // Bytes to text and back.
    const QString text = platform::fromFileText(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    FUZZ_CHECK(platform::toFileText(text) == bytes);

    // The same bytes taken as UTF-16 text, which may hold characters that
    // have no byte: one byte (or "?") each, and stable from then on.
    const QString wide(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
    const QByteArray written = platform::toFileText(wide);
    FUZZ_CHECK(written.size() <= wide.size());
    FUZZ_CHECK(platform::toFileText(platform::fromFileText(written)) == written);

    // The line reader: CR LF or LF ends a line (a last line without one
    // loses a CR at its end), and nothing else is lost.
    const QString file = fuzz::writeFile(QStringLiteral("LINES.TXT"), bytes);
    QStringList lines;
    FUZZ_CHECK(platform::readLines(file, lines));
    QByteArray joined;
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(u'\n'));
        joined += platform::toFileText(line) + '\n';
    }
    QByteArray expected = bytes.toByteArray();
    expected.replace("\r\n", "\n");
    if (!expected.isEmpty() && !expected.endsWith('\n')) {
        if (expected.endsWith('\r'))
            expected.chop(1);
        expected += '\n';
    }
    FUZZ_CHECK(joined == expected, QString::fromLatin1(joined.toHex() + " != " + expected.toHex()));
    return 0;
}
