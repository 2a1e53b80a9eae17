// The recogniser's phrase list (filled by the voice-command table).
#include "speech/VoicePhrases.h"

namespace voicecmd {

QStringList voicePhrases() { return {}; }

}  // namespace voicecmd
