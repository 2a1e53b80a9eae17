#pragma once
// The phrases the recogniser listens for: the phrases of the voice-command
// table first, as the table holds them, then the fixed words of the command
// handling. The recogniser's command grammar is built from them.
#include <QStringList>

namespace voicecmd {

QStringList voicePhrases();

}  // namespace voicecmd
