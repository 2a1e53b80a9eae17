// A text file loaded into the decoder window's copy box, with a line limit
// taken from the first byte, and the copy box saved and loaded back: at most
// the limit of lines, each upper-cased and ended by one line break, "cut"
// exactly when the file held more; what was saved loads back as it was.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "decoder/CopyPanel.h"
#include "platform/Files.h"

#include <QFile>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("decoder_text_file");
    if (size < 1)
        return 0;
    const int limit = 1 + data[0] % 40;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1).toByteArray();
    const QString file = fuzz::writeFile(QStringLiteral("copy.txt"), bytes);
    const quenodel::LoadedLines loaded = quenodel::loadTextLines(file, limit);
    FUZZ_CHECK(loaded.result != quenodel::LoadedLines::Failed, QStringLiteral("a readable file failed"));
    const int lines = static_cast<int>(loaded.text.count(u'\n'));
    // The lines a line reader finds: every LF ends one, and text after the last LF is one more.
    const int inFile = static_cast<int>(bytes.count('\n')) + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
    FUZZ_CHECK(lines == std::min(inFile, limit), QStringLiteral("%1 lines of %2, limit %3").arg(lines).arg(inFile).arg(limit));
    FUZZ_CHECK((loaded.result == quenodel::LoadedLines::Cut) == (inFile > limit), QStringLiteral("cut at %1 of %2").arg(limit).arg(inFile));
    FUZZ_CHECK(loaded.text.isEmpty() || loaded.text.endsWith(u'\n'), QStringLiteral("a line without its break"));
    for (const QChar c : loaded.text)
        FUZZ_CHECK(c == c.toUpper() || QString(c).toUpper().size() != 1 ||
                       platform::toFileText(QString(c.toUpper())) == "?",
                   QStringLiteral("a letter not upper-cased"));
    FUZZ_CHECK(!loaded.text.contains(u'\r'), QStringLiteral("a carriage return in the box"));
    // Saved as the save window writes it, and loaded again.
    const QString saved = fuzz::writeFile(QStringLiteral("saved.txt"), quenodel::savedCopyText(loaded.text));
    const quenodel::LoadedLines again = quenodel::loadTextLines(saved, 1 << 20);
    FUZZ_CHECK(again.text == loaded.text + u'\n', QStringLiteral("the saved copy reads back otherwise"));
    return 0;
}
