// The main window's contest initialisation and whole-log rescoring. They
// arrive with the rescan; until then the score is left as it is.
#include "core/Kestrion.h"

void Kestrion::ContestInit(const QString& text) { (void)text; }
