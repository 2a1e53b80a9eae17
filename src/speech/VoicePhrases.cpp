// The recogniser's phrase list: the spoken phrases of the phrase table, the
// station commands and the words the result handling compares with.
#include "speech/VoicePhrases.h"

#include "platform/Files.h"
#include "speech/VoiceCommand.h"

#include <QFileInfo>

namespace voicecmd {

QStringList voicePhrases()
{
    QStringList phrases;
    const QString file = platform::resolveCase(QStringLiteral("selec.mdb"));
    if (QFileInfo::exists(file)) {
        try {
            phrases = allPhrases(file);
        } catch (const std::exception&) {
            // A table that cannot be read leaves the fixed words only.
        }
    }
    phrases << stationCommands() << handlingWords();
    QStringList out;
    for (const QString& p : phrases) {
        const QString upper = p.trimmed().toUpper();
        if (!upper.isEmpty() && !out.contains(upper))
            out << upper;
    }
    return out;
}

} // namespace voicecmd
