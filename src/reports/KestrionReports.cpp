// The main window's results display. It arrives with the score windows;
// until then nothing is shown.
#include "core/Kestrion.h"

void Kestrion::DispResults(const QString& text) { (void)text; }
