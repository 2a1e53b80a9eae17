// CW rendered into a sound file for the practice callers arrives with the
// Morse sound work; until then nothing is rendered and the waiting callers'
// slots play whatever "test_Wave.wav" holds.
#include "core/Kestrion.h"

void Kestrion::sendwavex(const QString& msg) { (void)msg; }
