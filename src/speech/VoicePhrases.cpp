// The recogniser's phrase list: the spoken phrases of the phrase table, the
// station commands and the words the result handling compares with.
#include "speech/VoicePhrases.h"

#include "platform/Files.h"
#include "speech/VoiceCommand.h"

#include <QFileInfo>
#include <QSet>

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
    // The table's phrases as the table holds them, so that what is heard
    // maps back to a phrase the look-up finds; a fixed word that the table
    // holds already is not listed twice.
    QStringList out;
    QSet<QString> seen;
    for (const QString& p : phrases) {
        const QString key = p.trimmed().toUpper();
        if (!key.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            out << p;
        }
    }
    return out;
}

} // namespace voicecmd
