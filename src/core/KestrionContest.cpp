// Loading the current contest. It arrives with the contest set-up work;
// until then no contest is loaded at start.
#include "core/Kestrion.h"

void Kestrion::GetSet(const QString& text) { (void)text; }
