#include "core/SpeechState.h"

// The speak box arrives with the speech window; until then nothing is spoken.
void SpeechEcho(const QString& text) { (void)text; }
