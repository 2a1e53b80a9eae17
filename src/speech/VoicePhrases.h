#pragma once
// The phrases the recogniser listens for: the spoken phrases of the
// voice-command table and the fixed words of the command handling. The
// recogniser builds its command grammar from them.
#include <QStringList>

namespace voicecmd {

QStringList voicePhrases();

}  // namespace voicecmd
